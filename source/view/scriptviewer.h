// ScriptViewer: the custom-drawn editing window of one open document. It
// owns the document's Screenplay and shows its laid-out pages in four view
// modes at any zoom; it is the ViewerServices the model and the commands
// were built against, so every command drives it.
//
// Painting happens in the paint handler only: Repaint invalidates the page
// or band to redraw and the paint handler draws it (GTK cannot draw
// reliably through a client context). DoPaint draws the whole view on any
// context (a memory context in tests and benchmarks).
#pragma once

#include "model/position.h"
#include "model/viewerservices.h"
#include "view/viewgeometry.h"

#include <wx/timer.h>
#include <wx/window.h>

#include <cstdint>
#include <memory>

class CollaborationServices;
class GlyphRunPainter;
class Paragraph;
class ScriptIconArray;
struct LayoutCell;
struct PageInfo;
class Screenplay;
class ScriptViewer;
class TypingTimer;
class ViewDocument;
struct ViewHit;

// One-shot autosave: each expiry arms the next one.
class AutosaveTimer : public wxTimer {
public:
    explicit AutosaveTimer(ScriptViewer* view) : m_view(view) {}
    void Notify() override;

private:
    ScriptViewer* m_view;
};

// One-shot poll of the document file, re-armed by every check.
class DiskChangeTimer : public wxTimer {
public:
    static constexpr int kIntervalMs = 5000;
    explicit DiskChangeTimer(ScriptViewer* view) : m_view(view) {}
    void Notify() override;

private:
    ScriptViewer* m_view;
};

// A script position mapped onto its laid-out page.
struct ViewHit {
    int cell = -1;     // index of the line cell; -1 for none
    int offset = 0;    // characters from the start of the cell's text
    uint32_t page = 0; // 0 for none
    const PageInfo* page_info = nullptr;
};

class ScriptViewer : public wxWindow, public ViewerServices {
public:
    static constexpr int kAutosaveRetryMs = 5000;

    // A view of the document (which may be null) as a child of parent; not
    // ready until the document has been read into the model.
    ScriptViewer(wxWindow* parent, ViewDocument* document);
    ~ScriptViewer() override;
    ScriptViewer(const ScriptViewer&) = delete;
    ScriptViewer& operator=(const ScriptViewer&) = delete;

    Screenplay& GetScreenplay() { return *m_screenplay; }
    const Screenplay& GetScreenplay() const { return *m_screenplay; }
    bool IsReady() const { return m_ready; }
    void SetReady(bool ready) { m_ready = ready; }
    void SetLocked(bool locked) { m_locked = locked; }
    void SetPrinting(bool printing) { m_printing = printing; }
    ViewDocument* GetViewDocument() const { return m_document; }
    // The document's shared-session client (not owned; null for none).
    void SetCollaboration(CollaborationServices* session) { m_collaboration = session; }

    // ---- window overrides
    void SetFocus() override;
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;
    bool SetCursor(const wxCursor& cursor) override;

    // ---- lifecycle (scriptviewer.cpp)
    void CheckDiskChange();
    void StartAutosaveTimer(bool start, int milliseconds);
    void SetInitialPosition();
    // Opens or closes the title page in the editor, as an undoable step.
    void ShowTitlePage(bool open);
    AutosaveTimer& GetAutosaveTimer() { return *m_autosavetimer; }
    DiskChangeTimer& GetDiskChangeTimer() { return *m_diskchangetimer; }
    TypingTimer& GetTypingTimer() { return *m_typingtimer; }

    // ---- metrics, modes and zoom (scriptviewer_metrics.cpp)
    void SetupMetrics();
    void SetViewMode(int mode);
    void SetPagesAcross();
    void SetZoomForPrinting(double zoom, unsigned page);
    void ZoomDialog();
    void ZoomToPageWidth();
    // Applies a zoom entered as text ("150", "150 %"); false with the
    // message when it is no number from 25 to 500.
    bool ApplyZoomText(const wxString& text);
    unsigned GetPageGap() const { return m_pagegap; }
    unsigned GetPagesAcross() const { return m_pagesacross; }
    double GetYScaleAdjust() const { return m_yscale_adjust; }
    int LineHeight() const { return ViewerServices::LineHeight(*m_screenplay); }
    int NormalCharWidth() const { return ViewerServices::NormalCharWidth(*m_screenplay); }

    // ---- geometry and scrolling (scriptviewer_scroll.cpp)
    ViewGeometry Geometry() const;
    int TotalPagesHeight(uint32_t n) const { return Geometry().TotalPagesHeight(n); }
    wxRect GetPageRect(uint32_t n) const { return Geometry().GetPageRect(n); }
    uint32_t GetPageAtPoint(const wxPoint& point) const { return Geometry().GetPageAtPoint(point); }
    uint32_t GetCurrentPage(bool middle) const;
    uint32_t GetPageOfPosition(const ScriptPosition& position, uint32_t start, bool visible_only);
    bool IsPositionVisible(const ScriptPosition& position);
    ViewHit ScriptPositionToCell(const ScriptPosition& position, bool from_current_page);
    wxPoint ScriptPositionToPoint(const ScriptPosition& position, bool from_current_page);
    // The client point of a mapped position (the top of its line).
    wxPoint HitToPoint(const ViewHit& hit);
    // The width of the cell's first length characters, in view units.
    int CellTextWidth(const LayoutCell& cell, int length);
    void CenterPages(int flags);
    void ScrollToPosition(const ScriptPosition& position, int mode);
    void ScrollLine(int direction);
    void ScrollPage(int direction);

    // ---- painting (scriptviewer_paint.cpp)
    void DoPaint(wxDC& dc);
    // Draws what the last Repaint asked for (a band of a page, or the whole
    // view) onto the context, as the paint handler would.
    void PaintRequested(wxDC& dc);
    // Asks for a partial repaint of a rectangle (view units) of one page.
    void SetPartialRepaint(unsigned page, const wxRect& rect);
    void SetFullRepaint() { m_fullrepaint = true; }
    bool IsPainting() const { return m_painting; }
    bool GetWholePageDrawn() const { return m_wholepagedrawn; }
    void SetFocusMode(bool on) { m_focusmode = on; }
    bool GetFocusMode() const { return m_focusmode; }
    void SetTunerParagraph(Paragraph* paragraph) { m_tunerparagraph = paragraph; }
    Paragraph* GetHoverAlt() const { return m_hoveralt; }
    void SetHoverAlt(Paragraph* paragraph, int part);
    // The page's margin icons whose paragraphs still lie on the page (icons
    // of paragraphs an edit took away are dropped first); none for a page
    // that is not laid out or must be laid out again.
    const ScriptIconArray* GetPageIcons(uint32_t page);

    // ---- ViewerServices
    int GetHorizontalPixelsPerInch() const override { return m_pixelsperinchx; }
    int GetVerticalPixelsPerInch() const override { return m_pixelsperinchy; }
    ScriptPosition GetCaretPosition() const override { return m_caret; }
    void SetCaretPosition(const ScriptPosition& position) override;
    ScriptRange GetSelectionRange() const override { return m_selection; }
    void SetSelectionRange(const ScriptRange& range) override;
    int GetScrollX() const override { return m_scrollx; }
    int GetScrollY() const override { return m_scrolly; }
    void SetScrollPosition(int x, int y) override;
    bool IsLockedForEditing() const override { return m_locked; }
    void Repaint() override;
    void SetPainting(bool on) override { m_repaintallowed = on; }
    void RelayoutAndRepaint() override;
    void UpdateCaret(bool flag) override;
    uint32_t GetCurrentPage() const override { return GetCurrentPage(false); }
    void ScrollToCaret(int mode) override;
    wxString GetDocumentName() const override;
    CollaborationServices* GetCollaboration() const override { return m_collaboration; }
    std::unique_ptr<wxDC> CreateMeasuringContext() const override;
    // The view's own measuring context, kept for the caret and the redraw.
    wxDC& MeasuringContext() const;
    int GetViewMode() const override { return m_viewmode; }
    bool IsPrinting() const override { return m_printing; }
    bool IsDocumentReady() const override { return m_ready; }
    bool IsPageVisible(uint32_t page) const override { return Geometry().IsPageVisible(page); }
    bool IsBusy() const override { return m_painting || m_printing; }
    void ConstrainScrollPosition() override;
    void UpdateScrollbars() override;
    void SetCaretUpdatePending() override { m_caretpending = true; }
    void RelayoutParagraphAndRepaint(Paragraph* paragraph) override;
    void RedrawParagraph(const ScriptPosition& position) override;
    bool IsPositionInLaidOutLine(const ScriptPosition& position) const override;
    double GetZoom() const override { return m_zoom; }
    void SetZoom(double zoom) override;
    void ForgetMarkerUnderMouse() override { m_hoveralt = nullptr; m_hoveraltpart = 0; }
    void SetCapitalizeNext(bool on) override { m_sentencestart = on; }
    bool IsCaretVisible() const override;
    void ShowCaret(bool show) override;
    ScriptRange GetSelection() const override;
    ScriptRange GetWordRange(const ScriptPosition& position) const override;
    ScriptPosition GetWordStart(const ScriptPosition& position) const override;
    void ResetPreviousCaret() override { m_lastcaret = ScriptPosition(); }

    // ---- keyboard input (scriptviewer_keys.cpp)
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    // Moves a caret followed only by spaces to the end of its paragraph.
    void SkipTrailingSpaces();
    // Offers the speaker before the last one on a new cue after dialogue;
    // true when the offer was shown.
    bool SuggestAlternateSpeaker(Paragraph* paragraph);
    // The element chooser: the caret's paragraph (inserting: a new one at
    // the caret) takes the chosen element. x, y: screen position, -1 leaves
    // the chooser's own.
    void ApplyElement(bool insert, int x, int y);
    bool GetSentenceStart() const { return m_sentencestart; }
    wxUniChar GetPendingAccent() const { return m_pendingaccent; }

    // ---- caret movement and selection (scriptviewer_caret.cpp)
    void MoveCharacter(int direction);
    void MoveWord(int direction);
    void MoveLineStart();
    void MoveLineEnd();
    void MoveLine(int direction);
    void MovePage(int direction);
    void MoveToPage(int direction);
    void MoveParagraph(int direction);
    void MoveToEnd();
    void MoveToStart();
    ScriptPosition GetWordEnd(const ScriptPosition& position) const;
    ScriptPosition CellHitToPosition(const ViewHit& hit) const;
    void SelectAll();
    void GoToPosition(const ScriptPosition& position);
    // The script position under a client point (nearest text line of the
    // page under it); invalid when no text is laid out there.
    ScriptPosition PositionFromPoint(int x, int y);
    // The caret's goal column for vertical movement, inches from the left.
    double GetGoalX() const { return m_goalx; }
    ScriptRange GetAnchor() const { return m_anchor; }

    // ---- redraw after edits (scriptviewer_redraw.cpp)
    void RedrawParagraph(const ScriptPosition& position, bool selection);
    void RedrawSelectionChange();
    void RelayoutRangeAndRepaint(Paragraph* first, Paragraph* last);
    // The page and band of the last partial repaint request (page 0: the
    // whole view was asked for).
    unsigned GetPartialPage() const { return m_partialpage; }
    // A repaint was asked for and no paint has drawn it yet.
    bool IsRepaintPending() const { return m_paintqueued; }
    wxRect GetPartialRect() const { return m_partialrect; }

private:
    friend class AutosaveTimer;

    // Event handlers.
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnGestureZoom(wxZoomGestureEvent&) {}
    void OnRightDown(wxMouseEvent&) {}
    void OnRightUp(wxMouseEvent& event) { event.Skip(); }

    void Render(wxDC& dc);
    void AfterZoomChange();
    void OnKillFocus(wxFocusEvent& event);
    void DrawCaretMark(wxDC& dc);
    // Records where the caret mark now stands (client pixels) and asks for
    // the old and the new place to be repainted while it is shown.
    void MoveCaretMark(const wxRect& rect);

    // Keyboard input (scriptviewer_keys.cpp).
    void DispatchKey(int key, int modifiers, wxKeyEvent& event);
    void DoBackspace(bool word);
    void DoDelete(bool word);
    bool JoinsOtherElement(bool backward) const;
    void DoTab();
    bool CompleteSceneTime();
    void OnSetFocus(wxFocusEvent& event);
    void DoEnter(int modifiers);
    void ReformatAfterEnter(Paragraph* paragraph);
    void DoEscape();
    // False when the key types nothing and goes on to the toolkit.
    bool DoTypedText(wxUniChar ch, int key, int modifiers);
    void UpdateSentenceStart(wxUniChar ch);
    void ReformatOnSpace();
    void CutToParagraphEnd();

    // Caret movement (scriptviewer_caret.cpp).
    void NavigationKey(int key, int modifiers);
    void TakeCaretFromSelection(int key);
    void MoveByModifiers(int key, int modifiers);
    void ExtendSelection();
    void MakeCaretVisible();
    ViewHit CaretCell();
    void FinishMove(int scroll_mode);
    bool MoveLineAcrossPage(int direction, const ViewHit& hit, int target_x);
    void PlaceCaretMark(bool keep_goal);
    void ReportCaret();
    int ClientXFromGoal() const;
    int OffsetInCell(const LayoutCell& cell, int x);
    ScriptPosition PositionOnLine(uint32_t page_number, int cell_index, int client_x);
    double GoalFromClientX(int x) const;

    // Redraw (scriptviewer_redraw.cpp).
    void RedrawWholePage(uint32_t n, PageInfo& page);
    void RelayoutVisibleFrom(uint32_t first);
    bool SelectionBand(PageInfo& page, int& first, int& last);
    void WidenBand(PageInfo& page, int& first, int& last, bool selection, bool& fallback);
    wxRect BandRect(uint32_t n, const PageInfo& page, int first, int last) const;
    wxRect PartialRepaintDeviceRect() const;
    bool IsInScreenplay(const ScriptPosition& position) const;
    void NotifyAutosave();
    void RestartDiskPoll();

    ScriptPosition m_caret;
    ScriptPosition m_initialcaret;
    ScriptPosition m_lastcaret;
    ScriptRange m_selection;
    ScriptRange m_lastselection;
    bool m_caretpending = false;
    bool m_ready = false;
    bool m_locked = false;
    ViewDocument* m_document;  // not owned
    CollaborationServices* m_collaboration = nullptr;  // not owned
    std::unique_ptr<Screenplay> m_screenplay;
    wxWindow* m_parentwindow;
    std::unique_ptr<TypingTimer> m_typingtimer;
    std::unique_ptr<AutosaveTimer> m_autosavetimer;
    std::unique_ptr<DiskChangeTimer> m_diskchangetimer;
    bool m_diskchangepending = false;  // a change seen while it could not be offered
    bool m_printing = false;
    int m_scrollx = 0;
    int m_scrolly = 0;
    int m_paintedscrollx = 0;
    int m_paintedscrolly = 0;
    bool m_wholepagedrawn = true;
    unsigned m_pagegap = 0;
    double m_zoom = 1.0;
    int m_viewmode = kViewNormal;
    unsigned m_pagesacross = 1;
    int m_pixelsperinchx = 0;
    int m_pixelsperinchy = 0;
    double m_yscale_adjust = 1.0;
    bool m_focusmode = false;
    Paragraph* m_tunerparagraph = nullptr;
    Paragraph* m_hoveralt = nullptr;
    int m_hoveraltpart = 0;
    bool m_painting = false;
    bool m_paintqueued = false;
    bool m_repaintallowed = true;
    bool m_fullrepaint = false;
    unsigned m_partialpage = 0;
    wxRect m_partialrect{0, 0, 0, 0};
    bool m_partialredraw = false;
    ScriptRange m_paintedselection;
    wxPoint m_lastclickpos{0, 0};
    bool m_pointerhidden = false;
    bool m_sentencestart = true;
    ScriptRange m_anchor;
    ScriptPosition m_activeend;
    bool m_keyselecting = false;
    bool m_pendingclick = false;
    double m_goalx = 0.0;
    wxUniChar m_pendingaccent = 0;
    wxUniChar m_lasttypedchar = ' ';
    std::unique_ptr<GlyphRunPainter> m_glyphs;
    mutable std::unique_ptr<wxDC> m_measuringdc;
    static constexpr int kCaretNowhere = -10000;
    bool m_caretshown = false;
    wxRect m_caretrect{kCaretNowhere, kCaretNowhere, 2, 1};

    wxDECLARE_EVENT_TABLE();
};
