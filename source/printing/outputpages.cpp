#include "printing/outputpages.h"

#include "model/paginator.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "printing/outputchoices.h"

#include <algorithm>

namespace {

// Lays out every page of the chain shown now and copies pages first..last
// (clamped to the page count).
void CopyPages(Screenplay& screenplay, uint32_t first, uint32_t last, std::vector<PageInfo>& out)
{
    Paginator& paginator = *screenplay.paginator;
    paginator.Finish();
    const uint32_t count = std::max<uint32_t>(1, screenplay.pagecount);
    last = std::min(last, count);
    for (uint32_t n = std::max<uint32_t>(1, first); n <= last; ++n) {
        const PageInfo* page = paginator.GetPage(n);
        if (page == nullptr || page->pagenumber == 0)
            break;
        out.push_back(*page);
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

OutputPages CollectOutputPages(Screenplay& screenplay, const OutputChoices& choices)
{
    OutputPages result;
    if (!screenplay.paginator)
        return result;
    TitlePage* title = screenplay.title_page.get();
    if (choices.include_title_page && title != nullptr) {
        const bool swapped_in = title->IsSwappedIn();
        if (!swapped_in)
            title->SwapIn();
        CopyPages(screenplay, 1, UINT32_MAX, result.pages);
        if (!swapped_in)
            title->SwapOut();
        result.title_pages = result.pages.size();
    }
    screenplay.SuspendTitlePage();
    const uint32_t first = choices.all_pages ? 1 : choices.first_page;
    const uint32_t last = choices.all_pages ? UINT32_MAX : choices.last_page;
    {
        HiddenRevisions hidden(screenplay, choices.options.revisions_mode == 2);
        CopyPages(screenplay, first, last, result.pages);
    }
    screenplay.ResumeTitlePage();
    return result;
}
