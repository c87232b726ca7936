// A pop-up menu's items as one text: labels without mnemonics, "-" for a
// separator, joined by "|".
#pragma once

#include <wx/arrstr.h>
#include <wx/menu.h>

inline wxString MenuLabels(const wxMenu& menu)
{
    wxArrayString texts;
    for (const wxMenuItem* item : menu.GetMenuItems())
        texts.Add(item->IsSeparator() ? wxString("-") : item->GetItemLabelText());
    return wxJoin(texts, '|');
}
