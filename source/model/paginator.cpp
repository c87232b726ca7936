#include "model/paginator.h"

#include "foundation/applog.h"
#include "model/additionallayout.h"
#include "model/layouttextreuse.h"
#include "model/measuringcontext.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/dc.h>

#include <algorithm>
#include <optional>

namespace {

bool HasModelParagraph(const ScriptPosition& position)
{
    return position.paragraph != nullptr && position.paragraph->owner != nullptr;
}

// Where the step starts: paragraph number and offset, never its text.
wxString StartText(const ScriptPosition& position)
{
    if (position.paragraph == nullptr)
        return wxString();
    return wxString::Format("paragraph %u at %d", static_cast<unsigned>(position.paragraph->index), position.offset);
}

}  // namespace

// Holds one measuring context for the pages laid out synchronously inside
// the outermost GetPage or Finish: a context costs more to make than most
// pages cost to lay out. The additional layout's memo lives as long: no
// style or setting changes while the run lays pages out.
class RunContextScope {
public:
    explicit RunContextScope(Paginator& paginator) : m_paginator(paginator)
    {
        if (paginator.m_run_context == nullptr) {
            paginator.m_run_context = CreateLayoutContext(paginator.view);
            m_memo = MakeAdditionalLayoutMemo();
            paginator.m_run_memo = m_memo.get();
            m_owner = true;
        }
    }
    ~RunContextScope()
    {
        if (m_owner) {
            m_paginator.m_run_context.reset();
            m_paginator.m_run_memo = nullptr;
        }
    }
    RunContextScope(const RunContextScope&) = delete;
    RunContextScope& operator=(const RunContextScope&) = delete;

private:
    Paginator& m_paginator;
    LayoutTextReuse m_text_reuse;
    AdditionalLayoutMemoPtr m_memo;
    bool m_owner = false;
};

std::unique_ptr<wxDC> CreateLayoutContext(const ViewerServices* view)
{
    std::unique_ptr<wxDC> dc;
    if (view != nullptr)
        dc = view->CreateMeasuringContext();
    if (dc == nullptr)
        dc = CreateTextMeasuringContext();
    return dc;
}

void PaginateTimer::Notify()
{
    m_paginator->DoPages(std::chrono::milliseconds(Paginator::kSliceMilliseconds));
}

void PaginateStartTimer::Notify()
{
    m_paginator->Start(0);
}

Paginator::Paginator(Screenplay* model, ViewerServices* viewer)
    : screenplay(model),
      view(viewer),
      timer(std::make_unique<PaginateTimer>(this)),
      start_timer(std::make_unique<PaginateStartTimer>(this))
{
    AppLog(wxString::Format("Creating paginator (%p)", static_cast<void*>(this)));
}

Paginator::~Paginator()
{
    AppLog(wxString::Format("Destroying paginator (%p)", static_cast<void*>(this)));
    start_timer->Stop();
    timer->Stop();
    Stop();
}

bool Paginator::IsDocumentReady() const
{
    // A model without a view lays out on the fallback grid.
    return view == nullptr || view->IsDocumentReady();
}

void Paginator::Announce(const ScriptChange& change)
{
    screenplay->changes.Publish(change);
}

void Paginator::SetCompletePageCount(uint32_t count)
{
    if (screenplay->complete_pagecount != 0)
        return;
    screenplay->complete_pagecount = static_cast<int32_t>(count);
    screenplay->navigator_pagetotal = static_cast<int32_t>(count);
}

void Paginator::Start(uint32_t page)
{
    Stop();
    if (AppLogWants(kLogPaginator))
        AppLog(wxS("Paginator::Start()"));
    running = true;
    if (page == 0)
        page = next_page;
    next_page = std::max<uint32_t>(1, std::min<uint32_t>(page, static_cast<uint32_t>(pages.GetCount()) + 1));
    run_first_page = next_page;
    DoPage();
    if (running)
        timer->Start(kStepMilliseconds, wxTIMER_CONTINUOUS);
}

uint32_t Paginator::GetPageOfPosition(const ScriptPosition& position, uint32_t from)
{
    if (position.paragraph == nullptr)
        return 0;
    for (uint32_t n = std::max<uint32_t>(1, from);; ++n) {
        const PageInfo* page = GetPage(n);
        if (page == &m_empty_page || page->end.paragraph == nullptr)
            return n > 1 ? n - 1 : 0;  // past the text: its last page
        if (page->end >= position)
            return n;
    }
}

void Paginator::RestartThroughCaret(const ScriptPosition& caret)
{
    Reset();
    uint32_t n = 1;
    for (;; ++n) {
        const PageInfo* page = GetPage(n);
        if (page == &m_empty_page || page->end.paragraph == nullptr || caret.paragraph == nullptr)
            break;
        if (page->end >= caret)
            break;
    }
    Start(n + 1);
}

void Paginator::Stop()
{
    if (!running)
        return;
    if (AppLogWants(kLogPaginator))
        AppLog(wxS("Paginator::Stop()"));
    start_timer->Stop();
    timer->Stop();
    running = false;
    // Until the navigator has its scene rows, each run hands it the scene
    // structure (the navigator marks itself filled); later runs only move
    // pages.
    if (navigator_filled)
        Announce(ScriptChange::PagesLaidOutFrom(run_first_page));
    else
        Announce(ScriptChange::Of(ScriptChange::Kind::Structure));
}

void Paginator::StopIfIdle()
{
    if (!running)
        Stop();
}

void Paginator::RestartLater(uint32_t page)
{
    Stop();
    next_page = std::max<uint32_t>(1, page);
    start_timer->StartOnce(kRestartMilliseconds);
}

void Paginator::Reset()
{
    Stop();
    start_timer->Stop();
    // Laying the pages out again mostly follows at once: their storage is
    // kept for it, as allocating and freeing every cell of a script costs
    // as much as a good part of its layout.
    std::vector<std::unique_ptr<PageInfo>> old_pages = pages.TakeAll();
    if (m_spare_pages.empty()) {
        m_spare_pages = std::move(old_pages);
        std::reverse(m_spare_pages.begin(), m_spare_pages.end());
    }
    next_page = 1;
    navigator_filled = false;
}

void Paginator::ForgetPagesOf(const Paragraph* paragraph)
{
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        const PageInfo& page = pages.Item(i);
        if (page.start.paragraph != paragraph && page.end.paragraph != paragraph &&
            page.next.paragraph != paragraph && page.scene_heading != paragraph &&
            page.cue_paragraph != paragraph && page.break_paragraph != paragraph)
            continue;
        pages.RemoveAt(i, pages.GetCount() - i);
        next_page = std::min(next_page, static_cast<uint32_t>(i) + 1);
        return;
    }
}

void Paginator::LayoutInto(PageInfo& page, ScriptPosition& position)
{
    if (m_run_context != nullptr) {
        screenplay->layout.LayoutPage(*m_run_context, page, position);
        return;
    }
    std::unique_ptr<wxDC> dc = CreateLayoutContext(view);
    screenplay->layout.LayoutPage(*dc, page, position);
}

void Paginator::EndBeforeNextPage()
{
    m_spare_pages.clear();
    next_page = next_page > 0 ? next_page - 1 : 0;
    pages.RemoveAt(next_page, pages.GetCount());
    screenplay->pagecount = next_page;
    // The page count may have shrunk: the view's scroll position keeps
    // within the pages before the scroll range follows them.
    Announce(ScriptChange::Of(ScriptChange::Kind::ScrollLimits));
    Announce(ScriptChange::Of(ScriptChange::Kind::PageCount));
    SetCompletePageCount(next_page);
    Stop();
    next_page = std::max<uint32_t>(next_page, 1);
}

void Paginator::DoPage()
{
    if (!IsDocumentReady())
        return;
    const uint32_t count = static_cast<uint32_t>(pages.GetCount());
    next_page = std::max<uint32_t>(1, std::min(next_page, count + 1));
    // The page before must be up to date: the new page goes on from it.
    if (next_page > 1 && pages.Item(next_page - 2).dirty) {
        GetPage(next_page - 1);
        next_page = std::min(next_page, static_cast<uint32_t>(pages.GetCount()) + 1);
    }
    ScriptPosition position(screenplay->root, 0);
    if (next_page > 1)
        position = pages.Item(next_page - 2).next;
    if (!HasModelParagraph(position)) {
        EndBeforeNextPage();
        return;
    }
    if (AppLogWants(kLogPaginator))
        AppLog(wxString::Format("Paginator::DoPage %u: %s", next_page, StartText(position)));

    if (next_page > pages.GetCount()) {
        std::unique_ptr<PageInfo> page = NewPage();
        page->pagenumber = next_page;
        LayoutInto(*page, position);
        pages.Add(std::move(page));
        AfterNewPage();
        return;
    }
    PageInfo& stored = pages.Item(next_page - 1);
    const ScriptPosition old_next = stored.next;
    stored.pagenumber = next_page;
    LayoutInto(stored, position);
    if (AfterReplacedPage(old_next))
        AfterNewPage();
}

void Paginator::DoPages(std::chrono::milliseconds slice)
{
    const auto end = std::chrono::steady_clock::now() + slice;
    const LayoutTextReuse text_reuse;
    do
        DoPage();
    while (running && IsDocumentReady() && std::chrono::steady_clock::now() < end);
}

bool Paginator::AfterReplacedPage(const ScriptPosition& old_next)
{
    const ScriptPosition new_next = pages.Item(next_page - 1).next;
    if (new_next != old_next && HasModelParagraph(new_next))
        return true;
    if (new_next.paragraph == nullptr && new_next.offset == 0) {
        // The text ends on this page.
        if (next_page < screenplay->pagecount) {
            screenplay->pagecount = next_page;
            Announce(ScriptChange::Of(ScriptChange::Kind::PageCount));
        }
        pages.RemoveAt(next_page, pages.GetCount());
        SetCompletePageCount(next_page);
        Stop();
        return false;
    }
    if (screenplay->pagecount >= pages.GetCount()) {
        if (!HasModelParagraph(pages.Item(pages.GetCount() - 1).next))
            Stop();
        else
            ++next_page;
        return false;
    }
    return true;
}

void Paginator::AfterNewPage()
{
    Announce(ScriptChange::PagesLaidOutFrom(next_page));
    if (next_page < screenplay->pagecount) {
        ++next_page;
        return;
    }
    screenplay->pagecount = std::min(next_page, static_cast<uint32_t>(pages.GetCount()));
    Announce(ScriptChange::Of(ScriptChange::Kind::PageCount));
    if (view != nullptr && view->IsPageVisible(next_page))
        Announce(ScriptChange::Of(ScriptChange::Kind::Drawing));
    ++next_page;
}

void Paginator::RelayStoredPage(uint32_t page, ScriptPosition& old_next, ScriptPosition& new_next)
{
    ScriptPosition position(screenplay->root, 0);
    uint32_t number = 1;
    if (page > 1) {
        const PageInfo& previous = pages.Item(page - 2);
        position = previous.next;
        number = previous.pagenumber + 1;
    }
    PageInfo& stored = pages.Item(page - 1);
    stored.pagenumber = number;
    old_next = stored.next;
    if (AppLogWants(kLogPaginator))
        AppLog(wxString::Format("Paginator::RedoPage(%u): %s", page, StartText(position)));
    LayoutInto(stored, position);
    new_next = pages.Item(page - 1).next;
}

void Paginator::AfterTextEndsOn(uint32_t page)
{
    pages.RemoveAt(page, pages.GetCount());
    if (page < screenplay->pagecount) {
        screenplay->pagecount = page;
        Announce(ScriptChange::Of(ScriptChange::Kind::PageCount));
        Announce(ScriptChange::Of(ScriptChange::Kind::Drawing));
        Announce(ScriptChange::PagesLaidOutFrom(page));
    }
}

void Paginator::RedoPage(uint32_t page, bool chain)
{
    for (;;) {
        if (page == 0 || page > pages.GetCount())
            return;
        while (running && next_page < page) {
            const uint32_t before = next_page;
            DoPage();
            if (next_page == before)
                break;
        }
        // The page before must be up to date, so that laying this one out
        // never lays out (and frees) pages under it.
        if (page > 1 && page - 1 <= pages.GetCount() && pages.Item(page - 2).dirty)
            GetPage(page - 1);
        if (page > pages.GetCount())
            return;
        ScriptPosition old_next;
        ScriptPosition new_next;
        RelayStoredPage(page, old_next, new_next);
        const bool chaining = chain && new_next != old_next && HasModelParagraph(new_next);
        Announce(ScriptChange::PagesLaidOutFrom(page));
        if (!HasModelParagraph(new_next)) {
            AfterTextEndsOn(page);
            return;
        }
        if (running && next_page == page)
            next_page = page + 1;
        if (!chaining)
            return;
        ++page;
    }
}

std::unique_ptr<PageInfo> Paginator::NewPage()
{
    if (m_spare_pages.empty())
        return std::make_unique<PageInfo>();
    std::unique_ptr<PageInfo> page = std::move(m_spare_pages.back());
    m_spare_pages.pop_back();
    // Assigning the new state keeps the page's cell storage.
    *page = GetEmptyPage();
    return page;
}

PageInfo* Paginator::FreshEmptyPage()
{
    // Reset only when handed out: a page is many fields, and copying it on
    // every lookup of a laid-out page made each lookup cost a page's copy.
    m_empty_page = GetEmptyPage();
    return &m_empty_page;
}

PageInfo* Paginator::GetPage(uint32_t n)
{
    if (n == 0)
        return FreshEmptyPage();
    const bool stale = n > pages.GetCount() || pages.Item(n - 1).dirty;
    std::optional<RunContextScope> scope;
    if (stale)
        scope.emplace(*this);
    if (n > pages.GetCount()) {
        next_page = static_cast<uint32_t>(pages.GetCount()) + 1;
        for (;;) {
            if (AppLogWants(kLogPaginator))
                AppLog(wxString::Format("From GetPage(%u): DoPage():", n));
            const size_t before = pages.GetCount();
            DoPage();
            if (pages.GetCount() <= before)
                return FreshEmptyPage();
            if (pages.GetCount() >= n)
                break;
        }
    }
    if (n <= pages.GetCount() && pages.Item(n - 1).dirty) {
        uint32_t first = n;
        while (first > 1 && pages.Item(first - 2).dirty)
            --first;
        for (uint32_t p = first; p <= n && p <= pages.GetCount(); ++p) {
            if (AppLogWants(kLogPaginator))
                AppLog(wxString::Format("From GetPage(%u): RedoPage(%u):", n, p));
            RedoPage(p, false);
        }
    }
    // Looked up again: laying pages out may have shortened the table.
    if (n <= pages.GetCount())
        return &pages.Item(n - 1);
    return FreshEmptyPage();
}

void Paginator::Finish()
{
    if (!IsDocumentReady()) {
        AppLog(wxS("Paginator::Finish(): the document is not ready"));
        return;
    }
    start_timer->Stop();
    RunContextScope scope(*this);
    if (!running)
        run_first_page = next_page;
    running = true;
    while (running) {
        const uint32_t before = next_page;
        const size_t count = pages.GetCount();
        DoPage();
        // A step that changed nothing would repeat for ever.
        if (running && next_page == before && pages.GetCount() == count)
            Stop();
    }
    for (uint32_t p = 1; p <= pages.GetCount(); ++p) {
        if (pages.Item(p - 1).dirty)
            GetPage(p);
    }
}
