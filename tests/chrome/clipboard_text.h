// The text on the system clipboard, trimmed at both ends; empty when the
// clipboard cannot be opened or holds no text.
#pragma once

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

inline wxString TrimmedClipboardText()
{
    if (!wxTheClipboard->Open())
        return wxString();
    wxTextDataObject data;
    const bool got = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    return got ? data.GetText().Strip(wxString::both) : wxString();
}
