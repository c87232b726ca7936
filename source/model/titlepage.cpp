#include "model/titlepage.h"

#include "model/paginator.h"

#include "model/spellthread.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"

RootSwapper::RootSwapper(Screenplay* screenplay, Paragraph* root)
    : m_screenplay(screenplay),
      m_view(screenplay->viewer),
      m_own_root(root),
      m_own_caret(root, 0)
{
}

RootSwapper::~RootSwapper()
{
    if (IsSwappedIn())
        m_screenplay->SetRoot(m_saved_root);
    if (m_screenplay->active_swapper == this)
        m_screenplay->active_swapper = nullptr;
    if (m_screenplay->suspended_swapper == this)
        m_screenplay->suspended_swapper = nullptr;
}

Paragraph* RootSwapper::GetRoot() const
{
    return IsSwappedIn() ? m_screenplay->root : m_own_root;
}

Paragraph** RootSwapper::GetRootRef()
{
    return IsSwappedIn() ? &m_screenplay->root : &m_own_root;
}

void RootSwapper::SetRoot(Paragraph* p)
{
    if (IsSwappedIn())
        m_screenplay->SetRoot(p);
    else
        m_own_root = p;
}

void RootSwapper::SwapIn()
{
    if (IsSwappedIn())
        return;
    if (m_screenplay->active_swapper != nullptr)
        m_screenplay->active_swapper->SwapOut();

    m_saved_root = m_screenplay->root;
    m_screenplay->SetRoot(m_own_root);
    m_saved_caret = m_screenplay->edit.caret;
    m_screenplay->edit.SetCaret(m_own_caret);
    m_screenplay->edit.ClearSelection();
    m_saved_pagecount = m_screenplay->pagecount;
    m_screenplay->pagecount = m_own_pagecount;
    if (m_view != nullptr) {
        m_saved_scroll_y = m_view->GetScrollY();
        m_saved_scroll_x = m_view->GetScrollX();
        if (m_own_scroll_y < 0)
            m_own_scroll_y = m_saved_scroll_y;
        if (m_own_scroll_x < 0)
            m_own_scroll_x = m_saved_scroll_x;
        m_view->SetScrollPosition(m_own_scroll_x, m_own_scroll_y);
    }
    m_saved_pages_locked = m_screenplay->pages_locked;
    m_screenplay->pages_locked = false;
    m_saved_a_pages = m_screenplay->a_pages;
    m_screenplay->a_pages.clear();
    m_screenplay->active_swapper = this;
    SetPaginatorAside();
    if (m_screenplay->spelling_thread != nullptr)
        m_screenplay->spelling_thread->MarkDirty(m_screenplay->root, false);
}

void RootSwapper::SwapOut()
{
    if (!IsSwappedIn())
        return;
    // Edits may have replaced the alternative chain's first paragraph.
    m_own_root = m_screenplay->root;
    m_screenplay->SetRoot(m_saved_root);
    m_saved_root = nullptr;
    m_own_caret = m_screenplay->edit.caret;
    m_screenplay->edit.SetCaret(m_saved_caret);
    m_screenplay->edit.ClearSelection();
    m_own_pagecount = m_screenplay->pagecount;
    m_screenplay->pagecount = m_saved_pagecount;
    if (m_view != nullptr) {
        m_own_scroll_y = m_view->GetScrollY();
        m_own_scroll_x = m_view->GetScrollX();
        m_view->SetScrollPosition(m_saved_scroll_x, m_saved_scroll_y);
    }
    m_screenplay->pages_locked = m_saved_pages_locked;
    m_screenplay->a_pages = m_saved_a_pages;
    m_screenplay->active_swapper = nullptr;
    BringPaginatorBack();
    if (m_screenplay->spelling_thread != nullptr)
        m_screenplay->spelling_thread->MarkDirty(m_screenplay->root, false);
}

void RootSwapper::SetPaginatorAside()
{
    Paginator* paginator = m_screenplay->paginator.get();
    if (paginator == nullptr)
        return;
    m_saved_next_page = paginator->next_page;
    m_saved_running = paginator->running;
    m_saved_navigator_filled = paginator->navigator_filled;
    m_saved_pages = std::move(paginator->pages);
    paginator->pages.Clear();
    // The alternative chain is laid out in full before the view draws it.
    paginator->Reset();
    paginator->Start(0);
    paginator->Finish();
}

void RootSwapper::BringPaginatorBack()
{
    Paginator* paginator = m_screenplay->paginator.get();
    if (paginator == nullptr)
        return;
    paginator->Stop();
    paginator->pages = std::move(m_saved_pages);
    m_saved_pages.Clear();
    paginator->next_page = m_saved_next_page;
    paginator->navigator_filled = m_saved_navigator_filled;
    paginator->running = m_saved_running;
    // A background run that the swap interrupted goes on where it stood;
    // the script's pages themselves are as they were.
    if (paginator->running)
        paginator->GetTimer().Start(Paginator::kStepMilliseconds, wxTIMER_CONTINUOUS);
}

void RootSwapper::Reset()
{
    m_own_caret = ScriptPosition(m_own_root, 0);
    m_saved_root = nullptr;
    m_open = false;
    m_saved_pagecount = 1;
    m_own_pagecount = 1;
    m_saved_next_page = 1;
    m_saved_running = false;
    m_saved_navigator_filled = false;
}

void TitlePage::SetOpen(bool open)
{
    if (open && !m_open) {
        RootSwapper* other = m_screenplay->active_swapper;
        if (other != nullptr && other != this) {
            if (auto* other_page = dynamic_cast<TitlePage*>(other))
                other_page->SetOpen(false);
            else
                other->SwapOut();
        }
        if (m_screenplay->paginator != nullptr)
            m_screenplay->paginator->Finish();
        SwapIn();
        m_open = true;
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
    } else if (!open && m_open) {
        SwapOut();
        m_open = false;
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Structure));
    }
    AfterOpenOrClose();
}

void TitlePage::AfterOpenOrClose()
{
    // The other chain's pages stand in the page table from the first on.
    m_screenplay->changes.Publish(ScriptChange::PagesLaidOutFrom(1));
    m_screenplay->edit.ClearSelection();
    if (Paginator* paginator = m_screenplay->paginator.get()) {
        paginator->Reset();
        paginator->Start(0);
    }
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
}

void TitlePage::ApplyState()
{
    if (m_open && !IsSwappedIn())
        SwapIn();
    else if (!m_open && IsSwappedIn())
        SwapOut();
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
}
