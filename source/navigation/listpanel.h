// The list panels: one-column lists over the production lists that a
// screenplay keeps beside its script (characters, locations and the four
// other lists), with buttons to edit, add, delete, rebuild and sort
// entries. A panel never owns list data: it is bound to one of the current
// screenplay's lists and to the selection index the screenplay keeps
// beside it, and changes both in place. No list change is undoable; each
// marks the document modified and sends the lists to a collaboration
// session.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/arrstr.h>

#include <memory>

class ListDialog;
class Screenplay;
class ScriptViewer;
class wxButton;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class wxMenu;
class wxSizeEvent;

// The entry dialog of a list panel: a prompt over one text field.
class ListItemEditDialog : public VLDialog {
public:
    ListItemEditDialog(wxWindow* panel, const wxString& prompt, const wxString& title, const wxString& value);

    wxString GetValue() const;
    VLTextCtrl* GetField() const { return m_field; }

protected:
    // The column of prompt and field, for dialogs that add controls below.
    wxSizer* GetColumn() const { return m_column; }
    // Takes the minimum size and centres; derived dialogs call it again.
    void FinishLayout();

private:
    VLTextCtrl* m_field = nullptr;
    wxSizer* m_column = nullptr;
};

class ListPanel : public VLPanel {
public:
    enum {
        ID_LIST = 6001,
        ID_EDIT = 6002,
        ID_ADD = 6003,
        ID_DELETE = 6004,
        ID_REBUILD = 6005,
        ID_SORT = 6006,
    };
    // The five buttons in identifier order, Edit first.
    static constexpr int kButtonCount = 5;

    ListPanel(wxWindow* parent, long list_style);

    // Refills the rows from the bound list (subclasses bind first); the
    // selection index becomes -1. Nothing happens while an entry dialog of
    // this panel is open.
    virtual void Populate();
    // Edit and Delete follow the row selection; the lists dialog's buttons
    // follow the panel's.
    virtual void UpdateButtons();
    // A docked panel that is the format notebook's current page follows
    // the current view: enabled with one, emptied and disabled without.
    virtual void UpdateForActiveView();
    // A docked panel takes the theme's colours; one in the lists dialog
    // keeps the platform's.
    void ApplyColours();

    // The menu of a context click, for the rows as they are selected now.
    std::unique_ptr<wxMenu> BuildContextMenu() const;

    wxListCtrl* GetList() const { return m_list; }
    wxButton* GetButton(int n) const { return m_buttons[n]; }
    wxChoice* GetChooser() const { return m_chooser; }
    const wxArrayString* GetBoundList() const { return m_items; }
    int GetMargin() const { return m_margin; }
    // How much taller than the small buttons the rows were planned for the
    // two button rows are.
    int GetExtraButtonHeight() const;

protected:
    virtual void AddItem(const wxString& name);
    virtual void SetItem(int index, const wxString& name);
    virtual void RemoveItem(int index);
    virtual void SortItems();
    // Takes what an add or edit dialog holds besides its value.
    virtual void ReadItemDialog(ListItemEditDialog& /*dialog*/) {}
    virtual bool ConfirmDelete(int /*index*/) { return true; }
    // The entry dialog for an add (index -1) or for the entry at index.
    virtual ListItemEditDialog* CreateItemDialog(const wxString& title, const wxString& value, int index);

    virtual void OnEdit(wxCommandEvent& event);
    virtual void OnRebuild(wxCommandEvent& /*event*/) {}
    virtual void OnSort(wxCommandEvent& event);
    virtual void OnSize(wxSizeEvent& event);

    void Bind(wxArrayString& items, int32_t& selection);
    // Without a screenplay: no list is bound and no rows are shown, so
    // nothing points into a closed document.
    void Unbind();
    // Marks the screenplay modified, announces the new lists (the other
    // panels and the typing suggestions follow) and sends them to a shared
    // editing session.
    void ListsChanged();
    // Announces and sends the lists without marking the document modified.
    void AnnounceLists();
    // Whether a docked panel is the format notebook's current page; a panel
    // in the lists dialog always is.
    bool IsCurrentPage() const;
    Screenplay* GetScreenplay() const;
    // The main window's current script view, or null.
    ScriptViewer* GetScriptViewer() const;
    bool IsInDialog() const { return m_dialog != nullptr; }
    void SizeColumn();
    // The two button rows under a list that ends at bottom.
    void PlaceButtonRows(int bottom);

    wxChoice* m_chooser = nullptr;
    wxListCtrl* m_list = nullptr;
    wxButton* m_buttons[kButtonCount] = {};
    ListDialog* m_dialog = nullptr;
    wxArrayString* m_items = nullptr;
    int32_t* m_selection = nullptr;
    bool m_suppress_populate = false;
    int m_margin = 8;

private:
    // The value of an entry dialog; false when it was not ended with OK.
    bool RunItemDialog(const wxString& title, const wxString& value, int index, wxString& result);
    void OnItemSelected(wxListEvent& event);
    void OnItemDeselected(wxListEvent& event);
    void OnItemActivated(wxListEvent& event);
    void OnKillFocus(wxFocusEvent& /*event*/) {}
    // Find Next: the main window's find bar searches forward for the
    // selected entry in capitals.
    void OnFindNext(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnEditEvent(wxCommandEvent& event) { OnEdit(event); }
    void OnRebuildEvent(wxCommandEvent& event) { OnRebuild(event); }
    void OnSortEvent(wxCommandEvent& event) { OnSort(event); }
    void OnSizeEvent(wxSizeEvent& event) { OnSize(event); }
    void OnSetFocus(wxFocusEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    wxDECLARE_EVENT_TABLE();
};
