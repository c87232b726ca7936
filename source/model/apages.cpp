#include "foundation/numberlabel.h"
#include "model/layoutgrid.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptlayout.h"

#include <wx/log.h>

#include <algorithm>
#include <set>

namespace {

bool HasModelParagraph(const ScriptPosition& position)
{
    return position.paragraph != nullptr && position.paragraph->owner != nullptr;
}

// Both ends are paragraphs of a model and the start is not after the end.
bool IsValidRange(const ScriptPosition& start, const ScriptPosition& end)
{
    if (!HasModelParagraph(start) || !HasModelParagraph(end))
        return false;
    return start.paragraph->index < end.paragraph->index ||
           (start.paragraph == end.paragraph && start.offset <= end.offset);
}

}  // namespace

void ScriptLayout::FinishCommonLayout(PageInfo* page)
{
    // The continuous view stacks each page right below the content of the
    // one before it, so the content ends no higher than the page's last
    // line: a paragraph split over the break leaves the pen at the top of
    // its kept line, and one moved whole takes its space before off the
    // line above it.
    const int top_margin = GetGridMetrics(m_script).Y(m_script.margin_top);
    page->content_bottom = 0;
    for (size_t i = 0; i < page->layout.GetCount(); ++i) {
        const LayoutCell& cell = page->layout[i];
        for (const uint32_t level : {cell.format->revision, cell.revision}) {
            if (level > page->revision && IsRevisionVisible(level, 0))
                page->revision = level;
        }
        page->content_bottom = std::max(page->content_bottom, cell.pen_y_after);
        if (cell.text_cell != 0)
            page->content_bottom = std::max(page->content_bottom, cell.y - top_margin + cell.line_height);
    }
    if (m_script.IsShowingScript() && IsValidRange(page->start, page->end) &&
        ContainsNonDigit(page->label, m_script.pagenumber_mode)) {
        const int32_t counter = m_script.GetChangeCounter();
        bool cancel = false;
        bool found = false;
        for (size_t k = m_script.a_pages.size(); k-- > 0 && !found;) {
            APage& entry = m_script.a_pages[k];
            if (entry.label != page->label || entry.counter > counter)
                continue;
            if (!entry.removed && !IsValidRange(entry.start, entry.end)) {
                entry.start = page->start;
                entry.end = page->end;
            }
            if (entry.removed) {
                cancel = true;
                continue;
            }
            if (cancel) {
                cancel = false;
                continue;
            }
            const bool same_range = entry.start == page->start && entry.end == page->end;
            if (same_range || (page->revision > 0 && entry.revision > page->revision)) {
                if (entry.revision > page->revision)
                    page->revision = entry.revision;
                found = true;
            }
        }
        if (!found) {
            if (!m_script.a_pages.empty() && m_script.a_pages.back().label == page->label &&
                m_script.a_pages.back().removed && m_script.a_pages.back().counter == counter) {
                wxLogDebug("Removed unneeded removal: %s", page->label);
                m_script.a_pages.pop_back();
            }
            wxLogDebug("Added revision %d page: %s", static_cast<int>(m_script.revision), page->label);
            APage entry;
            entry.label = page->label;
            entry.start = page->start;
            entry.end = page->end;
            entry.revision = m_script.revision;
            entry.counter = counter;
            m_script.a_pages.push_back(entry);
            page->revision = m_script.revision;
        }
    }
    m_script.paginator->dual_cursor = LayoutCursor();
    m_script.paginator->column_cursor = LayoutCursor();
}

wxString ScriptLayout::NextPageLabel(const wxString& label, const Paragraph* p) const
{
    const uint32_t mode = m_script.pagenumber_mode;
    const wxString r = UpperNumberOfRange(label);
    const wxString candidate = NextNumberLabel(r, false, wxString(), mode);
    wxString bound;
    for (const Paragraph* q = p != nullptr ? p->GetNext() : nullptr; q != nullptr; q = q->GetNext()) {
        if (q->Extras().page_number.empty() || CompareNumberLabels(q->Extras().page_number, r, 0) <= 0)
            continue;
        bound = q->Extras().page_number;
        break;
    }
    // A plain next label that does not come after r would repeat a page
    // label: a label inserted after r keeps them unique and in order.
    const bool stuck = !r.empty() && CompareNumberLabels(candidate, r, mode) <= 0;
    if (stuck || (!bound.empty() && CompareNumberLabels(candidate, bound, mode) >= 0))
        return NextNumberLabel(r, true, bound, mode);
    return candidate;
}

void ScriptLayout::VerifyAPages()
{
    if (!m_script.IsShowingScript() || m_script.paginator == nullptr ||
        !m_script.paginator->IsNavigatorFilled())
        return;
    const PageInfoArray& pages = m_script.paginator->GetPages();
    std::set<wxString> seen;
    for (size_t k = m_script.a_pages.size(); k-- > 0;) {
        const APage entry = m_script.a_pages[k];
        if (!seen.insert(entry.label).second || entry.removed)
            continue;
        const PageInfo* match = nullptr;
        for (size_t i = 0; i < pages.GetCount() && match == nullptr; ++i) {
            if (pages.Item(i).label == entry.label)
                match = &pages.Item(i);
        }
        if (match != nullptr && match->start == entry.start && match->end == entry.end)
            continue;
        APage removal;
        removal.label = entry.label;
        removal.counter = m_script.GetChangeCounter();
        removal.removed = true;
        m_script.a_pages.push_back(removal);
        wxLogDebug("Added removed page after revision %d: %s", static_cast<int>(entry.revision),
                   entry.label);
    }
}
