// Paste: the paste commands, their entry points and the preparation that
// every pasted or dropped paragraph goes through.
#include "commands/pastecommands.h"

#include "model/spelling.h"
#include "model/spellthread.h"
#include "commands/clipboardcommands.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/applog.h"
#include "foundation/clipboardformats.h"
#include "foundation/vlxmldataobject.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

#include <wx/clipbrd.h>
#include <wx/intl.h>

#include <algorithm>

namespace {

// Moves every paragraph out of the selection's list without deleting it.
std::vector<Paragraph*> Release(Selection& selection)
{
    std::vector<Paragraph*> released;
    released.swap(selection.paragraphs);
    return released;
}

}  // namespace

PasteCommand::PasteCommand(Screenplay* screenplay, const ScriptRange& range, const wxString& name,
                           bool read_clipboard, const wxString& format, int mode)
    : DeleteSelectionCommand(screenplay, range, name, false), m_paste(screenplay), m_mode(mode)
{
    if (AppLogWants(kLogModel)) {
        AppLog(wxString::Format(wxS("PasteCommand() (%p)"), static_cast<void*>(this)));
        AppLog(wxString::Format(wxS("m_paste = %p"), static_cast<void*>(&m_paste)));
    }
    if (read_clipboard) {
        m_ok = ReadClipboard(format);
        m_screenplay->PreparePastedParagraphs(m_paste.paragraphs);
    } else {
        m_ok = true;
    }
    if (!m_ok) {
        AppLog(wxS("PasteCommand: m_ok != true"));
        return;
    }
    // A redo pastes into this range again, perhaps after another writer
    // removed its paragraphs: they are known by serial from now on.
    CollaborationServices::CollectParagraphs(m_range, m_range_paras);
    // Only a single partial paragraph merges into the paragraph at the
    // insertion point; everything else goes in as whole paragraphs.
    m_paste.leading = m_paste.leading && m_paste.paragraphs.size() == 1 && !m_paste.trailing;
    m_paste.trailing = false;
    for (Paragraph* p : m_paste.paragraphs) {
        p->SetPageNumber(wxString());
        p->SetNumber(wxString());
    }
}

PasteCommand::~PasteCommand()
{
    AppTrace(kLogModel, wxS("~PasteCommand() (%p)"), static_cast<void*>(this));
    if (!m_done)
        delete m_tail;
}

// A fragment that gives no paragraphs (too large, malformed, or not a
// fragment at all) is no paste: the replaced text must not go for nothing.
bool PasteCommand::ReadClipboard(const wxString& format)
{
    wxClipboardBase& clipboard = GetScriptClipboard();
    if (clipboard.IsOpened() || !clipboard.Open())
        return false;
    bool ok = false;
    if (!format.empty() && clipboard.IsSupported(wxDataFormat(format))) {
        VLXmlDataObject data(wxString(), format);
        if (clipboard.GetData(data)) {
            m_paste.SetFromXMLString(data.GetText());
            ok = !m_paste.paragraphs.empty();
        } else {
            AppLog(wxS("PasteCommand: GetData() (XML) failed"));
        }
    } else if (clipboard.IsSupported(wxDataFormat(wxDF_UNICODETEXT)) ||
               clipboard.IsSupported(wxDataFormat(wxDF_TEXT))) {
        ClipboardTextDataObject data;
        if (clipboard.GetData(data)) {
            if ((m_mode & kPasteFountain) != 0)
                m_paste.SetFromFountainString(data.GetText());
            else
                m_paste.SetFromTextString(data.GetText());
            ok = !m_paste.paragraphs.empty();
        } else {
            AppLog(wxS("PasteCommand: GetData() (text) failed"));
        }
    }
    clipboard.Close();
    return ok;
}

// Removes the replaced range when there is one; returns the insertion point.
ScriptPosition PasteCommand::RemoveReplacedRange()
{
    ScriptPosition at = m_range.start;
    if (!m_range.IsValid() || m_range.IsEmpty())
        return at;
    if (!at.Previous())
        at = ScriptPosition();
    DoRemoval();
    m_replaced = true;
    if (at.IsValid() && at.paragraph->IsInDocument())
        at.Next();
    else
        at = ScriptPosition(m_screenplay->root, 0);
    return at;
}

// The first pasted scene takes the level (by default that of the scene the
// insertion point lies in); later scenes keep their depth relative to it.
void PasteCommand::SetOutlineLevels(Paragraph* before)
{
    int level = m_outline_level;
    if (level < 0) {
        level = 0;
        for (Paragraph* p = before; p != nullptr; p = p->GetPrevious()) {
            if (m_screenplay->StartsScene(p)) {
                level = std::max(0, p->outline_level);
                break;
            }
        }
    }
    bool first = true;
    int base = 0;
    for (Paragraph* p : m_paste.paragraphs) {
        if (!m_screenplay->StartsScene(p))
            continue;
        if (first) {
            base = p->outline_level;
            p->outline_level = level;
            first = false;
        } else {
            p->outline_level = std::max(0, level + p->outline_level - base);
        }
    }
}

void PasteCommand::RefreshNavigation()
{
    // A paste that repaints nothing leaves the outline alone unless the
    // index cards are in view.
    if (!m_no_repaint || m_screenplay->edit.cards.shown)
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
}

ScriptCommand::Bracket PasteCommand::DoBracket()
{
    // The range is not read here: before a redo another writer may have
    // removed its paragraphs, and only the check (which knows them by
    // serial) may tell.
    if (!m_ok || m_range.start.paragraph == nullptr || !CollaborationServices::AllLive(m_range_paras))
        return {kCheckOnly, kTouched, {&m_range_paras}};
    return {kRefresh, kTouched, {&m_touched, &m_pasted_paras, &m_range_paras}};
}

ScriptCommand::Bracket PasteCommand::UndoBracket()
{
    if (!m_ok)
        return {kCheckOnly, kNoCheck};
    return {kRefresh, kTouched, {&m_touched, &m_pasted_paras}};
}

bool PasteCommand::DoPaste()
{
    return RunStep(
        PasteCommand::DoBracket(), [this] { return PasteCommand::DoChange(); },
        [this] { PasteCommand::AfterDo(); });
}

bool PasteCommand::UndoPaste()
{
    return RunStep(
        PasteCommand::UndoBracket(), [this] { return PasteCommand::UndoChange(); },
        [this] { PasteCommand::AfterUndo(); });
}

bool PasteCommand::DoChange()
{
    AppTrace(kLogModel, wxS("PasteCommand:Do() (%p)"), static_cast<void*>(this));
    if (!m_ok || !CollaborationServices::AllLive(m_range_paras) || !m_range.start.IsValid())
        return false;
    m_saved_marks = m_range.start.paragraph->Extras().marks;
    const ScriptPosition at = RemoveReplacedRange();
    Paragraph* const target = at.paragraph;
    const bool merge = m_paste.leading && m_paste.paragraphs.size() == 1;
    if (m_tail == nullptr && !m_paste.leading && at.offset > 0 && at.offset < target->GetLength())
        m_tail = new Paragraph(m_screenplay);
    if (!merge)
        SetOutlineLevels(target);
    if (m_tail == nullptr && !target->Extras().page_number.empty()) {
        for (Paragraph* p : m_paste.paragraphs)
            p->SetPageNumber(target->Extras().page_number);
    }
    m_pasted = m_paste.paragraphs;
    m_pasted_range = ScriptRange(at);
    m_screenplay->PasteSelection(m_pasted_range, m_paste, m_tail);

    ClearMisspellingsInRange(m_pasted_range);
    if (m_screenplay->spelling_thread != nullptr)
        m_screenplay->spelling_thread->MarkDirty(m_pasted_range.start.paragraph, true);
    m_screenplay->MarkRangeRevised(m_pasted_range, 0, false);
    if (m_viewer != nullptr) {
        ScriptPosition caret = m_pasted_range.end;
        if (!m_paste.leading && m_tail == nullptr)
            caret.Next();
        m_screenplay->edit.SetCaret(caret);
        m_screenplay->edit.ClearSelection();
    }
    RefreshNavigation();
    return true;
}

void PasteCommand::AfterDo()
{
    // Words merged into a paragraph, even an empty one, join it at the
    // other writers too, not as a paragraph of their own.
    Collaboration().SendInsert(m_pasted_range, m_paste.leading);
    if (Collaboration().IsConnected())
        CollaborationServices::CollectParagraphs(m_pasted_range, m_pasted_paras);
    m_done = true;
}

bool PasteCommand::UndoChange()
{
    AppTrace(kLogModel, wxS("PasteCommand:Undo() (%p)"), static_cast<void*>(this));
    if (!m_ok)
        return false;
    // Words merged into a paragraph leave it when they go, even all of
    // its text.
    if (m_paste.leading)
        Collaboration().SendDeleteKeepingFirst(m_pasted_range);
    else
        Collaboration().SendDelete(m_pasted_range);
    ScriptPosition at = m_pasted_range.start;
    if (!at.Previous())
        at = ScriptPosition();

    if (!m_pasted.empty()) {
        Selection taken(m_screenplay);
        m_screenplay->CutSelection(m_pasted_range, &taken, m_paste.leading);
        std::vector<Paragraph*> objects = Release(taken);
        // A merged fragment comes out as a new piece; the other objects
        // are those Do inserted (and m_tail), which the command keeps.
        if (taken.leading && !objects.empty())
            delete objects.front();
    }
    Release(m_paste);
    m_paste.paragraphs = m_pasted;

    if (m_replaced)
        UndoRemoval();
    if (at.IsValid() && at.paragraph->IsInDocument())
        at.Next();
    else
        at = ScriptPosition(m_screenplay->root, 0);
    if (!at.paragraph->Extras().marks.empty() || !m_saved_marks.empty()) {
        at.paragraph->SetMarks(m_saved_marks);
        m_screenplay->InvalidatePagesForRange(ScriptRange(at));
        Collaboration().SendMarks(ScriptRange(at));
    }
    m_screenplay->edit.SetCaret(at);
    m_undone_at = at;
    RefreshNavigation();
    return true;
}

void PasteCommand::AfterUndo()
{
    // Not the caret the command was made at: another writer may have
    // removed that paragraph since, and only the pasted ones were checked.
    if (Collaboration().IsConnected())
        CollaborationServices::CollectParagraphs(ScriptRange(m_undone_at), m_pasted_paras);
    m_done = false;
}

EditFountainCommand::EditFountainCommand(Screenplay* screenplay, const ScriptRange& range,
                                         const wxString& fountain, bool select_result)
    : PasteCommand(screenplay, range, _("Edit Fountain"), false, wxString(), kPastePlain),
      m_select_result(select_result)
{
    m_paste.SetFromFountainString(fountain);
    m_paste.leading = false;
}

void EditFountainCommand::AfterDo()
{
    PasteCommand::AfterDo();
    if (m_viewer != nullptr) {
        m_screenplay->edit.SetCaret(m_pasted_range.end);
        if (m_select_result)
            m_screenplay->edit.SetSelection(m_pasted_range);
    }
}

namespace {

// The view's selection when it is valid and not empty, else the empty range
// at the caret; an invalid range when there is neither.
ScriptRange PasteRange(const Screenplay& screenplay)
{
    if (screenplay.viewer == nullptr)
        return ScriptRange();
    const ScriptRange selection = screenplay.edit.selection;
    if (!selection.IsEmpty())
        return selection;
    return ScriptRange(screenplay.edit.caret);
}

void SubmitPaste(ScriptEditor& editor, const ScriptRange& range, const wxString& format, int mode)
{
    if (!range.IsValid())
        return;
    editor.Processor().Submit(
        new PasteCommand(&editor.Script(), range, _("Paste"), true, format, mode));
}

}  // namespace

void ScriptEditor::DoPaste()
{
    SubmitPaste(*this, PasteRange(m_script), ClipboardFormatName(kClippingFormat), kPastePlain);
}

void ScriptEditor::DoPasteFountain()
{
    SubmitPaste(*this, PasteRange(m_script), wxString(), kPasteFountain);
}

void ScriptEditor::DoPasteUnformatted()
{
    SubmitPaste(*this, PasteRange(m_script), wxString(), kPastePlain);
}

void ScriptEditor::DoIndexCardsPaste(const ScriptPosition& position)
{
    SubmitPaste(*this, ScriptRange(position), ClipboardFormatName(kCardsFormat), kPastePlain);
}

void ScriptEditor::DoNavigatorPaste(const ScriptPosition& position)
{
    SubmitPaste(*this, ScriptRange(position), ClipboardFormatName(kNavigatorFormat), kPastePlain);
}

void ScriptEditor::DoEditFountain(const ScriptRange& range, const wxString& fountain, bool select_result)
{
    if (!range.IsValid())
        return;
    m_processor->Submit(new EditFountainCommand(&m_script, range, fountain, select_result));
}
