// The link editor: one field holding a bookmark name of the script or a web
// or mail address.
#pragma once

#include "foundation/vlwindows.h"

class wxTextCtrl;

class LinkDialog : public VLDialog {
public:
    enum { ID_LINK_TEXT = 6120 };

    LinkDialog(wxWindow* parent, const wxString& link);
    ~LinkDialog() override;

    wxString GetLink() const;
    void SetLink(const wxString& link);

private:
    wxTextCtrl* m_text = nullptr;
};
