// The File menu's template commands.
#include "app/filemenucommands.h"

#include "app/mainframe.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/userresources.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/windowplacement.h"
#include "prefs/prefs.h"

#include <wx/choicdlg.h>
#include <wx/intl.h>

namespace {

// The template the writer picks from the built-in and the user's templates,
// or false when cancelled. The setting "Create new template" is chosen at
// first. user_template tells whether the name is one of the user's own;
// never for the built-in "Screenplay".
bool PickTemplate(MainFrame& frame, const wxString& caption, const wxString& message,
                  wxString& name, bool& user_template)
{
    const wxArrayString user = ListUserTemplates();
    wxArrayString names = ListBuiltInTemplates();
    for (const wxString& entry : user)
        names.Add(entry);
    names.Sort();
    wxSingleChoiceDialog dialog(&frame, message, caption, names, nullptr,
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxOK | wxCANCEL |
                                    wxCENTRE);
    PrepareChoiceDialog(dialog);
    dialog.SetSelection(0);
    const wxString preferred = GetPrefs().GetString("Create new template");
    for (size_t n = 0; n < names.size(); ++n) {
        if (names[n] == preferred)
            dialog.SetSelection(static_cast<int>(n));
    }
    if (ShowModalDialog(&frame, &dialog) != wxID_OK || dialog.GetSelection() < 0)
        return false;
    name = names[static_cast<size_t>(dialog.GetSelection())];
    user_template = name != _("Screenplay") && user.Index(name, true) != wxNOT_FOUND;
    return true;
}

}  // namespace

void FileMenuCommands::ChooseTemplate()
{
    m_frame.CloseTransientWindow();
    wxString name;
    bool user_template = false;
    if (!m_frame.IsReady() || !PickTemplate(m_frame, _("Select Template"),
                                  _("Select a template for the new document:"), name,
                                  user_template))
        return;
    m_frame.Panes().GetNotebook()->NewUntitled(name, user_template);
}

void FileMenuCommands::OnNewFromTemplate(wxCommandEvent& /*event*/)
{
    ChooseTemplate();
}

void FileMenuCommands::OnSaveAsTemplate(wxCommandEvent& /*event*/)
{
    Document* document = m_frame.GetCurrentDocument();
    if (document == nullptr)
        return;
    if (GetPrefs().GetString("Document directory").empty()) {
        ShowMessageBox(_("Unable to open the requested location."), _("Save To Location"), wxOK);
        return;
    }
    document->SaveWithDialog(true, true);
}

void FileMenuCommands::OnApplyTemplate(wxCommandEvent& /*event*/)
{
    Document* document = m_frame.GetCurrentDocument();
    wxString name;
    bool user_template = false;
    if (document == nullptr || !PickTemplate(m_frame, _("Apply Template"),
                                             _("Select the new template to apply:"), name,
                                             user_template))
        return;
    // The built-in formatting is the empty name.
    if (name == _("Screenplay"))
        name.clear();
    // The state before the change survives as a copy.
    document->Autosave(true);
    document->ApplyTemplate(name, user_template);
}

void FileMenuCommands::OnManageTemplates(wxCommandEvent& /*event*/)
{
    UserResourceDialog dialog(&m_frame, &m_frame, _("Manage Templates"), "templates",
                              _("Template files") + " (*.orvane.template)|*.orvane.template",
                              ".orvane.template", wxString());
    ShowModalDialog(&m_frame, &dialog);
}
