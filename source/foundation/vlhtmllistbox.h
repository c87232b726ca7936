// VLHtmlListBox: the program's base of list boxes whose rows are HTML
// (the toolkit's virtual HTML list box). A derived list answers the rows
// through OnGetItem and inherits this class's event table.
#pragma once

#include <wx/htmllbox.h>

class VLHtmlListBox : public wxHtmlListBox {
public:
    VLHtmlListBox(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = 0,
                  const wxString& name = wxASCII_STR(wxVListBoxNameStr));
    ~VLHtmlListBox() override;

private:
    wxDECLARE_EVENT_TABLE();
};
