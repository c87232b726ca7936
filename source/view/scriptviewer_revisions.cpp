// Alternates, scene versions, omitted scenes, dual dialogue and revision
// commands of the script view.
#include "view/scriptviewer.h"

#include "commands/scripteditor.h"
#include "foundation/messagebox.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/collaborationlock.h"
#include "view/productiondialogs.h"
#include "view/viewhost.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace {

bool HasStoredAlts(const Paragraph* p)
{
    return !p->Nested().alts.empty();
}

bool HasInlineAlts(const Paragraph* p)
{
    return p->GetText().Contains("//");
}

bool IsOmitted(const Paragraph* heading)
{
    return heading->Nested().omitted != nullptr;
}

ProductionDialogs* Dialogs(const char* operation)
{
    ProductionDialogs* dialogs = GetProductionDialogs();
    if (dialogs == nullptr)
        wxLogDebug("ScriptViewer::%s(): no dialog to open", operation);
    return dialogs;
}

}  // namespace

Paragraph* ScriptViewer::GetCurrentParagraph() const
{
    const ScriptPosition at = GetStartingPoint();
    return at.IsValid() ? at.paragraph : nullptr;
}

Paragraph* ScriptViewer::GetCurrentSceneHeading() const
{
    for (Paragraph* p = GetCurrentParagraph(); p != nullptr; p = p->GetPrevious()) {
        if (p->style->IsBuiltinType(kSceneHeading))
            return p;
    }
    return nullptr;
}

// The stored alts a command needs: false, with the message under the
// caption, when the paragraph has none.
bool ScriptViewer::StoredAltsGuard(Paragraph* p, const wxString& caption)
{
    if (HasStoredAlts(p))
        return true;
    ShowMessageBox(HasInlineAlts(p) ? _("No unshown alts found for current element.")
                                    : _("No alts found for current element."),
                   caption, wxOK);
    return false;
}

void ScriptViewer::AddAlt()
{
    if (Paragraph* p = GetCurrentParagraph())
        m_editor->DoAddAlt(p);
}

void ScriptViewer::DeleteAlt()
{
    Paragraph* p = GetCurrentParagraph();
    if (p != nullptr && StoredAltsGuard(p, _("Delete Alt")))
        m_editor->DoDeleteAlt(p);
}

void ScriptViewer::NextPrevAlt(bool next)
{
    Paragraph* p = GetCurrentParagraph();
    if (p != nullptr && StoredAltsGuard(p, next ? _("Next Alt") : _("Previous Alt")))
        m_editor->DoNextPrevAlt(p, next);
}

void ScriptViewer::ShowAlts()
{
    Paragraph* p = GetCurrentParagraph();
    if (p != nullptr && StoredAltsGuard(p, _("Show Alts")))
        m_editor->DoShowAlts(p);
}

void ScriptViewer::EditAlts()
{
    CollaborationLock lock(m_screenplay->session);
    if (!lock.MayProceed())
        return;
    Paragraph* p = GetCurrentParagraph();
    if (p == nullptr) {
        ShowMessageBox(_("No alts found for current element."), _("Edit Alts"), wxOK);
        return;
    }
    if (!StoredAltsGuard(p, _("Edit Alts")))
        return;
    if (ProductionDialogs* dialogs = Dialogs("EditAlts"))
        dialogs->RunAltDialog(*m_editor, p);
}

void ScriptViewer::SeparateAlts()
{
    Paragraph* p = GetCurrentParagraph();
    if (p == nullptr)
        return;
    if (!HasInlineAlts(p)) {
        ShowMessageBox(_("No inline alts found for current element."), _("Separate Alts"), wxOK);
        return;
    }
    if (HasStoredAlts(p)) {
        ShowMessageBox(_("Separate alts already exist for the current element.\n\nYou'll need to show them first "
                         "before hiding."),
                       _("Separate Alts"), wxOK);
        return;
    }
    m_editor->DoSeparateAlts(p);
}

void ScriptViewer::SceneVersions()
{
    CollaborationLock lock(m_screenplay->session);
    if (!lock.MayProceed())
        return;
    Paragraph* heading = GetCurrentSceneHeading();
    if (heading == nullptr) {
        ShowMessageBox(_("No Scene Heading found at current position."), _("Scene Versions"), wxOK);
        return;
    }
    if (IsOmitted(heading)) {
        ShowMessageBox(_("Omitted scenes cannot have multiple versions"), _("Scene Versions"), wxOK);
        return;
    }
    if (ProductionDialogs* dialogs = Dialogs("SceneVersions"))
        dialogs->RunSceneVersionDialog(*m_editor, heading);
}

void ScriptViewer::OmitScene()
{
    CollaborationLock lock(m_screenplay->session);
    if (!lock.MayProceed())
        return;
    Paragraph* heading = GetCurrentSceneHeading();
    if (heading == nullptr) {
        ShowMessageBox(_("No Scene Heading found at current position."), _("Omit Scene"), wxOK);
        return;
    }
    if (IsOmitted(heading)) {
        if (ProductionDialogs* dialogs = Dialogs("OmitScene"))
            dialogs->RunUnomitDialog(*m_editor, heading);
        return;
    }
    Paragraph* last = m_screenplay->GetSceneEnd(heading);
    m_editor->DoOmitScene(ScriptRange(ScriptPosition(heading, 0), ScriptPosition(last, 0)));
}

void ScriptViewer::DualDialogue()
{
    if (IndexCardsShown())
        return;
    const ScriptPosition at = !m_edit->selection.IsEmpty() ? m_edit->selection.start : m_edit->caret;
    if (at.IsValid() && at.paragraph->style->IsBuiltinType(kCharacter))
        m_editor->DoDualDialogue(at.paragraph);
}

void ScriptViewer::RevisionMode()
{
    if (m_screenplay->revision != 0) {
        CollaborationLock lock(m_screenplay->session);
        if (lock.MayProceed())
            m_editor->DoRevisionMode(!m_screenplay->revision_mode);
        return;
    }
    Revisions();
}

void ScriptViewer::Revisions()
{
    CollaborationLock lock(m_screenplay->session);
    ProductionDialogs* dialogs = lock.MayProceed() ? Dialogs("Revisions") : nullptr;
    if (dialogs == nullptr || !dialogs->RunRevisionDialog(*m_editor))
        return;
    Invalidate(Invalidation::PagesFrom(GetCurrentPage(false)));
}

void ScriptViewer::ModifyRevisions()
{
    CollaborationLock lock(m_screenplay->session);
    if (!lock.MayProceed())
        return;
    ProductionDialogs* dialogs = Dialogs("ModifyRevisions");
    if (dialogs == nullptr)
        return;
    if (m_screenplay->session != nullptr && m_screenplay->session->IsConnected() && !dialogs->ConfirmResync())
        return;
    int from = 0;
    int to = 0;
    if (!dialogs->RunModifyRevisionsDialog(*m_screenplay, from, to))
        return;
    if (from != 0 || to != 0) {
        m_editor->DoModifyRevisions(from, to, 0);
        return;
    }
    if (ShowMessageBox(_("This will remove all existing revisions. Do you wish to do this?"), _("Unmark Revisions"),
                       wxOK | wxCANCEL) != wxOK)
        return;
    m_editor->EndTyping(false, false);
    Paragraph* last = m_screenplay->GetLastParagraph();
    SetSelectionRange(ScriptRange(ScriptPosition(m_screenplay->root, 0), ScriptPosition(last, last->GetLength())));
    SetCaretPosition(ScriptPosition());
    Invalidate(Invalidation::View());
    m_editor->DoUnmarkRevision();
}
