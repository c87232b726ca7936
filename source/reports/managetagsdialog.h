// The Manage Tags dialog: edits a working copy of the document's breakdown
// tag categories (name, colour, shown or not, order), adds and deletes
// categories, loads and saves the copy as a tag-set file and resets it to
// the default list. Only OK changes the document, by putting copies of the
// working list in place of the document's list (not a command: it cannot
// be undone).
#pragma once

#include "foundation/vlwindows.h"
#include "records/tagcategory.h"

#include <wx/arrstr.h>

class Screenplay;
class VLColorSwatch;
class wxButton;
class wxCheckBox;
class wxListEvent;
class wxListView;
class wxStaticText;

// The sample of a category: "Example Tag" on a pale tint of the control's
// background colour, framed by that colour itself.
class TagPreviewCtrl : public wxWindow {
public:
    TagPreviewCtrl(wxWindow* parent, wxWindowID id, const wxString& label);

    void OnPaint(wxPaintEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

class ManageTagsDialog : public VLDialog {
public:
    enum {
        ID_SET_LABEL = 6000,
        ID_LIST = 6001,
        ID_NAME_LABEL = 6002,
        ID_NAME = 6003,
        ID_COLOR_LABEL = 6004,
        ID_COLOR = 6005,
        ID_PREVIEW = 6006,
        ID_SHOW = 6007,
        ID_MOVE_UP = 6008,
        ID_MOVE_DOWN = 6009,
        ID_ADD = 6010,
        ID_DELETE = 6011,
        ID_LOAD = 6012,
        ID_SAVE = 6013,
        ID_RESET = 6014,
    };

    ManageTagsDialog(wxWindow* parent, Screenplay* screenplay);
    ~ManageTagsDialog() override;

    // The list rows from the working copy (the selection untouched).
    void FillList();
    // The controls from the selected category, enabled as it allows.
    void UpdateControls();

    const TagCategoryArray& GetCategories() const { return m_categories; }
    int GetSelection() const { return m_selection; }
    wxListView* GetList() const { return m_list; }
    VLTextCtrl* GetNameField() const { return m_name_text; }
    VLColorSwatch* GetSwatch() const { return m_color_swatch; }
    TagPreviewCtrl* GetPreview() const { return m_preview; }
    wxCheckBox* GetShowCheck() const { return m_show_check; }

private:
    void BuildControls();
    void ScrollToSelection();
    // Moves the selected category by one place (-1 up, +1 down).
    void MoveSelected(int by);

    void OnListSelected(wxListEvent& event);
    void OnListDeselected(wxListEvent& event);
    void OnNameText(wxCommandEvent& event);
    void OnColor(wxCommandEvent& event);
    void OnShowCheck(wxCommandEvent& event);
    void OnMoveUp(wxCommandEvent& event);
    void OnMoveDown(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnLoad(wxCommandEvent& event);
    void OnSave(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxStaticText* m_current_set_label = nullptr;
    wxListView* m_list = nullptr;
    wxStaticText* m_name_label = nullptr;
    VLTextCtrl* m_name_text = nullptr;
    wxStaticText* m_color_label = nullptr;
    VLColorSwatch* m_color_swatch = nullptr;
    TagPreviewCtrl* m_preview = nullptr;
    wxCheckBox* m_show_check = nullptr;
    wxButton* m_up_button = nullptr;
    wxButton* m_down_button = nullptr;
    wxButton* m_add_button = nullptr;
    wxButton* m_delete_button = nullptr;
    wxButton* m_load_button = nullptr;
    wxButton* m_save_button = nullptr;
    wxButton* m_reset_button = nullptr;
    wxButton* m_ok_button = nullptr;
    wxButton* m_cancel_button = nullptr;
    Screenplay* m_screenplay;  // not owned
    int m_selection = -1;
    TagCategoryArray m_categories;
    // The category uuid of every tagged run of the document whose category
    // is in its list, once per run.
    wxArrayString m_used_categories;

    wxDECLARE_EVENT_TABLE();
};
