// PrefPanel: the Preferences dialog. It opens on the page its caller names
// and writes the settings of its fields when it ends with OK; Cancel leaves
// every setting as it was. Callers run it modally and destroy it.
#pragma once

#include "foundation/vlwindows.h"

class wxButton;
class wxCheckBox;
class wxColourPickerCtrl;
class wxNotebook;
class wxSpinCtrl;
class wxTextCtrl;

class PrefPanel : public VLDialog {
public:
    // The pages, in their order in the dialog.
    enum Page {
        kGeneralPage = 0,        // name for editing, reopening, autosave
        kUserInterfacePage = 1,  // the custom view colours
        kCollaborationPage = 2,  // the collaboration relay and the security word
    };
    enum {
        ID_NAME = 6000,
        ID_REOPEN = 6001,
        ID_AUTOSAVE = 6002,
        ID_AUTOSAVE_INTERVAL = 6003,
        ID_CUSTOM_COLOURS = 6004,
        ID_CUSTOM_TEXT = 6005,
        ID_CUSTOM_BACKGROUND = 6006,
        // Opens the colour schemes; its owner connects the action.
        ID_VIEW_COLOURS = 6007,
        ID_RELAY_ADDRESS = 6008,
        ID_RELAY_PORT = 6009,
        ID_SECURITY_WORD = 6010,
    };

    PrefPanel(wxWindow* parent, int page);

    wxNotebook* GetNotebook() const { return m_pages; }
    wxTextCtrl* GetNameField() const { return m_name; }
    wxCheckBox* GetReopen() const { return m_reopen; }
    wxCheckBox* GetAutosave() const { return m_autosave; }
    wxSpinCtrl* GetAutosaveInterval() const { return m_interval; }
    wxCheckBox* GetCustomColours() const { return m_custom; }
    wxColourPickerCtrl* GetCustomText() const { return m_text; }
    wxColourPickerCtrl* GetCustomBackground() const { return m_background; }
    wxButton* GetViewColoursButton() const { return m_schemes; }
    wxTextCtrl* GetRelayAddress() const { return m_relayAddress; }
    wxSpinCtrl* GetRelayPort() const { return m_relayPort; }
    // A password box: the word is never shown.
    wxTextCtrl* GetSecurityWord() const { return m_securityWord; }

    // Writes every field's setting, then ends the dialog with OK.
    void OnOK(wxCommandEvent& event);

private:
    wxWindow* CreateGeneralPage();
    wxWindow* CreateUserInterfacePage();
    wxWindow* CreateCollaborationPage();

    wxNotebook* m_pages = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxCheckBox* m_reopen = nullptr;
    wxCheckBox* m_autosave = nullptr;
    wxSpinCtrl* m_interval = nullptr;
    wxCheckBox* m_custom = nullptr;
    wxColourPickerCtrl* m_text = nullptr;
    wxColourPickerCtrl* m_background = nullptr;
    wxButton* m_schemes = nullptr;
    wxTextCtrl* m_relayAddress = nullptr;
    wxSpinCtrl* m_relayPort = nullptr;
    wxTextCtrl* m_securityWord = nullptr;

    wxDECLARE_EVENT_TABLE();
};
