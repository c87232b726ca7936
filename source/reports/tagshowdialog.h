// The Show Tags dialog: one checkable row per breakdown tag category of the
// document, checked when the category's tags are shown. The owner fills the
// rows, runs the dialog and after OK reads the check marks back by position.
#pragma once

#include "foundation/vlwindows.h"

class wxButton;
class wxCheckListBox;

class TagShowDialog : public VLDialog {
public:
    enum { ID_TAG_LIST = 6000, ID_SHOW_ALL = 6001, ID_SHOW_NONE = 6002 };

    explicit TagShowDialog(wxWindow* parent);
    ~TagShowDialog() override;

    wxCheckListBox* GetList() const { return m_tag_list; }

    // Show All checks every row, Show None clears every row.
    void OnShowAllNone(wxCommandEvent& event);

private:
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnCheck(wxCommandEvent& event);

    wxButton* m_ok_button = nullptr;
    wxButton* m_cancel_button = nullptr;
    wxButton* m_show_all_button = nullptr;
    wxButton* m_show_none_button = nullptr;
    wxCheckListBox* m_tag_list = nullptr;

    wxDECLARE_EVENT_TABLE();
};
