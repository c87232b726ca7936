// Customize Toolbar: every command that can be a tool on the left, grouped
// under the main menus' titles, and the toolbar's buttons in order on the
// right. Buttons between the lists add, remove and move entries and insert
// separators; Reset All returns to the default set at once. OK stores the
// right-hand list in "Application window/Toolbar" and rebuilds the toolbar.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/colour.h>

#include <memory>
#include <vector>

class VLToolBar;
class VLToolBarPanel;
class wxButton;
class wxImageList;
class wxListEvent;
class wxListView;
class wxMenu;
class wxStaticText;

class ToolBarCustomizeDialog : public VLDialog {
public:
    ToolBarCustomizeDialog(wxWindow* parent, VLToolBarPanel* panel);
    ~ToolBarCustomizeDialog() override;

    // One row of the Commands list: a command, or (command 0) a menu
    // heading or the blank row between menus.
    struct Row {
        wxString text;
        int image = -1;
        int command = 0;
    };
    const std::vector<Row>& GetAvailable() const { return m_available; }
    // The text OK would store.
    wxString BuildSetting() const;

    wxStaticText* commandsLabel = nullptr;
    wxStaticText* buttonsLabel = nullptr;
    wxStaticText* spacerLabel = nullptr;
    wxListView* commandsList = nullptr;
    wxListView* buttonsList = nullptr;
    wxButton* addButton = nullptr;
    wxButton* separatorButton = nullptr;
    wxButton* moveDownButton = nullptr;
    wxButton* removeButton = nullptr;
    wxButton* resetButton = nullptr;
    wxButton* moveUpButton = nullptr;
    wxButton* okButton = nullptr;
    wxButton* cancelButton = nullptr;

    void UpdateControls();
    void OnButton(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCommandActivated(wxListEvent& event);
    void OnListSelected(wxListEvent& event);
    void OnSize(wxSizeEvent& event);

private:
    void PopulateCommandsList();
    void AddMenuCommands(const wxMenu& menu);
    void PopulateButtonsList();
    // The Buttons row's command, 0 for a separator or the end row.
    int ButtonCommand(long row) const;
    // The first available row of the command, or -1.
    int AvailableImage(int command) const;
    void InsertButtonRow(long row, const wxString& text, int image, int command);

    VLToolBarPanel* m_panel;
    VLToolBar* m_toolbar;
    std::vector<Row> m_available;
    std::unique_ptr<wxImageList> m_images;
    wxColour m_normal_colour;
    wxColour m_present_colour;

    wxDECLARE_EVENT_TABLE();
};
