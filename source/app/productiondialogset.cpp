#include "app/productiondialogset.h"

#include "aids/finderrordialog.h"
#include "aids/spelldialog.h"
#include "app/mainwindowservices.h"
#include "foundation/globalhook.h"
#include "foundation/messagebox.h"
#include "model/screenplay.h"
#include "revisions/altdialog.h"
#include "revisions/modifyrevisionsdialog.h"
#include "revisions/revisiondialog.h"
#include "revisions/sceneversiondialog.h"
#include "revisions/unomitdialog.h"
#include "view/scriptviewer.h"
#include "view/viewdocument.h"

#include <wx/choice.h>
#include <wx/intl.h>

namespace {

wxWindow* MainWindow()
{
    MainWindowServices* main = GetMainWindow();
    return main != nullptr ? main->GetWindow() : nullptr;
}

}  // namespace

void AppProductionDialogs::RunAltDialog(ScriptEditor& editor, Paragraph* paragraph)
{
    AltDialog dialog(MainWindow(), editor, paragraph);
    dialog.ShowModal();
}

void AppProductionDialogs::RunSceneVersionDialog(ScriptEditor& editor, Paragraph* heading)
{
    SceneVersionDialog dialog(MainWindow(), editor, heading);
    dialog.ShowModal();
}

void AppProductionDialogs::RunUnomitDialog(ScriptEditor& editor, Paragraph* heading)
{
    UnomitDialog dialog(MainWindow(), editor, heading);
    dialog.ShowModal();
}

bool AppProductionDialogs::RunRevisionDialog(ScriptEditor& editor)
{
    RevisionDialog dialog(MainWindow(), editor);
    return dialog.ShowModal() == wxID_OK;
}

bool AppProductionDialogs::RunModifyRevisionsDialog(Screenplay& screenplay, int& from, int& to)
{
    ModifyRevisionsDialog dialog(MainWindow(), screenplay);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    from = dialog.GetFromChoice()->GetSelection();
    to = dialog.GetToChoice()->GetSelection();
    // The dialog keeps OK disabled until both are chosen; a result without
    // them is not one.
    return from != wxNOT_FOUND && to != wxNOT_FOUND;
}

void AppProductionDialogs::RunSpellDialog(ScriptEditor& editor, const ScriptRange& range)
{
    SpellDialog dialog(MainWindow(), editor, range);
    dialog.ShowModal();
}

// The window stays with the view once made; a search while it is hidden
// checks the caret's own paragraph first.
void AppProductionDialogs::FindNextError(ScriptViewer& view, bool forward)
{
    FindErrorDialog* window = FindErrorDialog::Find(view);
    if (window == nullptr)
        window = new FindErrorDialog(view, view.GetScreenplay());
    window->FindNextError(forward, !window->IsShown());
    window->Show();
    window->Raise();
}

// The view asks only during a connected session. Once the writer agrees,
// the document is autosaved first, so the state before the resync can be
// recovered.
bool AppProductionDialogs::ConfirmResync()
{
    if (ShowMessageBox(_("This will resync the document for all collaborators. It cannot be undone.\n\nDo you "
                         "wish to continue?"),
                       _("Resync Collaboration"), wxOK | wxCANCEL) != wxOK)
        return false;
    MainWindowServices* main = GetMainWindow();
    auto* view = main != nullptr ? dynamic_cast<ScriptViewer*>(main->GetScriptViewerWindow()) : nullptr;
    if (view != nullptr && view->GetViewDocument() != nullptr)
        view->GetViewDocument()->Autosave(false);
    return true;
}

void RegisterProductionDialogs()
{
    static AppProductionDialogs dialogs;
    GlobalHook<ProductionDialogs>::Set(&dialogs);
}
