#include "foundation/vlhtmllistbox.h"

// clang-format off
wxBEGIN_EVENT_TABLE(VLHtmlListBox, wxHtmlListBox)
wxEND_EVENT_TABLE()
// clang-format on

VLHtmlListBox::VLHtmlListBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name)
    : wxHtmlListBox(parent, id, pos, size, style, name)
{
}

VLHtmlListBox::~VLHtmlListBox() = default;
