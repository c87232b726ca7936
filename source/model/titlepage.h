// The title page: a second chain of paragraphs that the writer edits in the
// same view, with the same commands, as the script. Rather than teaching
// the view, the layout and the commands about two chains, the chains are
// swapped: while the title page is shown its chain is the screenplay's
// `root`, and what belongs to the script's chain alone (its first
// paragraph, the caret, the scroll position, the page count and the locked
// pages) is set aside and brought back when the title page closes.
//
// Invariant: at most one swapper is swapped in, and it is the screenplay's
// active swapper; a swapper is swapped in exactly when its saved root is
// set. Destroying a swapper deletes neither chain: the screenplay owns both.
#pragma once

#include "model/apage.h"
#include "model/pageinfo.h"
#include "model/position.h"

#include <cstdint>

class Paragraph;
class Screenplay;
class ViewerServices;

class RootSwapper {
public:
    RootSwapper(Screenplay* screenplay, Paragraph* root);
    // When swapped in, puts the script's chain back as the screenplay's root.
    virtual ~RootSwapper();
    RootSwapper(const RootSwapper&) = delete;
    RootSwapper& operator=(const RootSwapper&) = delete;

    // The first paragraph of the alternative chain wherever it lives: the
    // screenplay's root while swapped in, else the swapper's own.
    Paragraph* GetRoot() const;
    // The slot that holds that paragraph; readers that replace the chain
    // write through it.
    Paragraph** GetRootRef();
    void SetRoot(Paragraph* p);

    bool IsSwappedIn() const { return m_saved_root != nullptr; }
    // Makes the alternative chain the screenplay's current one (swapping
    // another active swapper out first) and sets the script's state aside.
    void SwapIn();
    // Puts the script's chain and state back. Nothing when not swapped in.
    void SwapOut();
    // Forgets the state of an alternative chain just read in its place:
    // caret at its start, closed, page count 1. Called when not swapped in.
    void Reset();

protected:
    bool m_open = false;
    Screenplay* m_screenplay;  // not owned
    ViewerServices* m_view;    // not owned; may be null

private:
    Paragraph* m_own_root;
    Paragraph* m_saved_root = nullptr;
    ScriptPosition m_own_caret;
    ScriptPosition m_saved_caret;
    uint32_t m_own_pagecount = 1;
    uint32_t m_saved_pagecount = 1;
    // Below 0: take the view's current value at the next swap-in.
    int32_t m_own_scroll_y = 0;
    int32_t m_own_scroll_x = -1;
    int32_t m_saved_scroll_y = 0;
    int32_t m_saved_scroll_x = 0;
    bool m_saved_pages_locked = false;
    APageArray m_saved_a_pages;
    // The script's paginator state while the alternative chain is shown.
    PageInfoArray m_saved_pages;
    uint32_t m_saved_next_page = 1;
    bool m_saved_running = false;
    bool m_saved_navigator_filled = false;

    void SetPaginatorAside();
    void BringPaginatorBack();
};

class TitlePage : public RootSwapper {
public:
    TitlePage(Screenplay* screenplay, Paragraph* root) : RootSwapper(screenplay, root) {}

    bool IsOpen() const { return m_open; }
    // Shows or hides the title page in the view; a call that changes
    // nothing still refreshes the navigator's page line and repaints.
    void SetOpen(bool open);
    // Swaps in or out so that being swapped in matches being open, then
    // repaints (after an export or a print that swapped it out).
    void ApplyState();

private:
    void AfterOpenOrClose();
};
