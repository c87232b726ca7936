#include "printing/outputpages.h"

#include "model/paginator.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "printing/outputchoices.h"

#include <algorithm>

namespace {

// Whether every page of the chain shown now is laid out and up to date.
bool IsComplete(const Paginator& paginator)
{
    const PageInfoArray& pages = paginator.GetPages();
    if (paginator.IsRunning() || pages.IsEmpty() || pages.Item(pages.GetCount() - 1).next.IsValid())
        return false;
    for (size_t i = 0; i < pages.GetCount(); ++i)
        if (pages.Item(i).dirty)
            return false;
    return true;
}

// Lays out every page of the chain shown now (unless it is already) and
// visits pages first..last (clamped to the page count).
void VisitPages(Screenplay& screenplay, uint32_t first, uint32_t last, bool title,
                const OutputPageVisitor& visit)
{
    Paginator& paginator = *screenplay.paginator;
    if (!IsComplete(paginator))
        paginator.Finish();
    const uint32_t count = std::max<uint32_t>(1, screenplay.pagecount);
    last = std::min(last, count);
    for (uint32_t n = std::max<uint32_t>(1, first); n <= last; ++n) {
        const PageInfo* page = paginator.GetPage(n);
        if (page == nullptr || page->pagenumber == 0)
            break;
        visit(*page, title);
    }
}

// Hides the revision marks while the pages are laid out for output, and
// marks the pages for a new layout with the marks when it ends.
class HiddenRevisions {
public:
    HiddenRevisions(Screenplay& screenplay, bool hide)
        : m_screenplay(screenplay), m_saved(screenplay.show_revisions), m_hide(hide)
    {
        if (!m_hide || m_saved == 0) {
            m_hide = false;
            return;
        }
        m_screenplay.show_revisions = 0;
        m_screenplay.InvalidatePages(0, nullptr);
    }
    ~HiddenRevisions()
    {
        if (!m_hide)
            return;
        m_screenplay.show_revisions = m_saved;
        m_screenplay.InvalidatePages(0, nullptr);
    }
    HiddenRevisions(const HiddenRevisions&) = delete;
    HiddenRevisions& operator=(const HiddenRevisions&) = delete;

private:
    Screenplay& m_screenplay;
    int32_t m_saved;
    bool m_hide;
};

}  // namespace

void ForEachOutputPage(Screenplay& screenplay, const OutputChoices& choices,
                       const OutputPageVisitor& visit)
{
    if (!screenplay.paginator)
        return;
    TitlePage* title = screenplay.title_page.get();
    if (choices.include_title_page && title != nullptr) {
        const bool swapped_in = title->IsSwappedIn();
        if (!swapped_in)
            title->SwapIn();
        VisitPages(screenplay, 1, UINT32_MAX, true, visit);
        if (!swapped_in)
            title->SwapOut();
    }
    screenplay.SuspendTitlePage();
    const uint32_t first = choices.all_pages ? 1 : choices.first_page;
    const uint32_t last = choices.all_pages ? UINT32_MAX : choices.last_page;
    {
        HiddenRevisions hidden(screenplay, choices.options.revisions_mode == 2);
        VisitPages(screenplay, first, last, false, visit);
    }
    screenplay.ResumeTitlePage();
}

OutputPages CollectOutputPages(Screenplay& screenplay, const OutputChoices& choices)
{
    OutputPages result;
    ForEachOutputPage(screenplay, choices, [&result](const PageInfo& page, bool title) {
        result.pages.push_back(page);
        if (title)
            ++result.title_pages;
    });
    return result;
}
