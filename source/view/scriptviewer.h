// ScriptViewer: the custom-drawn editing window of one open document. It
// owns the document's Screenplay and shows its laid-out pages in four view
// modes at any zoom; it is the ViewerServices the model and the commands
// were built against, so every command drives it.
//
// Painting happens in the paint handler only: Repaint invalidates the page
// or band to redraw and the paint handler draws it (GTK cannot draw
// reliably through a client context). DoPaint draws the whole view on any
// context (a memory context in tests and benchmarks). What to draw and the
// drawing itself belong to the view's renderer (ScriptViewRenderer), to
// which the view hands its paint and repaint calls; what the keyboard and
// the mouse do belongs to its input controller (ScriptInputController), to
// which the view hands the key, focus and mouse events.
#pragma once

#include "foundation/publisher.h"
#include "model/editstate.h"
#include "model/position.h"
#include "model/viewerservices.h"
#include "view/invalidation.h"
#include "view/scriptviewrenderer.h"
#include "view/viewgeometry.h"

#include <wx/arrstr.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <cstdint>
#include <functional>
#include <memory>

class CollaborationServices;
class IndexCardServices;
struct FindSpec;
class TextLeaf;
class wxImage;
class Paragraph;
class RulerPanel;
class ScriptIconArray;
class ScriptInputController;
struct LayoutCell;
struct PageInfo;
class Screenplay;
class ScriptEditor;
class ScriptViewer;
class TypingTimer;
class ViewDocument;
class ViewHost;
struct ViewHit;
class AnimationManager;
class AutoComplete;
class ScriptTextDropTarget;
class ScriptViewerAccessible;
struct ScriptIcon;
struct ScriptChange;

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

// A repeating timer that counts its ticks from 0 at every start, so that
// the first tick can reset what the ticks build up (a scroll step).
class TickTimer : public wxTimer {
public:
    bool Start(int milliseconds = -1, bool oneShot = wxTIMER_CONTINUOUS) override
    {
        m_ticks = 0;
        return wxTimer::Start(milliseconds, oneShot);
    }

protected:
    // The count before this tick, then one more.
    int NextTick() { return m_ticks++; }

private:
    int m_ticks = 0;
};

// The edge scrolling of a drag held near the view's edges: the first edge
// the mouse (client pixels) lies within (top, bottom, left, right margins)
// moves the scroll position by the step, which grows by 2 a tick up to
// 200; away from every edge the step returns to 20. True at an edge.
bool ScrollAtEdge(const wxPoint& mouse, const wxSize& client, const int margins[4], int& step, int& scroll_x,
                  int& scroll_y);

// Scrolls the view while a press-and-drag selection is held near an edge.
class MouseViewerDragTimer : public TickTimer {
public:
    explicit MouseViewerDragTimer(ScriptViewer* view) : m_view(view) {}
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
    // ready until the document has been read into the model. The host is
    // the window around the view (not owned); null for a view on its own,
    // which then asks nothing of any window.
    ScriptViewer(wxWindow* parent, ViewDocument* document, ViewHost* host);
    ~ScriptViewer() override;
    ScriptViewer(const ScriptViewer&) = delete;
    ScriptViewer& operator=(const ScriptViewer&) = delete;

    Screenplay& GetScreenplay() { return *m_screenplay; }
    const Screenplay& GetScreenplay() const { return *m_screenplay; }
    // The editor of the screenplay, which owns its undo history.
    ScriptEditor& GetEditor() { return *m_editor; }
    const ScriptEditor& GetEditor() const { return *m_editor; }
    bool IsReady() const { return m_ready; }
    void SetReady(bool ready) { m_ready = ready; }
    // A locked view takes no edits: no typing, no clicks into the text, no
    // drop, and the main window's editing commands are refused. It shows
    // no caret while locked; the caret comes back with the focus.
    void SetLocked(bool locked);
    bool IsLockedForEditing() const { return m_edit->locked; }
    // Whether the view shows the index cards in place of the script.
    bool IndexCardsShown() const { return m_edit->cards.shown; }
    // The view's index cards (a child window of the view, made by the main
    // window); null until they are made.
    IndexCardServices* GetIndexCards() const { return m_cards; }
    void SetIndexCards(IndexCardServices* cards) { m_cards = cards; }
    // Shows the index cards in place of the pages, or the pages again.
    void ShowIndexCards(bool show);
    void SetPrinting(bool printing) { m_printing = printing; }
    ViewDocument* GetViewDocument() const { return m_document; }
    ViewHost* GetHost() const { return m_host; }
    // The document's shared-session client (not owned; null for none).
    void SetCollaboration(CollaborationServices* session);
    // Makes the session the view's own: set as its collaboration and
    // deleted by the view before its screenplay goes.
    void AdoptCollaboration(std::unique_ptr<CollaborationServices> session);
    // The notices that float over the view ("Saved.").
    AnimationManager& GetAnimations();
    // The notices' manager once a notice was shown, else null.
    AnimationManager* FindAnimations() const { return m_animations.get(); }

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
    // After a change of the colour scheme: the view's backdrop, its ruler
    // and its tagging window take the new colours and are painted anew.
    void RefreshColours();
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
    // The margin icon of kind (any scene-version kind answers for the bit)
    // of the position's paragraph on the page that holds the position,
    // searched from the page at the top of the view; null when there is none.
    ScriptIcon* FindPageIcon(const ScriptPosition& position, int kind);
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
    // The caret mark, drawn with the text by the paint.
    void DrawCaretMark(wxDC& dc, const wxColour& colour);
    // Draws what the last Repaint asked for (a band of a page, or the whole
    // view) onto the context, as the paint handler would.
    void PaintRequested(wxDC& dc);
    // Asks for a partial repaint of a rectangle (view units) of one page.
    void SetPartialRepaint(unsigned page, const wxRect& rect);
    bool IsPainting() const { return m_renderer->IsPainting(); }
    // Whether the main window's current view hides this one: both tabs sit
    // in one tab control of the document notebook, where only the selected
    // tab shows. A view shown in another pane of a split notebook is not
    // hidden.
    bool IsCoveredByCurrentView() const;
    bool GetWholePageDrawn() const { return m_renderer->GetWholePageDrawn(); }
    void SetFocusMode(bool on) { m_focusmode = on; }
    bool GetFocusMode() const { return m_focusmode; }
    void SetTunerParagraph(Paragraph* paragraph) { m_tunerparagraph = paragraph; }
    Paragraph* GetTunerParagraph() const { return m_tunerparagraph; }
    Paragraph* GetHoverAlt() const { return m_hoveralt; }
    int GetHoverAltPart() const { return m_hoveraltpart; }
    void SetHoverAlt(Paragraph* paragraph, int part);
    // The page's margin icons whose paragraphs still lie on the page (icons
    // of paragraphs an edit took away are dropped first); none for a page
    // that is not laid out or must be laid out again.
    const ScriptIconArray* GetPageIcons(uint32_t page);

    // ---- ViewerServices
    int GetHorizontalPixelsPerInch() const override { return m_pixelsperinchx; }
    int GetVerticalPixelsPerInch() const override { return m_pixelsperinchy; }
    int GetScrollX() const override { return m_scrollx; }
    int GetScrollY() const override { return m_scrolly; }
    void SetScrollPosition(int x, int y) override;
    uint32_t GetCurrentPage() const override { return GetCurrentPage(false); }
    std::unique_ptr<wxDC> CreateMeasuringContext() const override;
    // The view's own measuring context, kept for the caret and the redraw.
    wxDC& MeasuringContext() const;
    int GetViewMode() const override { return m_viewmode; }
    bool IsPrinting() const override { return m_printing; }
    bool IsDocumentReady() const override { return m_ready; }
    bool IsPageVisible(uint32_t page) const override { return Geometry().IsPageVisible(page); }
    bool IsPositionInLaidOutLine(const ScriptPosition& position) const override;
    bool IsCaretVisible() const override;
    ScriptRange GetWordRange(const ScriptPosition& position) const override;
    ScriptPosition GetWordStart(const ScriptPosition& position) const override;
    // This view shows no index cards: the script is always shown.

    // The caret and the selection, kept in the screenplay's edit state,
    // which commands set as well.
    const EditState& Edit() const { return *m_edit; }
    ScriptPosition GetCaretPosition() const { return m_edit->caret; }
    void SetCaretPosition(const ScriptPosition& position) { m_edit->SetCaret(position); }
    ScriptRange GetSelectionRange() const { return m_edit->selection; }
    // Where the view's commands and panes take the writer to be: the caret,
    // or without one (a search leaves its match selected alone) the
    // selection's start.
    ScriptPosition GetStartingPoint() const;
    void SetSelectionRange(const ScriptRange& range) { m_edit->SetSelection(range); }
    void ClearSelection() { m_edit->ClearSelection(); }
    // The selection as Delete and Backspace remove it.
    ScriptRange GetSelection() const { return m_edit->SmartSelection(); }
    // Forgets the caret last reported (the chain changed).
    void ResetPreviousCaret() { m_edit->last_caret = ScriptPosition(); }
    // Drags from the view: the press inside the selection, and the
    // paragraph whose note is being dragged.
    bool IsDragPending() const { return m_edit->drag_pending; }
    Paragraph* GetNoteDragParagraph() const { return m_edit->note_drag; }
    void SetNoteDragParagraph(Paragraph* paragraph) { m_edit->note_drag = paragraph; }
    // The document's collaboration session; null when it has none.
    CollaborationServices* GetCollaboration() const;
    // Asks whether to resync before leaving the connected session, then
    // ends it at once (No) or once the relay's copy is loaded (Yes); Cancel
    // and a view without a connected session change nothing.
    void LeaveCollaboration();
    void Repaint();
    // Switches painting off and on again around work that lays out pages
    // the view must not show half done.
    void SetPainting(bool on) { m_renderer->AllowRepaint(on); }
    void RelayoutAndRepaint();
    // Places the caret mark after a change and reports caret and selection
    // to the panels that follow them.
    void UpdateCaret(bool flag);
    // Scrolls the caret (or the selection end) into view.
    void ScrollToCaret(int mode);
    // The view is busy (painting, printing): panels wait.
    bool IsBusy() const { return IsPainting() || m_printing; }
    void ConstrainScrollPosition();
    void UpdateScrollbars();
    void RelayoutParagraphAndRepaint(Paragraph* paragraph);
    void RedrawParagraph(const ScriptPosition& position);
    double GetZoom() const { return m_zoom; }
    void SetZoom(double zoom);
    void ForgetMarkerUnderMouse() { m_hoveralt = nullptr; m_hoveraltpart = 0; }
    void ShowCaret(bool show);

    // What the keyboard and the mouse do here; it takes the toolkit's key,
    // focus and mouse events itself.
    ScriptInputController& Input() { return *m_input; }
    const ScriptInputController& Input() const { return *m_input; }
    // Idle work: follows the "Spell checking" setting and checks a slice of
    // paragraphs in the background, never ahead of pagination.
    void OnIdle(wxIdleEvent& event);
    bool GetSentenceStart() const { return m_edit->capitalize_next; }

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
    // The line as laid out on its page that holds the position: from its
    // first character to the start of the next line (a paragraph's last
    // line ends at the paragraph's end); an empty range where the position
    // is not laid out.
    ScriptRange GetLineRange(const ScriptPosition& position);
    // The client rectangle of the character at the position (one character
    // wide at a line's end); empty where the position is not laid out.
    wxRect GetCharacterRect(const ScriptPosition& position);
    void SelectAll();
    void GoToPosition(const ScriptPosition& position);
    // The script position under a client point (nearest text line of the
    // page under it); invalid when no text is laid out there.
    ScriptPosition PositionFromPoint(int x, int y);
    // The caret's goal column for vertical movement, inches from the left.
    double GetGoalX() const { return m_edit->goal_x; }
    ScriptRange GetAnchor() const { return m_edit->anchor; }
    void SetAnchor(const ScriptRange& anchor) { m_edit->anchor = anchor; }

    // ---- hit-testing and hover (scriptviewer_mouse.cpp)
    using wxWindow::HitTest;
    // The line cell under a client point; with exact only a text cell that
    // holds the point counts, else the nearest one (across columns).
    ViewHit HitTest(int x, int y, bool exact);
    // The place under a client point as the mouse takes it (HitTest, not
    // exact); invalid off the text.
    ScriptPosition MousePosition(int x, int y);
    // Whether an alternates icon is expanded into its four buttons.
    static bool IsExpanded(const ScriptIcon& icon);
    ScriptPosition GetPendingClick() const { return m_pendingclick; }
    MouseViewerDragTimer& GetDragTimer() { return *m_dragtimer; }
    // The view's drop target (owned by the window), autocomplete pop-up
    // (a child window) and screen-reader answers.
    ScriptTextDropTarget* GetTextDropTarget() const { return m_droptarget; }
    AutoComplete* GetAutoComplete() const { return m_autocomplete; }
    ScriptViewerAccessible& GetAccessible() { return *m_accessible; }
    ScriptViewerAccessible* FindAccessible() const { return m_accessible.get(); }
    void ClearDropCaret();
    // Opens, narrows or hides the autocomplete pop-up for the text before
    // the position; force opens it with nothing typed yet.
    void CheckAutoComplete(const ScriptPosition& position, bool force);
    bool IsFullRelayoutRequested() const override { return m_renderer->IsFullRelayoutRequested(); }
    int GetCaretMarkHeight() const { return m_caretrect.height; }
    // ViewerServices: what the drags of the selection and of a note need.
    int RunDrag(wxDataObject& data) override;

    // ---- redraw after edits (scriptviewrenderer_redraw.cpp, through the
    // renderer)
    // Lays out and draws again what the change left stale; the one way to
    // ask the view for a repaint of more than Repaint's pending request.
    void Invalidate(const Invalidation& what);
    void RedrawParagraph(const ScriptPosition& position, bool selection);
    // Brings the view up to date with one announced change.
    void OnScriptChange(const ScriptChange& change);
    // The caret placed, revealed, hidden or shown.
    void FollowCaret(const ScriptChange& change);
    // The title of the notebook tab that shows the view (none here).
    virtual void SetDocumentTabText(const wxString& /*text*/) {}
    void RedrawSelectionChange();
    // The page and band of the last partial repaint request (page 0: the
    // whole view was asked for).
    unsigned GetPartialPage() const { return m_renderer->GetPartialPage(); }
    // A repaint was asked for and no paint has drawn it yet.
    bool IsRepaintPending() const { return m_renderer->IsRepaintPending(); }
    wxRect GetPartialRect() const { return m_renderer->GetPartialRect(); }

    // ---- find-next commands and links (scriptviewer_find.cpp)
    // Selects the next match of the search; true when a new match is
    // selected (the caret is then cleared).
    bool FindNext(const FindSpec& spec);
    void FindNextAdjustedLine(bool forward);
    void FindNextBookmark(bool forward);
    void FindNextNote(bool forward);
    void FindNextHighlighting(bool forward);
    void FindNextRevision(bool forward);
    void FindNextError(bool forward);
    // Puts the caret at the first paragraph carrying the name (compared
    // exactly); false with a message when there is none.
    bool GoToBookmark(const wxString& name);
    // Follows the link at the caret or selection: a bookmark of this script,
    // or a web or mail address handed to the desktop. Other addresses are
    // refused with a message.
    void FollowLink();
    void Replace(const FindSpec& spec, const wxString& replacement, bool all);
    // Stands in for the desktop's browser when web links are followed.
    void SetLinkLauncher(std::function<void(const wxString&)> launcher) { m_linklauncher = std::move(launcher); }

    // ---- bookmarks, notes, synopses, links and images (scriptviewer_notes.cpp)
    void EditBookmark();
    void DeleteBookmark();
    void TitlePageBookmark(const wxString& field);
    void EditNote();
    void DeleteNote();
    // x, y: where the editor goes in view coordinates (wxDefaultCoord for
    // its own place); title: its window title (empty for its own).
    void EditSynopsis(int x, int y, const wxString& title);
    void DeleteSynopsis();
    // index: a synopsis colour label 0 to 7, or 8 to choose a colour.
    void SynopsisColor(int index);
    void EditLink();
    void RemoveLink();
    void InsertImage();
    // The part of InsertImage after the file is chosen: the picture goes
    // into the document's cache folder and in at the caret, or the writer
    // is told that it cannot be added.
    void InsertImageFile(const wxString& path);
    void ImageSize();
    // The image at the caret (owned by the screenplay's cache), or null.
    const wxImage* GetImageAtCaret();
    ScriptRange GetImageRange() const;
    TextLeaf* GetImageRunAtCaret() const;
    // The range widened to whole runs, over neighbouring runs of the same
    // format; invalid for an invalid range.
    ScriptRange GetRunRange(const ScriptRange& range) const;
    // A paragraph shows a bookmark, note or synopsis icon that an open
    // editor put there; nothing may be saved meanwhile.
    bool HasAnnotationPlaceholder() const { return m_placeholders > 0; }

    // ---- alts, scene versions and revisions (scriptviewer_revisions.cpp)
    void AddAlt();
    void DeleteAlt();
    void NextPrevAlt(bool next);
    void ShowAlts();
    void SeparateAlts();
    void EditAlts();
    void SceneVersions();
    void OmitScene();
    void DualDialogue();
    void RevisionMode();
    void Revisions();
    void ModifyRevisions();

    // ---- document password and spelling (scriptviewer_spelling.cpp)
    void DocumentPassword();
    void SpellCheck();
    // Replaces the misspelled word at the spelling position by entry index
    // of m_suggestions.
    void SpellingChange(int index);
    void IgnoreSpelling();
    // list: the screenplay's user dictionary or the global dictionary.
    void SpellingLearn(wxArrayString& list);
    // The suggestions for the misspelled word at the caret, in the spelling
    // interface's order, as the main window put them into the context menu
    // (at most five). A suggestion is applied only while the list still
    // belongs to the word at the spelling position.
    wxArrayString m_suggestions;
    // ---- ruler and line length (scriptviewer_ruler.cpp)
    // Step 0 opens or closes the line-length controls; -1 and 1 shorten or
    // lengthen the current element's line by a tenth of an inch.
    void AdjustLineLength(int step);
    void UpdateRulerVisibility();
    void UpdateRuler(bool recompute);
    bool IsRulerShown() const override;
    bool RulerHasSelectionIndents() const override;
    void UpdateRulerPanelVisibility() { UpdateRulerVisibility(); }
    RulerPanel* GetRuler() const { return m_ruler; }
    // The height the shown ruler covers at the top of the view (0 hidden).
    int GetRulerCover() const;

    // ---- element, style, font, case and line commands (scriptviewer_format.cpp)
    void CreateStyle();
    void ModifyStyle();
    void DeleteElement();
    void DocumentFont();
    void ChooseFont();
    void ChooseFontColor();
    // Kind 0 toggles upper and lower case, 1 cycles through title case too.
    void ChangeCase(int kind);
    void AutoAdjustLines();
    // The selection, or the empty range at the caret, to format; invalid
    // when locked out, while the index cards show, or when the writer
    // declines formatting the whole script.
    ScriptRange GetFormatRange();

    // ---- numbering and page-lock commands (scriptviewer_numbering.cpp)
    // element 1 is the scene heading; -1 the caret's element (editing,
    // renumbering) or one the writer chooses (locking).
    void EditElementNumber(int element);
    void RenumberElements(int element);
    void LockElementNumbers(int element);
    void EditPageNumber();
    void RenumberPages();
    void LockPageNumbers();
    void UnlockPage();
    void APageRevision();
    // Each tells the writer and returns false when the state is wrong.
    bool CheckElementNumbering(int32_t style_index);
    bool CheckElementNumbersLocked(int32_t style_index);
    bool CheckPageNumbersLocked();

    // ---- format dialogs and tool windows (scriptviewer_tools.cpp)
    void MoreContinued();
    void HeaderFooter();
    void PageLayout();
    void PageNumbering();
    // element 1: scene numbering; -1: an element chosen in the dialog.
    void ElementNumbering(int element);
    void Reformat();
    void ConfigureHighlighting();
    void EditFountain();
    // Both names empty from the menu; filled in from the characters list.
    void ChangeCharacterName(const wxString& current, const wxString& renamed);
    void DialogueTuner();
    void ListsDialog(int command);
    void Narrate();
    void Tagging();
    // Hides (never destroys) the floating tool windows of this view and of
    // the main window.
    void HideFloatingFrames();
    bool IsHighlighting() const { return m_highlighting; }
    wxWindow* GetDialogueTuner() const { return m_dialoguetuner; }
    // The tuner forgets itself here as it closes.
    void ForgetDialogueTuner() { m_dialoguetuner = nullptr; }
    wxWindow* GetNarration() const { return m_narration; }
    wxWindow* GetTaggingWindow() const { return m_tagging; }
    // The tagging window, shown or hidden, rebuilds its tagged items.
    void RefreshTaggedItems();
    // The range widened to whole dialogue blocks and whole paragraphs.
    ScriptRange FountainBlock(ScriptRange range) const;
    // The speakers of the script's cues, sorted, each once.
    wxArrayString SpeakingCharacters() const;

private:
    friend class AutosaveTimer;
    // The view's parts work on its state directly.
    friend class ScriptInputController;

    // Event handlers.
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnSize(wxSizeEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnGestureZoom(wxZoomGestureEvent&) {}
    // GTK makes the context-menu event from a right press that nobody
    // handled, so the press goes on to the system; a right double click is
    // swallowed, so one click opens one menu.
    void OnRightDown(wxMouseEvent& event) { event.Skip(); }
    void OnRightDClick(wxMouseEvent&) {}
    void OnRightUp(wxMouseEvent& event) { event.Skip(); }

    void AfterZoomChange();
    // Records where the caret mark now stands (client pixels) and asks for
    // the old and the new place to be repainted while it is shown.
    void MoveCaretMark(const wxRect& rect);

    // Caret movement (scriptviewer_caret.cpp).
    void NavigationKey(int key, int modifiers);
    void TakeCaretFromSelection(int key);
    void MoveByModifiers(int key, int modifiers);
    void ExtendSelection();
    void MakeCaretVisible();
    ViewHit CaretCell();
    void FinishMove(int scroll_mode);
    bool MoveLineAcrossPage(int direction, const ViewHit& hit, int target_x);
    ScriptPosition PastShortPage(const ScriptPosition& p, int target_x);
    void PlaceCaretMark(bool keep_goal);
    void ReportCaret();
    // The shown tagging window follows the caret and selection.
    void UpdateTaggingWindow();
    int ClientXFromGoal() const;
    int OffsetInCell(const LayoutCell& cell, int x);
    ScriptPosition PositionOnLine(uint32_t page_number, int cell_index, int client_x);
    double GoalFromClientX(int x) const;

    // Hit-testing (scriptviewer_mouse.cpp).
    wxPoint Unzoomed(const wxPoint& point) const;
    int NearestTextCell(const PageInfo& page, double px, double py, bool exact) const;
    // Commands that ask the writer (scriptviewer_format.cpp,
    // scriptviewer_numbering.cpp).
    wxWindow* DialogParent();
    CollaborationServices* EditLockSession() const;
    Paragraph* CurrentParagraph() const;
    int32_t NumberedElementAtCaret(int element);
    wxString ElementWord(int32_t index, bool caption) const;
    uint32_t PageForNumbering();
    bool ConfirmResync();
    bool CheckElementState(int32_t style_index, bool locked);
    void AskPageNumber(bool renumber);
    void DestroyToolWindows();

    // The document's state (scriptviewer.cpp, scriptviewer_changes.cpp).
    bool IsInScreenplay(const ScriptPosition& position) const;
    void NotifyAutosave();
    void RestartDiskPoll();
    void ShowModifiedInTab();

    ScriptPosition m_initialcaret;
    bool m_ready = false;
    // The "Spell checking" setting as the view last saw it.
    bool m_spellchecking = false;
    ViewDocument* m_document;  // not owned
    ViewHost* m_host;          // not owned; may be null
    std::unique_ptr<Screenplay> m_screenplay;
    std::unique_ptr<ScriptEditor> m_editor;  // m_screenplay's; goes before it
    EditState* m_edit = nullptr;  // m_screenplay's
    Subscription m_changes;  // to m_screenplay's announcements
    wxWindow* m_parentwindow;
    std::unique_ptr<TypingTimer> m_typingtimer;
    std::unique_ptr<CollaborationServices> m_ownsession;  // the adopted session
    std::unique_ptr<AnimationManager> m_animations;  // made at the first notice
    std::unique_ptr<AutosaveTimer> m_autosavetimer;
    std::unique_ptr<DiskChangeTimer> m_diskchangetimer;
    bool m_diskchangepending = false;  // a change seen while it could not be offered
    bool m_printing = false;
    IndexCardServices* m_cards = nullptr;  // a child window, not owned
    int m_scrollx = 0;
    int m_scrolly = 0;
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
    wxPoint m_lastclickpos{0, 0};
    bool m_pointerhidden = false;
    bool m_keyselecting = false;
    ScriptPosition m_pendingclick;
    std::unique_ptr<ScriptViewRenderer> m_renderer;
    mutable std::unique_ptr<wxDC> m_measuringdc;
    static constexpr int kCaretNowhere = -10000;
    bool m_caretshown = false;
    wxRect m_caretrect{kCaretNowhere, kCaretNowhere, 2, 1};
    // Keyboard and mouse input with their state.
    std::unique_ptr<ScriptInputController> m_input;
    std::unique_ptr<MouseViewerDragTimer> m_dragtimer;
    ScriptTextDropTarget* m_droptarget = nullptr;  // owned by the window
    AutoComplete* m_autocomplete = nullptr;        // a child window
    std::unique_ptr<ScriptViewerAccessible> m_accessible;


    // Find-next, notes and revisions (scriptviewer_find.cpp and neighbours).
    enum { kFindAdjustedLine, kFindBookmark, kFindNote };
    struct RunPlaceRef {
        Paragraph* paragraph;
        size_t index;
        int32_t start;
    };
    void GoToFoundPlace(const ScriptPosition& position);
    void FindNextParagraph(bool forward, int kind);
    bool TestRevisionRun(const RunPlaceRef& ref, const PageInfo*& page);
    Paragraph* GetTargetParagraph(ScriptPosition* position = nullptr) const;
    Paragraph* GetCurrentParagraph() const;
    Paragraph* GetCurrentSceneHeading() const;
    bool AskBookmarkName(Paragraph* p, const wxString& old_name, wxString& name);
    wxPoint NoteEditorPosition(Paragraph* p);
    bool StoredAltsGuard(Paragraph* p, const wxString& caption);
    ScriptPosition GetSpellingPosition() const;
    void AfterWordListChange(const ScriptPosition& position);

    bool SuggestionsBelongTo(const wxString& word) const;

    std::function<void(const wxString&)> m_linklauncher;
    int m_placeholders = 0;
    RulerPanel* m_ruler = nullptr;  // child window, destroyed with the view
    // Tool windows; forgotten by themselves when the writer closes them.
    wxWeakRef<wxWindow> m_dialoguetuner;
    wxWeakRef<wxWindow> m_narration;
    wxWeakRef<wxWindow> m_tagging;
    bool m_highlighting = false;

    wxDECLARE_EVENT_TABLE();
};

// Whether the paragraph's line length differs from its element's: its own
// left or right indent has been adjusted.
bool IsAdjustedLine(const Paragraph* p);

// The speakers of the script's cues, upper case without extensions such as
// "(V.O.)", each once in the order of its first cue.
wxArrayString CollectCharacterNames(const Screenplay& screenplay);
