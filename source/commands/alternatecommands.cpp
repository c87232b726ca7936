#include "commands/alternatecommands.h"

#include "commands/paragraphranges.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "model/collaborationservices.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/intl.h>

#include <utility>

namespace {

// Renumbers from the paragraph and lays its page out again.
void ReorderParagraph(Screenplay& s, Paragraph* p)
{
    if (s.paginator == nullptr)
        return;
    const auto page = static_cast<int32_t>(s.paginator->GetPageOfPosition(ScriptPosition(p, 0), 1));
    s.ReorderAfterCut(p, page, page);
}

// No selection, caret at the end of the paragraph.
void CaretToEnd(EditState& edit, Paragraph* p)
{
    edit.ClearSelection();
    edit.SetCaret(ScriptPosition(p, p->GetLength()));
}

bool SameRuns(const TextLeaves& a, const TextLeaves& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (size_t i = 0; i < a.GetCount(); ++i) {
        if (a[i].text != b[i].text || a[i].format != b[i].format || a[i].image_name != b[i].image_name ||
            a[i].scale != b[i].scale)
            return false;
    }
    return true;
}

void TrimFront(Paragraph& p)
{
    while (p.GetText().StartsWith(wxS(" ")))
        p.CutLeaves(0, 1);
}

void TrimBack(Paragraph& p)
{
    while (p.GetText().EndsWith(wxS(" "))) {
        const int32_t length = p.GetLength();
        p.CutLeaves(length - 1, length);
    }
}

}  // namespace

// ---- AltSwitcherCommand

AltSwitcherCommand::AltSwitcherCommand(Screenplay* screenplay, const wxString& name, Paragraph* paragraph)
    : ScriptCommand(screenplay, name), m_paragraph(paragraph)
{
}

void AltSwitcherCommand::SwitchToAlt(int32_t n)
{
    if (ScriptEditor* editor = ScriptEditor::Of(*m_screenplay))
        editor->EndTyping(false, false);
    Paragraph* p = m_paragraph;
    const int32_t shown = p->Nested().current_alt;
    if (n == shown || n < 0)
        return;
    const size_t position = static_cast<size_t>(n > shown ? n - 1 : n);
    if (position >= p->Nested().alts.size())
        return;
    m_switched_position = position;
    m_previous_alt = shown;

    Paragraph* holder = p->Nested().alts[position];
    p->EditNested().alts.erase(p->Nested().alts.begin() + static_cast<ptrdiff_t>(position));
    holder->SwapLeaves(*p);
    if (!IsUndoing()) {
        m_unmarked_runs = p->GetLeaves();
        m_screenplay->MarkRangeRevised(WholeParagraph(p), m_screenplay->revision, false);
        m_marked_runs = p->GetLeaves();
        m_marked = true;
    } else if (m_marked) {
        if (SameRuns(holder->GetLeaves(), m_marked_runs))
            holder->SetLeaves(m_unmarked_runs);
        m_marked = false;
    }
    const size_t back = position < static_cast<size_t>(shown) ? static_cast<size_t>(shown) - 1
                                                              : static_cast<size_t>(shown);
    p->EditNested().alts.insert(p->EditNested().alts.begin() + static_cast<ptrdiff_t>(back), holder);
    p->EditNested().current_alt = n;

    CaretToEnd(m_screenplay->edit, p);
    ReorderParagraph(*m_screenplay, p);
    m_screenplay->changes.Publish(ScriptChange::TextOf(p));
    m_switched = true;
}

void AltSwitcherCommand::SwitchBack()
{
    if (!m_switched)
        return;
    SwitchToAlt(m_previous_alt);
    m_switched = false;
}

void AltSwitcherCommand::AfterDo()
{
    Collaboration().SendPara(m_paragraph);
    UpdateTouched(ParagraphStart(m_paragraph));
}

// ---- AddAltCommand

AddAltCommand::AddAltCommand(Screenplay* screenplay, Paragraph* paragraph)
    : AltSwitcherCommand(screenplay, _("Add Alt"), paragraph),
      m_holder(std::make_unique<Paragraph>(screenplay))
{
    m_holder->SetLeaves(paragraph->GetLeaves());
}

AddAltCommand::~AddAltCommand() = default;

bool AddAltCommand::DoChange()
{
    m_paragraph->EditNested().alts.push_back(m_holder.release());
    SwitchToAlt(static_cast<int32_t>(m_paragraph->Nested().alts.size()));
    // Typing replaces the copied text.
    m_screenplay->edit.SetSelection(WholeParagraph(m_paragraph));
    return true;
}

bool AddAltCommand::UndoChange()
{
    SwitchBack();
    // The last holder is this command's, with the text it was last given.
    if (!m_paragraph->Nested().alts.empty()) {
        m_holder.reset(m_paragraph->Nested().alts.back());
        m_paragraph->EditNested().alts.pop_back();
    }
    m_screenplay->changes.Publish(ScriptChange::TextOf(m_paragraph));
    return true;
}

// ---- DeleteAltCommand

DeleteAltCommand::DeleteAltCommand(Screenplay* screenplay, Paragraph* paragraph)
    : AltSwitcherCommand(screenplay, _("Delete Alt"), paragraph)
{
}

DeleteAltCommand::~DeleteAltCommand() = default;

ScriptCommand::Bracket DeleteAltCommand::DoBracket()
{
    if (m_paragraph->Nested().alts.empty())
        return {kCheckOnly, kNoCheck};
    return {};
}

bool DeleteAltCommand::DoChange()
{
    std::vector<Paragraph*>& alts = m_paragraph->EditNested().alts;
    if (alts.empty())
        return false;
    const int32_t deleted = m_paragraph->Nested().current_alt;
    m_deleted_number = deleted;
    const bool below = static_cast<size_t>(deleted) < alts.size();
    SwitchToAlt(below ? deleted + 1 : deleted - 1);
    // The deleted number's holder: before the shown one after a switch up,
    // after it after a switch down.
    m_removed_position = static_cast<size_t>(below ? deleted : deleted - 1);
    m_removed.reset(alts[m_removed_position]);
    alts.erase(alts.begin() + static_cast<ptrdiff_t>(m_removed_position));
    if (m_paragraph->Nested().current_alt > deleted)
        --m_paragraph->EditNested().current_alt;
    if (alts.empty() && m_viewer != nullptr)
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::AlternatesRemoved));
    m_screenplay->changes.Publish(ScriptChange::TextOf(m_paragraph));
    return true;
}

bool DeleteAltCommand::UndoChange()
{
    if (m_paragraph->Nested().current_alt >= m_deleted_number)
        ++m_paragraph->EditNested().current_alt;
    std::vector<Paragraph*>& alts = m_paragraph->EditNested().alts;
    alts.insert(alts.begin() + static_cast<ptrdiff_t>(m_removed_position), m_removed.release());
    if (m_switched) {
        SwitchToAlt(m_deleted_number);
        m_switched = false;
    }
    m_screenplay->changes.Publish(ScriptChange::TextOf(m_paragraph));
    return true;
}

// ---- NextPrevAltCommand

NextPrevAltCommand::NextPrevAltCommand(Screenplay* screenplay, Paragraph* paragraph, bool next)
    : AltSwitcherCommand(screenplay, next ? _("Next Alt") : _("Previous Alt"), paragraph), m_next(next)
{
}

bool NextPrevAltCommand::DoChange()
{
    const auto count = static_cast<int32_t>(m_paragraph->Nested().alts.size());
    const int32_t shown = m_paragraph->Nested().current_alt;
    int32_t n = 0;
    if (m_next)
        n = shown + 1 > count ? 0 : shown + 1;
    else
        n = shown == 0 ? count : shown - 1;
    if (n < 0 || n > count)
        return false;
    m_switched = false;
    SwitchToAlt(n);
    return true;
}

bool NextPrevAltCommand::UndoChange()
{
    SwitchBack();
    return true;
}

// ---- AltsSpareCommand, ShowAltsCommand, SeparateAltsCommand

AltsSpareCommand::AltsSpareCommand(Screenplay* screenplay, const wxString& name, Paragraph* paragraph)
    : ScriptCommand(screenplay, name), m_paragraph(paragraph), m_spare(std::make_unique<Paragraph>(screenplay))
{
}

AltsSpareCommand::~AltsSpareCommand() = default;

void AltsSpareCommand::Finish(bool caret_to_end)
{
    if (caret_to_end)
        CaretToEnd(m_screenplay->edit, m_paragraph);
    ReorderParagraph(*m_screenplay, m_paragraph);
}

void AltsSpareCommand::AfterDo()
{
    Collaboration().SendPara(m_paragraph);
    UpdateTouched(ParagraphStart(m_paragraph));
}

ShowAltsCommand::ShowAltsCommand(Screenplay* screenplay, Paragraph* paragraph)
    : AltsSpareCommand(screenplay, _("Show Alts"), paragraph)
{
}

bool ShowAltsCommand::DoChange()
{
    Paragraph* p = m_paragraph;
    *m_spare = *p;
    TextLeaves joined;
    bool first = true;
    auto append = [&](const TextLeaves& runs) {
        if (!first)
            joined.Add(TextLeaf(wxS(" // "), ScriptStyle()));
        for (size_t i = 0; i < runs.GetCount(); ++i)
            joined.Add(runs[i]);
        first = false;
    };
    const size_t count = p->Nested().alts.size();
    for (size_t i = 0; i <= count; ++i) {
        if (i == static_cast<size_t>(p->Nested().current_alt))
            append(p->GetLeaves());
        if (i < count)
            append(p->Nested().alts[i]->GetLeaves());
    }
    m_spare->SwapLeaves(*p);
    p->SetLeaves(std::move(joined));
    m_spare->EditNested().alts = std::move(p->EditNested().alts);
    p->EditNested().alts.clear();
    m_spare->EditNested().current_alt = p->Nested().current_alt;
    p->EditNested().current_alt = 0;
    m_spare->ReplaceMarks(p->Extras().marks);
    p->SetMarks({});
    Finish(true);
    return true;
}

bool ShowAltsCommand::UndoChange()
{
    Paragraph* p = m_paragraph;
    p->SetLeaves(m_spare->GetLeaves());
    p->EditNested().alts = std::move(m_spare->EditNested().alts);
    m_spare->EditNested().alts.clear();
    p->EditNested().current_alt = m_spare->Nested().current_alt;
    p->ReplaceMarks(m_spare->Extras().marks);
    Finish(true);
    return true;
}

SeparateAltsCommand::SeparateAltsCommand(Screenplay* screenplay, Paragraph* paragraph)
    : AltsSpareCommand(screenplay, _("Separate Alts"), paragraph)
{
}

bool SeparateAltsCommand::DoChange()
{
    Paragraph* p = m_paragraph;
    // The copy drops the alternates an earlier Undo left in the spare.
    *m_spare = *p;
    for (int found = m_spare->GetText().Find(wxS("//")); found != wxNOT_FOUND;
         found = m_spare->GetText().Find(wxS("//"))) {
        auto* holder = new Paragraph(m_screenplay);
        holder->SetLeaves(m_spare->CutLeaves(0, found));
        m_spare->CutLeaves(0, 2);
        TrimFront(*holder);
        TrimBack(*holder);
        holder->MergeLeaves();
        m_spare->EditNested().alts.push_back(holder);
    }
    TrimFront(*m_spare);
    m_spare->MergeLeaves();
    m_spare->SwapLeaves(*p);
    m_spare->ReplaceMarks(p->Extras().marks);
    p->SetMarks({});
    p->EditNested().alts = std::move(m_spare->EditNested().alts);
    m_spare->EditNested().alts.clear();
    p->EditNested().current_alt = static_cast<int32_t>(p->Nested().alts.size());
    // The caret and the selection stay where they are, but a caret past the
    // shortened text would name no character of it.
    if (m_viewer != nullptr) {
        const ScriptPosition caret = m_screenplay->edit.caret;
        if (caret.paragraph == p && caret.offset > p->GetLength())
            m_screenplay->edit.SetCaret(ScriptPosition(p, p->GetLength()));
    }
    Finish(false);
    return true;
}

bool SeparateAltsCommand::UndoChange()
{
    Paragraph* p = m_paragraph;
    p->SetLeaves(m_spare->GetLeaves());
    m_spare->ClearText();
    p->ReplaceMarks(m_spare->Extras().marks);
    m_spare->EditNested().alts = std::move(p->EditNested().alts);
    p->EditNested().alts.clear();
    p->EditNested().current_alt = 0;
    Finish(true);
    return true;
}

// ---- EditAltsCommand

EditAltsCommand::EditAltsCommand(Screenplay* screenplay, Paragraph* paragraph, std::vector<Paragraph*> alts,
                                 int32_t current_alt)
    : ScriptCommand(screenplay, _("Edit Alts")), m_paragraph(paragraph), m_alts(std::move(alts)),
      m_current_alt(current_alt)
{
}

EditAltsCommand::~EditAltsCommand()
{
    for (Paragraph* holder : m_alts)
        delete holder;
}

bool EditAltsCommand::SwapAlts()
{
    std::swap(m_paragraph->EditNested().alts, m_alts);
    std::swap(m_paragraph->EditNested().current_alt, m_current_alt);
    if (m_viewer != nullptr) {
        if (m_paragraph->Nested().alts.empty())
            m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::AlternatesRemoved));
        m_screenplay->changes.Publish(ScriptChange::TextOf(m_paragraph));
    }
    Collaboration().SendPara(m_paragraph);
    UpdateTouched(ParagraphStart(m_paragraph));
    return true;
}

// ---- Builders

bool ScriptEditor::DoAddAlt(Paragraph* paragraph)
{
    if (paragraph == nullptr)
        return false;
    return m_processor->Submit(new AddAltCommand(&m_script, paragraph));
}

bool ScriptEditor::DoDeleteAlt(Paragraph* paragraph)
{
    if (paragraph == nullptr)
        return false;
    return m_processor->Submit(new DeleteAltCommand(&m_script, paragraph));
}

bool ScriptEditor::DoNextPrevAlt(Paragraph* paragraph, bool next)
{
    if (paragraph == nullptr)
        return false;
    return m_processor->Submit(new NextPrevAltCommand(&m_script, paragraph, next));
}

bool ScriptEditor::DoShowAlts(Paragraph* paragraph)
{
    if (paragraph == nullptr)
        return false;
    return m_processor->Submit(new ShowAltsCommand(&m_script, paragraph));
}

bool ScriptEditor::DoSeparateAlts(Paragraph* paragraph)
{
    // Separating again would drop the alternates the paragraph has.
    if (paragraph == nullptr || !paragraph->Nested().alts.empty())
        return false;
    return m_processor->Submit(new SeparateAltsCommand(&m_script, paragraph));
}

bool ScriptEditor::DoEditAlts(Paragraph* paragraph, std::vector<Paragraph*> alts, int32_t current_alt)
{
    if (paragraph == nullptr || current_alt < 0 || static_cast<size_t>(current_alt) > alts.size()) {
        for (Paragraph* holder : alts)
            delete holder;
        return false;
    }
    return m_processor->Submit(new EditAltsCommand(&m_script, paragraph, std::move(alts), current_alt));
}
