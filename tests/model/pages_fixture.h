// What the page-table, page layout, paginator and numbering tests share: a
// view that measures the layout grid as the script view does and answers
// what the paginator asks, a script built from (element, text) pairs, and a
// readable dump of where pages break and which extra cells they carry.
#pragma once

#include "fixtures/screenplay_builder.h"
#include "foundation/globalhook.h"
#include "foundation/publisher.h"
#include "layout_fake_viewer.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"

#include <set>
#include <sstream>
#include <string>

using PagesViewer = FakeLayoutViewer;

// A screenplay on the view's grid with the given paragraphs.
inline std::unique_ptr<Screenplay> BuildPaged(const std::vector<FixtureParagraph>& paragraphs,
                                              PagesViewer& viewer)
{
    auto screenplay = std::make_unique<Screenplay>(&viewer);
    FillScreenplay(*screenplay, paragraphs);
    return screenplay;
}

// n paragraphs of one element and text.
inline std::vector<FixtureParagraph> Repeat(Element element, const std::string& text, int n)
{
    return std::vector<FixtureParagraph>(static_cast<size_t>(n), FixtureParagraph{element, text});
}

inline std::string Position(const ScriptPosition& position)
{
    if (position.paragraph == nullptr)
        return "-";
    return std::to_string(position.paragraph->index) + "@" + std::to_string(position.offset);
}

// One line per page: number, label, first and last position, where the next
// page starts, then the extra cells in painting order (header and footer
// included), each in brackets.
inline std::string DumpPage(const PageInfo& page)
{
    std::ostringstream out;
    out << page.pagenumber << " \"" << page.label.utf8_string() << "\" " << Position(page.start)
        << ".." << Position(page.end) << " next " << Position(page.next);
    for (size_t i = 0; i < page.layout.GetCount(); ++i) {
        const LayoutCell& cell = page.layout[i];
        if (cell.text_cell == 0)
            out << " [" << GetCellText(cell).utf8_string() << "]";
    }
    return out.str();
}

inline std::string DumpPages(Screenplay& screenplay)
{
    screenplay.paginator->Finish();
    std::string text;
    const PageInfoArray& pages = screenplay.paginator->GetPages();
    for (size_t i = 0; i < pages.GetCount(); ++i)
        text += DumpPage(pages.Item(i)) + "\n";
    return text;
}

// Where each page breaks, without the extra cells: for comparing two
// paginations of the same text.
inline std::string DumpBreaks(Screenplay& screenplay)
{
    screenplay.paginator->Finish();
    std::string text;
    const PageInfoArray& pages = screenplay.paginator->GetPages();
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        const PageInfo& page = pages.Item(i);
        text += std::to_string(page.pagenumber) + " " + Position(page.start) + ".." +
                Position(page.end) + "\n";
    }
    return text;
}

// The texts of the extra cells of one page, in painting order.
inline std::vector<std::string> ExtraTexts(const PageInfo& page)
{
    std::vector<std::string> texts;
    for (size_t i = 0; i < page.layout.GetCount(); ++i) {
        if (page.layout[i].text_cell == 0)
            texts.push_back(GetCellText(page.layout[i]).utf8_string());
    }
    return texts;
}

// Follows what pagination announces, as the navigator does: counts the
// scene structures it is handed and the announcements of pages laid out
// again.
class NavigatorWindow {
public:
    explicit NavigatorWindow(Screenplay* model)
        : m_subscription(model->changes.Subscribe([this, model](const ScriptChange& change) {
              if (change.kind == ScriptChange::Kind::Structure) {
                  ++repopulated;
                  if (model->paginator)
                      model->paginator->MarkNavigatorFilled();
              }
              if (change.kind == ScriptChange::Kind::PagesLaidOut)
                  ++refreshed;
          }))
    {
    }
    int repopulated = 0;
    int refreshed = 0;

private:
    Subscription m_subscription;
};
