// The start page: the modal welcome dialog offering a new document from a
// template (a button per built-in and installed template, "More..." for
// the template chooser), an existing file (Browse, or files dropped on it)
// and the recent documents. Every action that leaves the main window with
// another current document ends it with wxID_OK; Escape and the close box
// end it with wxID_CANCEL.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/font.h>

class RecentFilesPanel;
class Screenplay;
class wxBoxSizer;
class wxCustomButton;
class wxFlexGridSizer;
class wxMenuBar;
class wxStaticText;

class VLStartPage : public VLDialog {
public:
    enum {
        ID_MANAGE_TEMPLATES = 6000,
        ID_MORE = 6001,
        ID_BROWSE = 6002,
        ID_FIRST_TEMPLATE = 6004,
    };

    explicit VLStartPage(wxWindow* parent);

    // The menu bar's keys for New and Open work on the page too: a writer
    // who presses them at start-up means a new document or the file dialog.
    void TakeMenuKeys(const wxMenuBar& menus);

    // How many template buttons fit in one row at the dialog's width.
    int GetVisibleTemplateCount() const;
    // Shows as many template buttons as fit, and "More..." when some do not.
    void UpdateTemplateVisibility();
    // Rebuilds the template buttons from the template folders.
    void RefillTemplates();
    void ManageTemplates();

    const wxArrayString& GetTemplateNames() const { return m_all_names; }
    wxCustomButton* GetMoreButton() const { return m_more; }
    wxCustomButton* GetBrowseButton() const { return m_browse; }
    RecentFilesPanel* GetRecentFiles() const { return m_recent; }
    wxStaticText* GetInstalledHeading() const { return m_installed_heading; }

    // The picture of a template from the words of its name.
    static wxString TemplatePictureName(const wxString& label);
    // The button label of a template: its name without extension, wrapped
    // to the button and cut to two lines.
    wxString TemplateLabel(const wxString& name);

    // Opens each file as if dropped on the page.
    void OpenDroppedFiles(const wxArrayString& paths);

private:
    void CreateTemplateButtons(const wxArrayString& names, wxBoxSizer* row, int first_id);
    void UpdateMoreButton();
    const Screenplay* CurrentScreenplay() const;

    void OnTemplateButton(wxCommandEvent& event);
    void OnMenuKey(wxCommandEvent& event);
    void OnTemplateRightDown(wxMouseEvent& event);
    void OnMore(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnDropFiles(wxDropFilesEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnActivate(wxActivateEvent& event);
    void OnShow(wxShowEvent& event);
    void OnSize(wxSizeEvent& event);

    wxFlexGridSizer* m_top = nullptr;
    wxCustomButton* m_focus = nullptr;
    wxCustomButton* m_more = nullptr;
    wxCustomButton* m_browse = nullptr;
    wxBoxSizer* m_builtin_row = nullptr;
    wxBoxSizer* m_installed_row = nullptr;
    wxStaticText* m_installed_heading = nullptr;
    RecentFilesPanel* m_recent = nullptr;
    wxFont m_heading_font;
    wxFont m_text_font;
    wxFont m_bold_font;
    wxArrayString m_builtin_names;
    wxArrayString m_installed_names;
    wxArrayString m_all_names;
};
