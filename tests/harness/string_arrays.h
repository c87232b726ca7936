// Arrays of texts written in place, for tests that compare list contents.
#pragma once

#include <wx/arrstr.h>

#include <initializer_list>

// One item: a literal (read as UTF-8, whatever the test's locale) or a text.
struct ArrayItem {
    ArrayItem(const char* literal) : text(wxString::FromUTF8(literal)) {}
    ArrayItem(const wxString& value) : text(value) {}
    wxString text;
};

inline wxArrayString Strings(std::initializer_list<ArrayItem> items)
{
    wxArrayString out;
    for (const ArrayItem& item : items)
        out.Add(item.text);
    return out;
}
