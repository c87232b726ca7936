// The Tagging window: the floating tool window in which the writer marks
// runs of script text as breakdown tags of the document's tag categories,
// steps from tag to tag and tags or untags a whole category at once. Every
// change goes through an undoable command of the screenplay; the window
// itself never edits runs.
#pragma once

#include "foundation/vlwindows.h"
#include "model/position.h"
#include "view/viewdialogs.h"

class Screenplay;
class ScriptEditor;
class ViewerServices;
class wxButton;
class wxCloseEvent;
class wxListBox;
class wxListCtrl;
class wxListEvent;
class wxSizer;
class wxStaticBox;
class wxStaticText;

class TaggingDialog : public VLFloatingFrame, public TaggingWindow {
public:
    enum {
        ID_CATEGORY_LIST = 6000,
        ID_MANAGE = 6001,
        ID_SHOW = 6002,
        ID_ITEMS_LIST = 6003,
        ID_TAG_ALL = 6004,
        ID_UNTAG_ALL = 6005,
        ID_RETAG = 6006,
        ID_AUTO_TAG = 6007,
        ID_LABEL_CAPTION = 6008,
        ID_LABEL = 6009,
        ID_CATEGORY_CAPTION = 6010,
        ID_TAG = 6011,
        ID_UNTAG = 6012,
        ID_PREVIOUS_TAG = 6013,
        ID_NEXT_TAG = 6014,
    };

    // Built hidden; nothing is filled in until the window is shown.
    TaggingDialog(wxWindow* parent, ScriptEditor& editor);
    ~TaggingDialog() override;

    // Showing refills the categories (none selected), reads the view's
    // selection and refreshes the tagged items first.
    bool Show(bool show = true) override;

    // Reads the view's caret and selection: a caret inside a tag selects
    // the whole tag with its category; the label field takes the tag's
    // label or the selected text.
    void UpdateFromSelection() override;
    // The distinct labels of the selected category, sorted; the list is
    // left alone when they have not changed.
    void RefreshTaggedItems() override;

    int GetSelectedCategory() const { return m_selected_category; }
    bool IsSelectionTagged() const { return m_selection_tagged; }
    wxListCtrl* GetCategoryList() const { return m_categories; }
    wxListBox* GetItemsList() const { return m_items; }
    VLTextCtrl* GetLabelField() const { return m_label; }
    wxStaticText* GetCategoryCaption() const { return m_category_caption; }
    wxStaticBox* GetItemsBox() const { return m_items_box; }
    wxButton* GetButton(int id) const;

private:
    void BuildControls();
    wxSizer* BuildCategoriesBox(wxWindow* panel);
    wxSizer* BuildItemsBox(wxWindow* panel);
    wxSizer* BuildLabelRow(wxWindow* panel);
    wxSizer* BuildButtonRow(wxWindow* panel);
    // Pixels of the design scaled for the display the dialog is on.
    int Scaled(int pixels);
    void FillCategoryList();
    bool SelectionHasTag(const ScriptRange& range) const;
    void UpdateButtons();
    // The view's selection when it is usable, else an empty range at the
    // caret.
    ScriptRange GetWorkingRange() const;
    void SelectWholeTag(const ScriptRange& at);
    void SelectCategoryRow(int row);
    void GoToTag(bool forward);
    void MoveCaretTo(const ScriptPosition& position, bool scroll);
    const struct TagCategory* SelectedCategory() const;
    ViewerServices* Viewer() const;

    void OnDone(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCategorySelected(wxListEvent& event);
    void OnCategoryDeselected(wxListEvent& event);
    void OnCategoryActivated(wxListEvent& event);
    void OnItemSelected(wxCommandEvent& event);
    void OnItemDoubleClicked(wxCommandEvent& event);
    void OnTag(wxCommandEvent& event);
    void OnUntag(wxCommandEvent& event);
    void OnPreviousNext(wxCommandEvent& event);
    void OnTagAll(wxCommandEvent& event);
    void OnUntagAll(wxCommandEvent& event);
    void OnRetag(wxCommandEvent& event);
    void OnManage(wxCommandEvent& event);
    void OnShowTags(wxCommandEvent& event);
    // Shows the window again, as it was, when a dialog on the way (the tag
    // set's file dialog runs over the main window, which hides the tool
    // windows) hid it while it was shown.
    void StayShown(bool was_shown);
    void Tag();

    ScriptEditor& m_editor;
    Screenplay* m_screenplay;  // not owned
    int m_selected_category = -1;
    bool m_selection_tagged = false;

    wxListCtrl* m_categories = nullptr;
    wxButton* m_manage = nullptr;
    wxButton* m_show = nullptr;
    wxButton* m_untag_all = nullptr;
    wxStaticBox* m_items_box = nullptr;
    wxListBox* m_items = nullptr;
    wxButton* m_tag_all = nullptr;
    wxButton* m_retag = nullptr;
    wxButton* m_auto_tag = nullptr;
    VLTextCtrl* m_label = nullptr;
    wxStaticText* m_category_caption = nullptr;
    wxButton* m_tag = nullptr;
    wxButton* m_untag = nullptr;
    wxButton* m_previous = nullptr;
    wxButton* m_next = nullptr;
    wxButton* m_done = nullptr;

    wxDECLARE_EVENT_TABLE();
};
