// Paginator: keeps the page table of one screenplay up to date without
// blocking the editor. A repeating 20 ms timer lays out pages for up to
// 10 ms a tick (one page at least);
// a one-shot 1000 ms timer restarts it a second after an edit. Background
// pagination stops by itself as soon as a page laid out again ends where it
// ended before (once the table reaches the end of the text) or when the
// text ends. GetPage and Finish lay pages out at once for the view,
// printing, PDF output, reports and saving.
//
// Everything runs on the GUI thread; the timers deliver their ticks
// through the event loop.
#pragma once

#include "model/pageinfo.h"

#include <wx/timer.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

class AdditionalLayoutMemo;
class Paginator;
class Paragraph;
class Screenplay;
class ViewerServices;
struct ScriptChange;
class wxDC;

class PaginateTimer : public wxTimer {
public:
    explicit PaginateTimer(Paginator* paginator) : m_paginator(paginator) {}
    void Notify() override;

private:
    Paginator* m_paginator;
};

class PaginateStartTimer : public wxTimer {
public:
    explicit PaginateStartTimer(Paginator* paginator) : m_paginator(paginator) {}
    void Notify() override;

private:
    Paginator* m_paginator;
};

// Where the layout pass stands in a run of dual dialogue or of a
// two-column block: the cell index where the run began (-1: none), the
// index of its second half, and which half is being laid out (0: none).
struct LayoutCursor {
    int32_t first = -1;
    int32_t second = -1;
    int32_t flag = 0;
};

class Paginator {
public:
    static constexpr int kStepMilliseconds = 20;
    static constexpr int kSliceMilliseconds = 10;
    static constexpr int kRestartMilliseconds = 1000;

    Paginator(Screenplay* screenplay, ViewerServices* view);
    ~Paginator();
    Paginator(const Paginator&) = delete;
    Paginator& operator=(const Paginator&) = delete;

    // (Re)starts background pagination at a page (0: where it stood), lays
    // out one page at once and keeps stepping while it runs.
    void Start(uint32_t page);
    // Stops background pagination and announces it: the first stop after
    // a reset as a new scene structure, later ones as pages laid out again;
    // nothing at all when it is not running.
    void Stop();
    // Stop, but only when not running (so, in effect, nothing).
    void StopIfIdle();
    // Stops, and starts again from page in a second.
    void RestartLater(uint32_t page);
    // Stops and forgets every page.
    void Reset();
    // A paragraph of the script is being freed: the pages from the first
    // that starts, ends or goes on in it, or names it as its scene heading,
    // cue or break, are forgotten, to be laid out again from the page before.
    void ForgetPagesOf(const Paragraph* paragraph);
    // One step: lays out page next_page.
    void DoPage();
    // Steps for the given time while pagination runs, one step at least.
    void DoPages(std::chrono::milliseconds slice);
    // Lays an existing page out again at once; with chain also the pages
    // after it until one ends where it did.
    void RedoPage(uint32_t page, bool chain);
    // Page n laid out and up to date; the empty page for 0 or a page past
    // the end of the text. Valid until the table changes.
    PageInfo* GetPage(uint32_t n);
    // The number of the page that holds the position, searched from page
    // from on and laying pages out as needed; the last page for a position
    // past the text, 0 when the position has no paragraph or nothing can be
    // laid out.
    uint32_t GetPageOfPosition(const ScriptPosition& position, uint32_t from);
    // Forgets every page, lays pages out at once from the first until the
    // one holding the caret (or the text ends), and starts background
    // pagination behind them: for changes that move every page.
    void RestartThroughCaret(const ScriptPosition& caret);
    // Runs pagination to its end. Returns at once for a document that is
    // not ready (nothing can be laid out for it).
    void Finish();

    const PageInfoArray& GetPages() const { return pages; }
    PageInfoArray& GetPages() { return pages; }
    bool IsRunning() const { return running; }
    uint32_t GetNextPage() const { return next_page; }
    bool IsNavigatorFilled() const { return navigator_filled; }
    // Lets the navigator's page total be set again on the next completion.
    void ClearNavigatorFilled() { navigator_filled = false; }
    // The navigator that follows the screenplay has its scene rows: from
    // now on pagination moves pages and locked A-pages are checked.
    void MarkNavigatorFilled() { navigator_filled = true; }
    wxTimer& GetTimer() { return *timer; }
    wxTimer& GetStartTimer() { return *start_timer; }
    // Whether the view's document can be laid out (it exists and is ready).
    bool IsDocumentReady() const;
    // The additional layout's memo of the synchronous run under way (GetPage,
    // Finish); null outside one.
    AdditionalLayoutMemo* GetRunMemo() const { return m_run_memo; }

    // Fields in the model's order.
    Screenplay* screenplay;  // not owned
    ViewerServices* view;    // not owned
    std::unique_ptr<PaginateTimer> timer;
    std::unique_ptr<PaginateStartTimer> start_timer;
    uint32_t next_page = 1;
    PageInfoArray pages;
    bool running = false;
    bool navigator_filled = false;
    // The page the current run of pagination began at.
    uint32_t run_first_page = 1;
    // The layout pass's own state, which outlives one page on purpose: a
    // paragraph laid out again in place goes on from where the last pass
    // over its page left the dual-dialogue and column runs.
    LayoutCursor dual_cursor;
    LayoutCursor column_cursor;

private:
    // Tells the screenplay's subscribers what pagination changed.
    void Announce(const ScriptChange& change);
    // The text ended on the page before next_page.
    void EndBeforeNextPage();
    // After a stored page was replaced; false when the step is over.
    bool AfterReplacedPage(const ScriptPosition& old_next);
    void AfterNewPage();
    void SetCompletePageCount(uint32_t count);
    void LayoutInto(PageInfo& page, ScriptPosition& position);
    void RelayStoredPage(uint32_t page, ScriptPosition& old_next, ScriptPosition& new_next);
    void AfterTextEndsOn(uint32_t page);

    // A blank m_empty_page, for page 0 and pages past the end.
    PageInfo* FreshEmptyPage();
    // A page in its new state for the table's end: a page the last Reset
    // let go of, with its cell storage, or a new one.
    std::unique_ptr<PageInfo> NewPage();
    // The pages of the table before the last Reset, the next to reuse
    // last; dropped once pagination reaches the end of the text.
    std::vector<std::unique_ptr<PageInfo>> m_spare_pages;
    PageInfo m_empty_page;  // handed out for page 0 and pages past the end
    // One measuring context shared by the pages of a synchronous run
    // (GetPage, Finish); background steps make their own.
    std::unique_ptr<wxDC> m_run_context;
    AdditionalLayoutMemo* m_run_memo = nullptr;  // owned by the run's scope
    friend class RunContextScope;
};

// A fresh context to measure layout on: the view's, or a memory context
// of its own when the model has no view or the view gives none.
std::unique_ptr<wxDC> CreateLayoutContext(const ViewerServices* view);
