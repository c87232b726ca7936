// The view's numbering and page-lock commands: they check that the
// numbering is in the state the command needs, ask the writer for a number
// or a choice, and submit one undoable command.
#include "foundation/dialoghost.h"
#include "commands/scripteditor.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/numberlabel.h"
#include "foundation/textutil.h"
#include "foundation/vlwindows.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/collaborationservices.h"
#include "view/collaborationlock.h"
#include "view/scriptviewer.h"
#include "view/viewchooser.h"
#include "view/viewpositions.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace {

// The writer's text from a one-line prompt; false for anything but OK.
bool AskText(wxWindow* parent, const wxString& message, const wxString& caption, wxString& value)
{
    VLTextEntryDialog entry(parent, message, caption, value, wxOK | wxCANCEL | wxCENTRE);
    if (ShowModalDialog(GetDialogHost(), &entry) != wxID_OK)
        return false;
    value = entry.GetValue();
    return true;
}

// "&Relock" (wxID_YES), "&Unlock" (wxID_NO) or Cancel.
int AskRelockOrUnlock(wxWindow* parent, const wxString& message, const wxString& caption)
{
    wxMessageDialog question(parent, message, caption, wxYES_NO | wxCANCEL | wxICON_EXCLAMATION);
    question.SetYesNoCancelLabels(_("&Relock"), _("&Unlock"), _("Cancel"));
    return ShowModalDialog(GetDialogHost(), &question);
}

}  // namespace

// Whether the style's numbering is on (numbering) or its numbers locked
// (locking); false without a message for an index outside the styles.
bool ScriptViewer::CheckElementState(int32_t style_index, bool locked)
{
    if (style_index < 0 || static_cast<size_t>(style_index) >= m_screenplay->styles.size())
        return false;
    const ScriptStyle& style = *m_screenplay->styles[static_cast<size_t>(style_index)];
    if (locked ? style.number_locked : style.numbering)
        return true;
    const wxString name = style.name;
    if (locked)
        ShowMessageBox(wxString::Format(_("%s numbers must be locked in order to do that."), name),
                       wxString::Format(_("%s Numbers Not Locked"), name), wxOK);
    else
        ShowMessageBox(wxString::Format(_("%s numbers must be turned on in order to do that."), name),
                       wxString::Format(_("No %s Numbering"), name), wxOK);
    return false;
}

bool ScriptViewer::CheckElementNumbering(int32_t style_index)
{
    return CheckElementState(style_index, false);
}

bool ScriptViewer::CheckElementNumbersLocked(int32_t style_index)
{
    return CheckElementState(style_index, true);
}

bool ScriptViewer::CheckPageNumbersLocked()
{
    if (m_screenplay->pages_locked)
        return true;
    ShowMessageBox(_("Page numbers must be locked in order to do that."), _("Page Numbers Not Locked"), wxOK);
    return false;
}

int32_t ScriptViewer::NumberedElementAtCaret(int element)
{
    if (!InScreenplay(m_edit->caret))
        return 0;
    const int32_t index = element == 1 ? 1 : m_screenplay->GetNumberingIndex(&m_edit->caret.paragraph->style.get());
    if (index <= 0 || !CheckElementNumbering(index) || !CheckElementNumbersLocked(index))
        return 0;
    return index;
}

wxString ScriptViewer::ElementWord(int32_t index, bool caption) const
{
    if (index == 1)
        return caption ? _("Scene") : _("scene");
    return m_screenplay->styles[static_cast<size_t>(index)]->name;
}

void ScriptViewer::EditElementNumber(int element)
{
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed())
        return;
    const int32_t index = NumberedElementAtCaret(element);
    if (index == 0)
        return;
    wxString value = m_edit->caret.paragraph->Extras().number;
    if (!AskText(DialogParent(), wxString::Format(_("Enter new %s number:"), ElementWord(index, false)),
                 wxString::Format(_("Edit %s Number"), ElementWord(index, true)), value))
        return;
    if (value.empty())
        value = " ";
    m_editor->DoEditElementNumber(m_edit->caret.paragraph, value);
}

void ScriptViewer::RenumberElements(int element)
{
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed())
        return;
    const int32_t index = NumberedElementAtCaret(element);
    if (index == 0)
        return;
    wxString value = m_edit->caret.paragraph->Extras().number;
    if (!AskText(DialogParent(),
                 wxString::Format(_("Begin renumbering from current %s, starting with:"), ElementWord(index, false)),
                 wxString::Format(_("Renumber %s"), ElementWord(index, true)), value))
        return;
    m_editor->DoRenumberElements(index, m_edit->caret.paragraph, TrimText(value, true));
}

void ScriptViewer::LockElementNumbers(int element)
{
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed())
        return;
    int32_t style_index = 1;
    if (element != 1) {
        wxArrayString names;
        for (size_t i = 2; i < m_screenplay->styles.size(); ++i)
            if (!m_screenplay->styles[i]->use_base_numbering)
                names.Add(m_screenplay->styles[i]->name);
        const int chosen = RunViewChooser(DialogParent(), _("Lock or unlock numbering for:"), _("Element Locking"), names);
        if (chosen < 0)
            return;
        style_index = 0;
        for (size_t i = 2; i < m_screenplay->styles.size(); ++i) {
            if (m_screenplay->styles[i]->name == names[static_cast<size_t>(chosen)]) {
                style_index = static_cast<int32_t>(i);
                break;
            }
        }
    }
    const int32_t n = m_screenplay->GetNumberingIndex(m_screenplay->styles[static_cast<size_t>(style_index)]);
    if (!CheckElementNumbering(n))
        return;
    if (!m_screenplay->styles[static_cast<size_t>(n)]->number_locked) {
        m_editor->DoLockElement(n, false);
        return;
    }
    const wxString word = n == 1 ? _("Scene") : wxString(m_screenplay->styles[static_cast<size_t>(n)]->name);
    const int answer = AskRelockOrUnlock(
        DialogParent(),
        wxString::Format(_("%s numbers are currently locked. Do you wish to relock all or unlock them?"), word),
        wxString::Format(_("%s Numbers Locked"), word));
    if (answer == wxID_YES)
        m_editor->DoLockElement(n, true);
    else if (answer == wxID_NO)
        m_editor->DoUnlockElement(n);
}

uint32_t ScriptViewer::PageForNumbering()
{
    uint32_t page = 0;
    if (InScreenplay(m_edit->caret))
        page = GetPageOfPosition(m_edit->caret, 1, false);
    else if (InScreenplay(m_edit->selection.start))
        page = GetPageOfPosition(m_edit->selection.start, 1, false);
    else
        page = GetCurrentPage(false);
    return page <= m_screenplay->pagecount ? page : 0;
}

bool ScriptViewer::ConfirmResync()
{
    CollaborationServices& session = m_screenplay->Session();
    return !session.IsConnected() || session.ConfirmResync();
}

void ScriptViewer::AskPageNumber(bool renumber)
{
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed() || (renumber && !ConfirmResync()) || IndexCardsShown() || !CheckPageNumbersLocked())
        return;
    const uint32_t page = PageForNumbering();
    if (page == 0)
        return;
    wxString value = m_screenplay->paginator->GetPage(page)->label;
    const wxString message = renumber ? _("Begin renumbering from current page, starting with:")
                                      : _("Enter new page number:");
    if (!AskText(DialogParent(), message, renumber ? _("Renumber Pages") : _("Edit Page Number"), value))
        return;
    if (renumber)
        m_editor->DoRenumberPages(static_cast<int>(page), TrimText(value, true));
    else
        m_editor->DoEditPageNumber(static_cast<int>(page), TrimText(value, true));
}

void ScriptViewer::EditPageNumber()
{
    AskPageNumber(false);
}

void ScriptViewer::RenumberPages()
{
    AskPageNumber(true);
}

void ScriptViewer::LockPageNumbers()
{
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed() || !ConfirmResync() || IndexCardsShown())
        return;
    if (!m_screenplay->pages_locked) {
        m_editor->DoLockPages(false);
        return;
    }
    const int answer =
        AskRelockOrUnlock(DialogParent(), _("Page numbers are currently locked. Do you wish to relock all or unlock them?"),
                          _("Page Numbers Locked"));
    if (answer == wxID_YES)
        m_editor->DoLockPages(true);
    else if (answer == wxID_NO)
        m_editor->DoUnlockPages();
}

void ScriptViewer::UnlockPage()
{
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed() || IndexCardsShown())
        return;
    const ScriptPosition at = InScreenplay(m_edit->caret) ? m_edit->caret : m_edit->selection.start;
    if (!InScreenplay(at))
        return;
    const uint32_t page = GetPageOfPosition(at, 1, false);
    if (page == 0 || page > m_screenplay->pagecount || !m_screenplay->pages_locked)
        return;
    if (at.paragraph->Extras().page_number.empty() && !at.paragraph->page_break)
        return;
    if (ShowMessageBox(_("Remove all locking for page at current position?"), _("Unlock Page"), wxOK | wxCANCEL) == wxOK)
        m_editor->DoUnlockCurrentPage(static_cast<int>(page));
}

void ScriptViewer::APageRevision()
{
    CollaborationLock lock(EditLockSession());
    if (!lock.MayProceed())
        return;
    const ScriptPosition at = InScreenplay(m_edit->caret) ? m_edit->caret : m_edit->selection.start;
    if (!InScreenplay(at))
        return;
    const uint32_t page = GetPageOfPosition(at, 1, false);
    const PageInfo* info = page >= 1 && page <= m_screenplay->pagecount ? m_screenplay->paginator->GetPage(page)
                                                                        : nullptr;
    if (info == nullptr || !ContainsNonDigit(info->label, m_screenplay->pagenumber_mode)) {
        ShowMessageBox(_("No A-page found at current position."), _("A-Page Revision"), wxOK);
        return;
    }
    const int current = static_cast<int>(info->revision);
    const int chosen = RunViewChooser(DialogParent(), _("Change current A-page revision to:"), _("A-Page Revision"),
                                      m_screenplay->revision_names, current);
    if (chosen >= 0 && chosen != current)
        m_editor->DoAPageRevision(static_cast<int>(page), chosen);
}
