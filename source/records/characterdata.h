// The details kept for one character of a screenplay's character list:
// gender and the voices used when the script is read aloud, and whether
// the character stays in the list when the script no longer has a cue for
// it. The screenplay keeps one record per character name, in list order.
#pragma once

#include <wx/string.h>

struct CharacterData {
    wxString name;
    wxString gender;
    wxString mac_voice;
    wxString win_voice;
    wxString espeak_voice;
    bool retain = false;
};
