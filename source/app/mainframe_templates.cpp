// The main window's template commands, the recovery index it keeps for the
// document notebook, and the autosave of a close that cannot be refused.
#include "app/mainframe.h"
#include "documents/autosave.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/userresources.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "prefs/prefs.h"

#include <wx/choicdlg.h>
#include <wx/intl.h>

namespace {

// The template the writer picks from the built-in and the user's templates;
// false when cancelled. The built-in "Screenplay" is the empty name.
bool ChooseTemplateToApply(MainFrame& frame, wxString& name, bool& user_template)
{
    const wxArrayString user = ListUserTemplates();
    wxArrayString names = ListBuiltInTemplates();
    for (const wxString& entry : user)
        names.Add(entry);
    names.Sort();
    wxSingleChoiceDialog dialog(&frame, _("Select the new template to apply:"),
                                _("Apply Template"), names, nullptr,
                                wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxOK | wxCANCEL |
                                    wxCENTRE);
    EnsureMinimumWidth(&dialog);
    dialog.SetSelection(0);
    const wxString preferred = GetPrefs().GetString("Create new template");
    for (size_t n = 0; n < names.size(); ++n) {
        if (names[n] == preferred)
            dialog.SetSelection(static_cast<int>(n));
    }
    if (ShowModalDialog(&frame, &dialog) != wxID_OK)
        return false;
    name = dialog.GetStringSelection();
    user_template = name != _("Screenplay") && user.Index(name, true) != wxNOT_FOUND;
    if (name == _("Screenplay"))
        name.clear();
    return true;
}

}  // namespace

void MainFrame::WriteUnsavedIndex()
{
    ::WriteUnsavedIndex();
}

void MainFrame::AutosaveAllForForcedClose()
{
    if (m_notebook == nullptr)
        return;
    for (size_t n = 0; n < m_notebook->GetPageCount(); ++n) {
        Document* document = m_notebook->GetDocument(n);
        // An untitled document would ask for a file name, and nobody is
        // left to answer.
        if (document != nullptr && document->IsModified() && !document->GetFilePath().empty())
            document->Autosave(true);
    }
}

void MainFrame::OnSaveAsTemplate(wxCommandEvent& /*event*/)
{
    if (Document* document = m_ready ? m_notebook->GetCurrentDocument() : nullptr)
        document->SaveWithDialog(true, true);
}

void MainFrame::OnApplyTemplate(wxCommandEvent& /*event*/)
{
    Document* document = m_ready ? m_notebook->GetCurrentDocument() : nullptr;
    wxString name;
    bool user_template = false;
    if (document == nullptr || !ChooseTemplateToApply(*this, name, user_template))
        return;
    // The state before the change survives as a copy.
    document->Autosave(true);
    document->ApplyTemplate(name, user_template);
}

void MainFrame::OnManageTemplates(wxCommandEvent& /*event*/)
{
    UserResourceDialog dialog(this, _("Manage Templates"), "templates",
                              _("Template files") + " (*.orvane.template)|*.orvane.template",
                              ".orvane.template", wxString());
    dialog.ShowModal();
}
