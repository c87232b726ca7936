// The colour dialog of the Highlight menu's last item.
#pragma once

class wxColour;

// Opens the colour dialog over the main window on the settings' custom
// colours and the last highlight colour. On OK the dialog's colours go back
// into the settings, the chosen colour into `colour`, and it returns true;
// cancelled, it changes nothing.
bool PickHighlightColour(wxColour& colour);
