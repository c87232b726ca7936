// A control that shows one colour. A click opens the colour dialog at that
// colour (with the custom colours the preferences keep); OK takes the
// chosen colour. Either way the control then repaints and sends a button
// command with its own identifier, so that its parent reads the colour.
#pragma once

#include <wx/colour.h>
#include <wx/window.h>

class VLColorSwatch : public wxWindow {
public:
    VLColorSwatch(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0,
                  const wxString& name = "colour swatch");

    // An invalid colour shows as #AAAAAA.
    void SetColor(const wxColour& colour);
    const wxColour& GetColor() const { return m_colour; }

    // What a click does: the dialog, then the command to the parent.
    void Choose();

private:
    void OnPaint(wxPaintEvent& event);
    void OnClick(wxMouseEvent& event);

    wxColour m_colour;
};
