#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/numberlabel.h"
#include "foundation/textutil.h"
#include "model/additionallayout.h"
#include "model/builtintypes.h"
#include "model/charformat.h"
#include "model/layoutgrid.h"
#include "model/numbering.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptlayout.h"
#include "model/viewerservices.h"
#include "model/viewmode.h"
#include "prefs/prefs.h"

#include <wx/dc.h>

#include <algorithm>
#include <memory>
#include <array>
#include <optional>
#include <vector>

class AdditionalLayoutMemo {
public:
    // The last cell formats asked for their built-in elements, as what
    // decides them, and the answers: pages alternate between a few elements.
    struct TypesEntry {
        const Screenplay* owner = nullptr;
        uint8_t builtin = 0;
        int32_t index = 0;
        StyleText base;
        uint32_t types = 0;
    };
    std::array<TypesEntry, 8> types;
    size_t types_count = 0;
    size_t types_next = 0;
    size_t types_last = 0;  // the entry that answered last
    // The fonts and numbering indexes of the element styles that paragraphs
    // follow.
    struct ElementEntry {
        const ScriptStyle* style = nullptr;
        wxFont font;
        int32_t numbering_index = 0;
    };
    std::array<ElementEntry, 8> elements;
    size_t elements_next = 0;
    // Per style index: some style restarts its numbering after it.
    std::vector<uint8_t> restarts_after;
    bool restarts_known = false;
    // The running element labels of a page and those it started with.
    wxArrayString labels;
    wxArrayString start_labels;
    // The CONTINUED cells as prepared, with the continuation text (and, at
    // the top, the count shown) they were made for.
    struct ContinuedCell {
        wxString text;
        uint32_t count = 0;
        std::optional<LayoutCell> cell;
    };
    ContinuedCell bottom;
    ContinuedCell top;
    // Their style and font.
    std::optional<ScriptStyle> continued_style;
    wxFont continued_font;
};

void AdditionalLayoutMemoDeleter::operator()(AdditionalLayoutMemo* memo) const
{
    delete memo;
}

AdditionalLayoutMemoPtr MakeAdditionalLayoutMemo()
{
    return AdditionalLayoutMemoPtr(new AdditionalLayoutMemo);
}

namespace {

// Whether the cue already carries a continuation suffix.
bool HasContinuedSuffix(const wxString& text, const wxString& cont_text)
{
    return EndsWithNoCase(text, cont_text) || EndsWithNoCase(text, wxS("(CONT'D)")) ||
           EndsWithNoCase(text, wxString::FromUTF8("(CONT\xE2\x80\x99" "D)"));
}

// Whether two paragraphs hold the same text, any case. Texts of one run
// (nearly every cue) are compared where they are, without a copy.
bool SameTextNoCase(const Paragraph& a, const Paragraph& b)
{
    if (a.GetLength() != b.GetLength())
        return false;
    return CompareText(a.GetText(), b.GetText(), false) == 0;
}

bool IsExtra(const LayoutCell& cell)
{
    return cell.text_cell == 0;
}

// Text cells, and the placeholders of left-out locked numbers that a
// first pass turned into extra cells.
bool TakesPart(const LayoutCell& cell)
{
    return cell.text_cell != 0 || !cell.OmittedLabel().empty();
}

bool InDocument(const Paragraph* p)
{
    return p != nullptr && p->IsInDocument();
}

// Whether p is in the document, knowing that known (when set) is: its
// neighbours in the chain are too, so that a page's paragraphs need not
// each walk the chain back to its start.
// A page's start paragraph is known to be in the document: its layout
// reached it along the chain (the paginator starts each page where the
// page before it ended).
bool InDocumentNear(const Paragraph* p, const Paragraph* known)
{
    if (p != nullptr && known != nullptr && (p == known || p == known->GetNext() || p == known->GetPrevious()))
        return true;
    return InDocument(p);
}

class AdditionalPass {
public:
    AdditionalPass(Screenplay& script, wxDC& dc, PageInfo& page)
        : s(script), m_dc(dc), m_page(page), m_cells(page.layout), m_grid(GetGridMetrics(script)),
          m_own_style(nullptr, 0), m_memo(RunMemo(script)), m_labels(m_memo.labels),
          m_start_labels(m_memo.start_labels)
    {
    }
    bool Run();

private:
    Screenplay& s;
    wxDC& m_dc;
    PageInfo& m_page;
    LayoutArray& m_cells;
    GridMetrics m_grid;
    const PageInfo* m_previous = nullptr;
    Paragraph* m_para = nullptr;
    // The page's label as its paragraphs hold it: one text for them all.
    StyleText m_page_label;
    // The element style the current paragraph follows (a style of the
    // screenplay), or the cell's own format kept here.
    ScriptStyle m_own_style;
    const ScriptStyle* m_style = &m_own_style;
    wxFont m_font;
    wxFont m_mark_font;
    uint32_t m_line_revision = 0;
    bool m_last_line = false;
    // The run's memo, or this page's own outside a run.
    std::optional<AdditionalLayoutMemo> m_own_memo;
    AdditionalLayoutMemo& m_memo;
    wxArrayString& m_labels;
    wxArrayString& m_start_labels;
    bool m_changed = false;
    int m_trailing = 0;
    int32_t m_continuation = 0;
    // The numbering index of m_style, found when m_style is set.
    int32_t m_numbering_index = 0;
    using ElementEntry = AdditionalLayoutMemo::ElementEntry;

    AdditionalLayoutMemo& RunMemo(const Screenplay& script)
    {
        AdditionalLayoutMemo* memo = script.paginator != nullptr ? script.paginator->GetRunMemo() : nullptr;
        return memo != nullptr ? *memo : m_own_memo.emplace();
    }
    int Count() const { return static_cast<int>(m_cells.GetCount()); }
    bool IsContinuous() const
    {
        return ShowsPagesContinuously(s.viewer);
    }
    void Insert(const LayoutCell& cell, int index)
    {
        m_cells.Insert(cell, static_cast<size_t>(index));
        s.layout.AdjustCellRange(&m_page, index, 1);
    }
    void Remove(int index)
    {
        m_cells.RemoveAt(static_cast<size_t>(index));
        s.layout.AdjustCellRange(&m_page, index, -1);
    }
    uint32_t CellTypes(const ScriptStyle& format);
    // The font and numbering index of a style of the screenplay (never
    // m_own_style).
    const ElementEntry& Element(const ScriptStyle* style);
    void TakePreviousState();
    void RemoveExtraCells();
    void LinePass();
    void VisitTextCell(int& i);
    void EnterParagraph(const LayoutCell& cell);
    void CharacterCue(int i);
    void RepeatedCue(int& i);
    void More(int i);
    void Parentheses(int& i);
    void NumberingStep(int& i);
    void RevisionMark(int& i);
    void CleanPageRevisions();
    bool Continued();
    ScriptStyle ContinuationStyle() const;
    LayoutCell& ContinuedCell(bool top, uint32_t count);
};

bool AdditionalPass::Run()
{
    const int at_entry = Count();
    if (AppLogWants(kLogLayout)) {
        AppLog(wxString::Format("AdditionalLayout(): page %u", m_page.pagenumber));
        AppLog(wxString::Format("layout.GetCount() = %u", static_cast<unsigned>(at_entry)));
    }
    TakePreviousState();
    s.paginator->dual_cursor = LayoutCursor();
    RemoveExtraCells();
    for (int j = Count() - 1; j >= 0 && IsExtra(m_cells[static_cast<size_t>(j)]); --j)
        ++m_trailing;
    if (!s.styles.empty())
        m_mark_font = s.layout.font_table.GetFont(*s.styles[kNormalText]);
    LinePass();
    if (s.show_revisions == kShowRevisionsPage)
        CleanPageRevisions();
    const bool printing = s.viewer != nullptr && s.viewer->IsPrinting();
    if (!m_page.relaid && s.IsShowingScript() && (!IsContinuous() || printing) && s.scenes_continue) {
        if (!Continued())
            return false;
    }
    if (Count() > 0 && m_page.last_cell >= Count())
        m_page.last_cell = Count() - 1;
    return m_changed || Count() != at_entry;
}

void AdditionalPass::TakePreviousState()
{
    const size_t n = s.styles.size();
    m_page.scene_heading = nullptr;
    m_page.cue_paragraph = nullptr;
    m_page.scene_continuation = 0;
    m_page.element_numbers.ClearLabels(n);
    m_page.revision = 0;
    const size_t table = s.paginator != nullptr ? s.paginator->GetPages().GetCount() : 0;
    if (m_page.pagenumber > 1 && m_page.pagenumber <= table + 1) {
        m_previous = &s.paginator->GetPages().Item(m_page.pagenumber - 2);
        m_page.scene_heading = m_previous->scene_heading;
        m_page.cue_paragraph = m_previous->cue_paragraph;
        for (size_t k = 0; k < n && k < m_previous->element_numbers.size(); ++k)
            m_page.element_numbers.SetLabel(k, m_previous->element_numbers.Label(k));
        m_page.scene_continuation = m_previous->scene_continuation + 1;
        if (n > 1 && m_page.element_numbers.Number(1) == 0 && m_previous->element_numbers.size() > 1)
            m_page.element_numbers.SetNumber(1, m_previous->element_numbers.Number(1));
        m_page.cue_text.clear();
    }
    m_continuation = m_previous != nullptr ? m_previous->scene_continuation + 1 : 0;
    ClearLabels(m_labels, n);
    ClearLabels(m_start_labels, n);
    if (!m_memo.restarts_known) {
        m_memo.restarts_after.assign(n, 0);
        for (size_t k = 0; k < n; ++k) {
            const uint32_t after = s.styles[k]->number_reset_after;
            if (after > 0 && after < n)
                m_memo.restarts_after[after] = 1;
        }
        m_memo.restarts_known = true;
    }
    for (size_t k = 0; k < n; ++k) {
        if (s.styles[k]->use_base_numbering)
            continue;
        if (m_previous != nullptr && k < m_previous->element_numbers.size())
            m_labels[k] = m_previous->element_numbers.Label(k);
        m_start_labels[k] = m_labels[k];
    }
}

void AdditionalPass::RemoveExtraCells()
{
    for (int i = Count() - 1; i >= 0; --i) {
        const LayoutCell& cell = m_cells[static_cast<size_t>(i)];
        if (!IsExtra(cell) || !cell.OmittedLabel().empty())
            continue;
        if (m_page.relaid && cell.line_number == 0)
            continue;
        m_cells.RemoveAt(static_cast<size_t>(i));
        if (i < m_page.first_cell)
            --m_page.first_cell;
        if (i <= m_page.last_cell)
            --m_page.last_cell;
    }
}

void AdditionalPass::LinePass()
{
    for (int i = 0; i < Count(); ++i) {
        if (TakesPart(m_cells[static_cast<size_t>(i)]))
            VisitTextCell(i);
    }
}

// The built-in elements of a cell's format. A format's elements follow
// from its owner, its own element number and its base name alone, which no
// pagination run changes, and the cells of a paragraph mostly share them:
// the answers are kept for the run.
uint32_t AdditionalPass::CellTypes(const ScriptStyle& format)
{
    const auto matches = [&format](const AdditionalLayoutMemo::TypesEntry& entry) {
        return entry.owner == format.owner && entry.builtin == format.builtin &&
               entry.index == format.builtin_index && entry.base == format.basestyle;
    };
    // Mostly the format of the cell before: that answer is tried first.
    if (m_memo.types_last < m_memo.types_count && matches(m_memo.types[m_memo.types_last]))
        return m_memo.types[m_memo.types_last].types;
    for (size_t k = 0; k < m_memo.types_count; ++k) {
        if (matches(m_memo.types[k])) {
            m_memo.types_last = k;
            return m_memo.types[k].types;
        }
    }
    m_memo.types_last = m_memo.types_next;
    AdditionalLayoutMemo::TypesEntry& entry = m_memo.types[m_memo.types_next];
    const size_t size = m_memo.types.size();
    m_memo.types_next = (m_memo.types_next + 1) % size;
    m_memo.types_count = std::max(m_memo.types_count, m_memo.types_next == 0 ? size : m_memo.types_next);
    entry.owner = format.owner;
    entry.builtin = format.builtin;
    entry.index = format.builtin_index;
    entry.base = format.basestyle;
    entry.types = GetBuiltinTypes(format);
    return entry.types;
}

const AdditionalPass::ElementEntry& AdditionalPass::Element(const ScriptStyle* style)
{
    for (const ElementEntry& entry : m_memo.elements) {
        if (entry.style == style)
            return entry;
    }
    ElementEntry& entry = m_memo.elements[m_memo.elements_next];
    m_memo.elements_next = (m_memo.elements_next + 1) % m_memo.elements.size();
    entry.style = style;
    entry.font = s.layout.font_table.GetFont(*style);
    entry.numbering_index = s.GetNumberingIndex(style);
    return entry;
}

void AdditionalPass::VisitTextCell(int& i)
{
    LayoutCell& cell = m_cells[static_cast<size_t>(i)];
    // The element tests below walk one base chain: walked once.
    const uint32_t types = CellTypes(cell.format);
    const auto is_type = [types](int32_t index) { return (types >> index & 1u) != 0; };
    if (is_type(kSceneHeading)) {
        m_page.cue_paragraph = nullptr;
        m_page.scene_heading = cell.range_start.paragraph;
    }
    s.paginator->dual_cursor.flag = cell.dual_column == 1 || cell.dual_column == 2 ? cell.dual_column : 0;
    m_last_line = cell.last_line != 0;
    for (const uint32_t level : {cell.format->revision, cell.revision}) {
        if (level == 0)
            continue;
        s.has_revisions = true;
        if (level > m_line_revision && s.layout.IsRevisionVisible(level, 0))
            m_line_revision = level;
    }
    EnterParagraph(cell);
    if (is_type(kCharacter)) {
        CharacterCue(i);
    } else if (is_type(kDialogue)) {
        if (i == 0 && !IsContinuous())
            RepeatedCue(i);
        More(i);
    } else if (is_type(kParenthetical)) {
        Parentheses(i);
    } else if (is_type(kSceneHeading)) {
        m_page.scene_continuation = 0;
    }
    NumberingStep(i);
    const int last = Count() - 1;
    if (m_line_revision > 0) {
        const LayoutCell& here = m_cells[static_cast<size_t>(i)];
        if (i == last || m_cells[static_cast<size_t>(i) + 1].line_number != here.line_number ||
            IsExtra(m_cells[static_cast<size_t>(i) + 1]))
            RevisionMark(i);
    }
}

void AdditionalPass::EnterParagraph(const LayoutCell& cell)
{
    Paragraph* p = cell.range_start.paragraph;
    if (p != nullptr && p == m_para)
        return;
    if (!InDocumentNear(p, m_para != nullptr ? m_para : m_page.start.paragraph)) {
        m_own_style = cell.format;
        m_style = &m_own_style;
        m_para = nullptr;
    } else {
        m_para = p;
        p->page = static_cast<int32_t>(m_page.pagenumber);
        if (p->page_label != m_page.label) {
            if (m_page_label != m_page.label)
                m_page_label = m_page.label;
            p->page_label = m_page_label;
        }
        m_style = p->style->GetBaseStyle();
    }
    if (m_style == &m_own_style) {
        m_font = s.layout.font_table.GetFont(*m_style);
        m_numbering_index = s.GetNumberingIndex(m_style);
    } else {
        const ElementEntry& element = Element(m_style);
        m_font = element.font;
        m_numbering_index = element.numbering_index;
    }
}

void AdditionalPass::CharacterCue(int i)
{
    const LayoutCell& cell = m_cells[static_cast<size_t>(i)];
    const Paragraph* earlier = m_page.cue_paragraph;
    if (s.dialogue_continues && m_para != nullptr && cell.last_line != 0 && earlier != nullptr &&
        earlier != m_para && m_para->dual_column == 0 && m_para->GetLength() > 0 &&
        SameTextNoCase(*earlier, *m_para) && !HasContinuedSuffix(m_para->GetText(), s.cont_text))
        s.layout.AddContinuedCell(m_dc, m_style, m_font, &m_page, i);
    if (cell.last_line != 0) {
        m_page.cue_paragraph = cell.range_start.paragraph;
        if (m_page.cue_paragraph == nullptr && m_previous != nullptr)
            m_page.cue_paragraph = m_previous->cue_paragraph;
    }
}

void AdditionalPass::RepeatedCue(int& i)
{
    const Paragraph* cue = m_page.cue_paragraph;
    if (m_page.pagenumber < 2 || cue == nullptr || !s.dialogue_pagebreaks)
        return;
    const wxString text = cue->GetText();
    if (text.empty())
        return;
    ScriptStyle effective(nullptr, 0);
    cue->style->Merge(effective, *cue->style->GetBaseStyle());
    ScriptStyle style(nullptr, 0);
    cue->GetLeaf(cue->GetLeafCount() - 1)->format->Merge(style, effective);
    const wxFont font = s.layout.font_table.GetFont(style);
    m_font = font;
    m_page.cue_text = text;
    LayoutCell cell;
    wxString shown = TrimText(text, true);
    if (((style.effects | style.effects_set) & kEffectAllCaps) != 0)
        MakeUpperCase(shown);
    SetCellText(cell, shown);
    int space = 0;
    int h = 0;
    s.layout.GetTextExtent(m_dc, wxS(" "), &space, &h, nullptr, nullptr, font.IsOk() ? &font : nullptr);
    s.layout.PrepareExtraCell(m_dc, cell, style, font);
    if (cell.fixed_pitch != 0)
        h = m_grid.LineHeight(s.normal_linesperinch);
    if (s.styles[kDialogue]->linespacing > 1.0)
        h = static_cast<int>(h * s.styles[kDialogue]->linespacing);
    cell.char_width = space;
    s.layout.AlignExtraCell(&cell, &style);
    cell.y = m_cells[0].y - h;
    if (s.layout.GetColumnWidth(style) < cell.width) {
        if (font.IsOk())
            m_dc.SetFont(font);
        SetCellText(cell, EllipsizeToWidth(m_dc, shown, s.layout.GetColumnWidth(style)));
        s.layout.GetTextExtent(m_dc, GetCellText(cell), &cell.width, nullptr, nullptr, nullptr,
                               font.IsOk() ? &font : nullptr);
    }
    // A page laid out again in place keeps the cue it showed.
    for (int j = 0; m_page.relaid && j < Count(); ++j) {
        const LayoutCell& kept = m_cells[static_cast<size_t>(j)];
        if (IsExtra(kept) && kept.line_number == 0 && GetCellText(kept) == GetCellText(cell))
            return;
    }
    Insert(cell, i + 1);
    if (!HasContinuedSuffix(text, s.cont_text))
        s.layout.AddContinuedCell(m_dc, &style, font, &m_page, i + 1);
}

void AdditionalPass::More(int i)
{
    if (i != Count() - m_trailing - 1 || m_para == nullptr)
        return;
    const ScriptPosition& end = m_page.end;
    bool goes_on = end.paragraph != nullptr &&
                   (end.paragraph->index < m_para->index ||
                    (end.paragraph == m_para && end.offset + 1 < m_para->GetLength()));
    const Paragraph* next = m_para->GetNext();
    if (!goes_on && next != nullptr)
        goes_on = next->style->IsBuiltinType(kDialogue) || next->style->IsBuiltinType(kParenthetical);
    if (!goes_on || IsContinuous() || s.more_text.empty() || !s.dialogue_pagebreaks)
        return;
    ScriptStyle style(nullptr, 0);
    m_para->style->Merge(style, *m_para->style->GetBaseStyle());
    style.leftindent = s.styles[kCharacter]->leftindent;
    style.rightindent = s.styles[kCharacter]->rightindent;
    const LayoutCell& last = m_cells[static_cast<size_t>(i)];
    LayoutCell cell;
    SetCellText(cell, s.more_text);
    s.layout.PrepareExtraCell(m_dc, cell, style, m_font);
    s.layout.AlignExtraCell(&cell, &style);
    int h = last.line_height;
    if (s.styles[kDialogue]->linespacing > 1.0)
        h = static_cast<int>(h * s.styles[kDialogue]->linespacing);
    cell.y = last.y + h;
    cell.line_number = last.line_number + 1;
    Insert(cell, i + 1);
}

void AdditionalPass::Parentheses(int& i)
{
    const int start = i;
    LayoutCell& cell = m_cells[static_cast<size_t>(i)];
    const bool previous = i > 0 && m_cells[static_cast<size_t>(i) - 1].format->IsBuiltinType(kParenthetical);
    const bool next = i < Count() - 1 && m_cells[static_cast<size_t>(i) + 1].format->IsBuiltinType(kParenthetical);
    const bool open = previous && !GetCellChars(m_cells[static_cast<size_t>(i) - 1]).EndsWith(')');
    const bool matches = s.parenthetical_indent_shared;
    int home = m_grid.X(s.margin_left + cell.format->leftindent);
    if (cell.dual_column != 0)
        home = s.layout.AdjustDualDialogueX(home, cell.format);
    const bool moved = cell.x != home;
    int inserted = 0;
    if (cell.first_line != 0 && !open) {
        const CellChars text = GetCellChars(cell);
        if (text.empty() || text[0] != '(') {
            LayoutCell mark;
            SetCellText(mark, wxS("("));
            s.layout.PrepareExtraCell(m_dc, mark, *m_style, m_font);
            mark.x = cell.x - mark.width;
            if (matches && !moved) {
                mark.x = cell.x;
                for (int j = i; j < Count() && m_cells[static_cast<size_t>(j)].range_start.paragraph == m_para; ++j)
                    m_cells[static_cast<size_t>(j)].x += mark.width;
            }
            mark.y = cell.y;
            mark.descent = cell.descent;
            mark.external_leading = cell.external_leading;
            mark.line_number = cell.line_number;
            Insert(mark, i + 1);
            ++inserted;
        } else if (!matches && !moved) {
            int w = 0;
            s.layout.GetTextExtent(m_dc, wxS("("), &w, nullptr, nullptr, nullptr,
                                   m_font.IsOk() ? &m_font : nullptr);
            const int32_t line = cell.line_number;
            for (int j = i; j < Count() && m_cells[static_cast<size_t>(j)].line_number == line; ++j)
                m_cells[static_cast<size_t>(j)].x -= w;
            m_changed = true;
        }
    }
    const LayoutCell& line = m_cells[static_cast<size_t>(i)];
    const CellChars line_text = GetCellChars(line);
    if (line.last_line != 0 && !next && !line_text.EndsWith(')')) {
        LayoutCell mark;
        SetCellText(mark, wxS(")"));
        s.layout.PrepareExtraCell(m_dc, mark, *m_style, m_font);
        mark.x = line.x + (line_text.empty() ? 0 : line.width);
        mark.y = line.y;
        mark.descent = line.descent;
        mark.external_leading = line.external_leading;
        mark.line_number = line.line_number;
        Insert(mark, i + 1 + inserted);
        ++inserted;
    }
    if (start == 0 && !IsContinuous()) {
        int at = i + inserted;
        RepeatedCue(at);
        More(i);
    }
}

void AdditionalPass::RevisionMark(int& i)
{
    const uint32_t level = m_line_revision;
    const LayoutCell& here = m_cells[static_cast<size_t>(i)];
    const uint32_t own = std::max(here.revision, here.format->revision);
    const int32_t line = here.line_number;
    bool stays = false;
    for (int j = i - 1; j >= 0; --j) {
        const LayoutCell& mark = m_cells[static_cast<size_t>(j)];
        if (!IsExtra(mark) || mark.line_number != line || GetCellChars(mark).empty() ||
            GetCellText(mark) != s.layout.GetRevisionMark(mark.format->revision))
            continue;
        if (own <= std::max(mark.revision, mark.format->revision)) {
            stays = true;
            break;
        }
        Remove(j);
        --i;
    }
    if (!stays) {
        int j = i;
        while (j > 0 && IsExtra(m_cells[static_cast<size_t>(j)]))
            --j;
        const LayoutCell& anchor = m_cells[static_cast<size_t>(j)];
        ScriptStyle style = *s.styles[kNormalText];
        style.SetRevision(level);
        LayoutCell mark;
        SetCellText(mark, s.layout.GetRevisionMark(level));
        s.layout.PrepareExtraCell(m_dc, mark, style, m_mark_font);
        int x = m_grid.X(s.page_width - s.margin_right);
        if (m_grid.X(s.page_width) - x >= m_grid.ppi_x / 2)
            x = m_grid.X(s.page_width) - m_grid.ppi_x / 2;
        mark.x = x;
        mark.y = anchor.y;
        mark.descent = anchor.descent;
        mark.external_leading = anchor.external_leading;
        mark.line_number = anchor.line_number;
        Insert(mark, j + 1);
        if (j + 1 <= i)
            ++i;
        if (level > m_page.revision && s.layout.IsRevisionVisible(level, 0))
            m_page.revision = level;
    }
    m_line_revision = 0;
}

void AdditionalPass::CleanPageRevisions()
{
    for (int j = Count() - 1; j >= 0; --j) {
        const LayoutCell& cell = m_cells[static_cast<size_t>(j)];
        const uint32_t r = cell.format->revision;
        if (IsExtra(cell) && r > 0 && r < m_page.revision && r != s.revision &&
            GetCellText(cell) == s.layout.GetRevisionMark(r))
            Remove(j);
    }
}

ScriptStyle AdditionalPass::ContinuationStyle() const
{
    ScriptStyle style = *s.GetStyleByName(wxS("Scene Heading"));
    style.weight = kWeightNormal;
    style.underline = 0;
    style.color = s.styles[kNormalText]->color;
    style.set_mask |= kStyleWeight | kStyleUnderline | kStyleColour;
    return style;
}

bool AdditionalPass::Continued()
{
    if (Count() == 0) {
        AppLog(wxS("AdditionalLayout(): bad layout.GetCount()"));
        return false;
    }
    int found = 0;
    for (int j = Count() - 1; j >= 1 && found == 0; --j) {
        const LayoutCell& cell = m_cells[static_cast<size_t>(j)];
        const Paragraph* a = cell.range_start.paragraph;
        if (a != nullptr && InDocumentNear(a, m_para) && cell.range_start.offset <= cell.end_offset)
            found = j;
    }
    const int line = m_grid.LineHeight(s.normal_linesperinch);
    const Paragraph* p = m_cells[static_cast<size_t>(found)].range_start.paragraph;
    bool goes_on = !m_last_line;
    if (!goes_on && p != nullptr && p->GetNext() != nullptr) {
        const Paragraph* next = p->GetNext();
        ScriptStyle effective(nullptr, 0);
        next->style->Merge(effective, *next->style->GetBaseStyle());
        goes_on = !next->style->IsBuiltinType(kSceneHeading) &&
                  !next->style->IsBuiltinType(kTransition) && !effective.actbreak;
    }
    if (goes_on && m_page.scene_heading != nullptr && !s.continued_text.empty()) {
        LayoutCell& cell = ContinuedCell(false, 0);
        cell.y = m_grid.Y(s.page_height - s.margin_bottom) + line;
        cell.x = m_grid.X(s.page_width - s.margin_right) - cell.width;
        Insert(cell, Count());
    }
    const LayoutCell& first = m_cells[0];
    if (m_page.pagenumber > 1 && !first.format->IsBuiltinType(kSceneHeading) && !first.format->actbreak &&
        !s.continued_text.empty()) {
        const uint32_t count = s.number_continued && m_continuation > 1 ? static_cast<uint32_t>(m_continuation) : 0;
        LayoutCell& cell = ContinuedCell(true, count);
        cell.y = std::max(m_grid.Y(s.margin_top) - (cell.height + line), m_grid.ppi_y / 5);
        cell.x = m_grid.X(s.margin_left + cell.format->leftindent);
        const int at = Count();
        Insert(cell, at);
        if (s.styles.size() > kSceneHeading && s.styles[kSceneHeading]->numbering)
            s.layout.AddNumberCells(m_dc, &m_page, kSceneHeading, m_start_labels, s.styles[kSceneHeading],
                                    m_memo.continued_font, at);
    }
    return true;
}

// The CONTINUED cell at the top of a page (count: the continuation count
// shown, 0 for none) or at its bottom, prepared once a run for its text.
LayoutCell& AdditionalPass::ContinuedCell(bool top, uint32_t count)
{
    AdditionalLayoutMemo::ContinuedCell& memo = top ? m_memo.top : m_memo.bottom;
    if (memo.cell.has_value() && memo.count == count && memo.text == s.continued_text)
        return *memo.cell;
    if (!m_memo.continued_style.has_value()) {
        m_memo.continued_style = ContinuationStyle();
        m_memo.continued_font = s.layout.font_table.GetFont(*m_memo.continued_style);
    }
    LayoutCell& cell = memo.cell.emplace();
    if (top) {
        wxString text = s.continued_text + wxS(":");
        if (count > 0)
            text += wxString::Format(" (%u)", static_cast<unsigned>(count));
        SetCellText(cell, text);
    } else {
        SetCellText(cell, wxS("(") + s.continued_text + wxS(")"));
    }
    s.layout.PrepareExtraCell(m_dc, cell, *m_memo.continued_style, m_memo.continued_font);
    // A cell measured with the context's current font is made again each
    // time: that font may change.
    memo.text = m_memo.continued_font.IsOk() ? s.continued_text : wxString();
    memo.count = count;
    return cell;
}

// The element numbering of one text cell: restarts, the element's label
// (free, locked or a left-out locked number) and its number cells.
void AdditionalPass::NumberingStep(int& i)
{
    const size_t n = s.styles.size();
    int32_t idx = m_numbering_index;
    if (idx < 0 || static_cast<size_t>(idx) >= n || m_labels.size() < n)
        idx = 0;
    const std::vector<uint8_t>& restarts_after = m_memo.restarts_after;
    const bool restarts = idx != 0 && static_cast<size_t>(idx) < restarts_after.size() &&
                          restarts_after[static_cast<size_t>(idx)] != 0;
    for (size_t u = 0; restarts && u < n; ++u) {
        if (static_cast<int32_t>(s.styles[u]->number_reset_after) != idx)
            continue;
        const int32_t restart = LeadingNumber(s.styles[u]->number_start);
        m_labels[u] = wxString::Format("%d", restart - 1);
        m_page.element_numbers.SetLabel(u, m_labels[u]);
        m_page.element_numbers.SetNumber(u, restart);
    }
    if (n == 0)
        return;
    const ScriptStyle& style = *s.styles[static_cast<size_t>(idx)];
    if (!s.IsShowingScript() || !style.numbering) {
        if (m_para != nullptr)
            m_para->SetNumberLabel(wxString());
        return;
    }
    if (idx == 0)
        return;
    if (i > 0 && m_para != nullptr && m_cells[static_cast<size_t>(i) - 1].range_start.paragraph == m_para)
        return;
    LayoutCell& cell = m_cells[static_cast<size_t>(i)];
    wxString& label = m_labels[static_cast<size_t>(idx)];
    if (cell.OmittedLabel().empty() && InDocumentNear(cell.range_start.paragraph, m_para)) {
        if (cell.first_line == 0)
            return;
        if (m_para == nullptr) {
            if (!style.number_locked)
                label = style.number_start;
            return;
        }
        if (style.number_locked && !m_para->Extras().number.empty())
            label = m_para->Extras().number;
        else if (!label.empty())
            label = style.number_locked ? s.layout.FormatNumber(idx, label, m_para)
                                        : NextNumberLabel(label, false, wxString(), style.number_mode);
        else if (!style.number_locked)
            label = style.number_start;
        if (label.empty())
            return;
        m_page.element_numbers.SetLabel(static_cast<size_t>(idx), label);
        m_page.element_numbers.SetNumber(static_cast<size_t>(idx), LeadingNumber(label));
        m_para->SetNumberLabel(label);
        i += s.layout.AddNumberCells(m_dc, &m_page, idx, m_labels, m_style, m_font, i);
        return;
    }
    if (!style.numbering || style.omitted_text.empty())
        return;
    // Page layout's placeholder for a left-out locked number.
    if (cell.OmittedLabel().empty())
        cell.SetOmittedLabel(GetCellText(cell));
    label = cell.OmittedLabel();
    SetCellText(cell, style.omitted_text);
    cell.text_cell = 0;
    i += s.layout.AddNumberCells(m_dc, &m_page, idx, m_labels, &style, m_font, i);
    m_last_line = true;
    m_page.element_numbers.SetLabel(static_cast<size_t>(idx), label);
    m_page.element_numbers.SetNumber(static_cast<size_t>(idx), LeadingNumber(label));
}

}  // namespace

bool ScriptLayout::AdditionalLayout(wxDC& dc, PageInfo* page)
{
    if (page == nullptr)
        return false;
    AdditionalPass pass(m_script, dc, *page);
    return pass.Run();
}

void ScriptLayout::AdjustCellRange(PageInfo* page, int32_t index, int32_t n)
{
    int32_t& first = page->first_cell;
    int32_t& last = page->last_cell;
    const LayoutArray& cells = page->layout;
    const int32_t count = static_cast<int32_t>(cells.GetCount());
    auto same_line = [&](int32_t a, int32_t b) {
        return a >= 0 && b >= 0 && a < count && b < count &&
               cells[static_cast<size_t>(a)].line_number == cells[static_cast<size_t>(b)].line_number;
    };
    if (n < 0) {
        if (index < first)
            first += n;
        if (last >= index)
            last += n;
        return;
    }
    if (!(index == first && index < count - 1 && same_line(index, index + 1)) && first >= index)
        first += n;
    if (index == last + 1 && same_line(index - 1, index))
        last = index;
    else if (last >= index)
        last += n;
}

void ScriptLayout::AlignExtraCell(LayoutCell* cell, const ScriptStyle* style)
{
    const GridMetrics grid = GetGridMetrics(m_script);
    int x = grid.X(m_script.margin_left + style->leftindent);
    if (style->align == kAlignCentre)
        x += GetColumnWidth(*style) / 2 - cell->width / 2;
    else if (style->align == kAlignRight)
        x += GetColumnWidth(*style) - cell->width;
    cell->x = x;
}

wxString ScriptLayout::GetRevisionMark(uint32_t level) const
{
    if (level < m_script.revision_marks.size())
        return m_script.revision_marks[level];
    return level > 0 ? wxString(wxS("*")) : wxString();
}

void ScriptLayout::AddContinuedCell(wxDC& dc, const ScriptStyle* style, const wxFont& font,
                                    PageInfo* page, int32_t cue_index)
{
    if (m_script.cont_text.empty() || cue_index < 0 ||
        static_cast<size_t>(cue_index) >= page->layout.GetCount())
        return;
    LayoutCell cell;
    // Shown with a typographic apostrophe; the setting itself stays as it is.
    wxString text = m_script.cont_text;
    if (GetPrefs().GetBool(wxS("Smart quotes")))
        text.Replace(wxS("'"), wxString(wxUniChar(0x2019)));
    SetCellText(cell, text);
    PrepareExtraCell(dc, cell, *style, font);
    const LayoutCell& cue = page->layout[static_cast<size_t>(cue_index)];
    cell.x = cue.x + cue.width + cue.char_width;
    cell.y = cue.y;
    cell.descent = cue.descent;
    cell.external_leading = cue.external_leading;
    cell.line_number = cue.line_number;
    page->layout.Insert(cell, static_cast<size_t>(cue_index) + 1);
    AdjustCellRange(page, cue_index + 1, 1);
}

bool ScriptLayout::IsRevisionVisible(uint32_t level, uint32_t lowest) const
{
    RevisionDisplay display;
    display.showing_script = m_script.IsShowingScript();
    display.show_revisions = m_script.show_revisions;
    display.current = m_script.revision;
    display.selected = m_script.selected_revisions;
    return IsRevisionLevelVisible(display, level, lowest);
}

bool ScriptLayout::UpdateContinuedDialogue(const ScriptPosition& position)
{
    if (!m_script.dialogue_continues)
        return true;
    if (m_script.paginator == nullptr || m_script.viewer == nullptr || !position.IsValid())
        return false;
    Paragraph* scene = m_script.GetSceneStart(position.paragraph);
    uint32_t n = m_script.paginator->GetPageOfPosition(position, m_script.viewer->GetCurrentPage());
    if (n == 0 || n > m_script.paginator->GetPages().GetCount())
        return false;
    PageInfo* page = m_script.paginator->GetPage(n);
    std::unique_ptr<wxDC> dc = CreateLayoutContext(m_script.viewer);
    bool changed = false;
    const PageInfo* previous = nullptr;
    while (page != nullptr && page->start.paragraph != nullptr) {
        if (previous != nullptr && previous->cue_paragraph != nullptr &&
            previous->cue_paragraph->GetText() != page->cue_text) {
            page->dirty = true;
            changed = true;
        }
        if (AdditionalLayout(*dc, page)) {
            page->dirty = true;
            changed = true;
        }
        if (page->scene_heading != scene)
            break;
        if (++n > m_script.paginator->GetPages().GetCount())
            break;
        previous = page;
        page = &m_script.paginator->GetPages().Item(n - 1);
    }
    if (changed)
        m_script.changes.Publish(ScriptChange::TextOf(nullptr));
    return changed;
}
