// IndexCards: the script as a board of 3 x 5 inch cards, one per scene
// (Scene Heading or act break), laid over a script view's pages while the
// writer works with cards. Each card shows the scene heading, a page line,
// a red rule and the synopsis or the beginning of the scene's text. The
// writer moves through the cards with keys and mouse, reorders scenes by
// dragging cards, edits headings and synopses, and prints the cards.
//
// The view never edits the script itself: every change goes through the
// screenplay's editor as an undoable command, and the view follows the
// screenplay's change announcements (it rebuilds its cards when the
// scene structure changes). Drawing is in view units, the logical pixels
// before the card view's own zoom.
#pragma once

#include "foundation/publisher.h"
#include "navigation/indexcardlayout.h"
#include "view/cardservices.h"

#include <wx/font.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <memory>
#include <unordered_map>

class IndexCards;
class IndexCardsDropTarget;
class MainFrame;
class Paragraph;
class Screenplay;
class ScriptViewer;
struct ScriptChange;
struct ScriptRange;
class wxBitmap;
class wxDC;
class wxMenu;
class wxPrintData;

// The text of the scene that p starts, for a card body: the paragraphs up
// to the next scene start, one to a line (all-caps elements upper-cased,
// parentheticals in parentheses, a blank line before an element spaced
// from the one above), wrapped to the width until the height is used.
wxString GetCardSceneText(wxDC& dc, const Screenplay& screenplay, const Paragraph* p, int width, int height);

// Animates a scroll toward a target offset with an accelerating step.
class IndexCardsScrollTimer : public wxTimer {
public:
    explicit IndexCardsScrollTimer(IndexCards* view) : m_view(view) {}
    void Notify() override;
    void SetTarget(int target, int step)
    {
        m_target = target;
        m_step = step;
    }
    int GetTarget() const { return m_target; }

private:
    IndexCards* m_view;
    int m_target = 0;
    int m_step = 0;
};

class IndexCards : public wxWindow, public IndexCardServices {
public:
    // Identifiers of the view's own commands (its menus and accelerators).
    enum {
        ID_GO_TO = 6000,
        ID_SCENE_HEADING = 6001,
        ID_INSERT_CARD = 6002,
        ID_APPEND_CARD = 6003,
        ID_ENTER = 6004,
        ID_CUT = 6005,
        ID_COPY = 6006,
        ID_PASTE = 6007,
        ID_EDIT_SYNOPSIS = 6008,
        ID_DELETE_SYNOPSIS = 6009,
        ID_SHOW_SCENE_TEXT = 6010,
        ID_SHOW_SYNOPSIS = 6011,
        ID_TEXT_NORMAL = 6012,
        ID_TEXT_SMALL = 6013,
        ID_TEXT_LARGE = 6014,
        ID_VIEW_OPTIONS = 6015,
        ID_SYNOPSIS_COLOUR = 6016,  // to 6024
    };
    // Drawing flags of DrawCard.
    enum : int {
        kCardSelected = 4,
        kCardDropBefore = 32,
        kCardDropAfter = 64,
        kCardNoFill = 256,
    };
    enum ShowMode : int { kShowSceneText = 1, kShowSynopsis = 2 };

    // The cards of the view, a hidden child of it until shown.
    IndexCards(ScriptViewer* viewer, MainFrame& frame);
    ~IndexCards() override;

    // The view's cards, made and handed to the view on first use.
    static IndexCards& Of(ScriptViewer& viewer, MainFrame& frame);

    // ---- IndexCardServices
    void ShowCards(bool show) override;
    void ShowCardOf(const ScriptPosition& position) override;
    int Print(bool preview) override;
    void ApplyColours() override;
    wxPoint CardPointOf(const ScriptPosition& position) const override;

    // ---- the card model
    void RebuildCards();
    void GroupByFolders();
    int FindCardForParagraph(const Paragraph* paragraph) const;
    void SelectCard(int slot);
    const IndexCardGrid& Grid() const { return m_grid; }
    ScriptViewer& GetViewer() const { return *m_viewer; }
    Screenplay& GetScreenplay() const { return *m_screenplay; }
    MainFrame& GetFrame() const { return m_frame; }

    // ---- selection
    CardSpan GetSelection() const;
    int GetCurrentCard() const { return m_current; }
    int GetAnchor() const { return m_anchor; }
    void SetCurrentCard(int current, int anchor);
    ScriptRange GetSelectedRange() const;

    // ---- geometry and fonts
    void UpdateSize(bool keep_grouping);
    void UpdateFonts();
    wxPoint GetCardPosition(int slot) const { return m_grid.CardPosition(slot); }
    int CardAtPoint(const wxPoint& point) const { return m_grid.CardAtPoint(point, m_scroll); }
    int FindCardNearPoint(const wxPoint& point) const { return m_grid.FindCardNearPoint(point, m_scroll); }
    double GetZoom() const { return m_zoom == 0 ? 1.0 : m_zoom; }
    // Logical pixels per inch of the view.
    wxSize GetResolution() const { return m_resolution; }
    void SetZoom(double zoom) { m_zoom = zoom; }
    // The client size in view units.
    wxSize ViewClientSize() const;
    int GetHeadingHeight() const { return m_heading_height; }
    int GetDetailHeight() const { return m_detail_height; }

    // ---- painting
    void DrawCards(wxDC& dc);
    void DrawCard(wxDC& dc, int slot, int x, int y, int flags);

    // ---- scrolling
    int ClampScroll();
    void ShowCurrentCard(bool immediately);
    void StartScroll(bool animate);
    void UpdateScrollbar();
    int GetScrollOffset() const { return m_scroll; }
    void SetScrollOffset(int offset) { m_scroll = offset; }
    IndexCardsScrollTimer& GetScrollTimer() { return *m_scroll_timer; }

    // ---- commands (indexcards_commands.cpp)
    void Copy();
    void Cut();
    bool CanPaste() const;
    void Paste();
    void GoTo();
    void EditSceneHeading();
    void InsertCard();
    void AppendCard();
    void EditSynopsis();
    void DeleteSynopsis();
    void SetSynopsisColour(int index);
    // 6010 scene text, other non-zero identifiers synopsis, 0 toggles.
    void SetShowMode(int id);
    // 6013 small, 6012 normal, 6014 large.
    void SetTextSize(int id);
    void ShowOptions();
    // The options dialog's three switches.
    void ApplyOptions(bool organize, bool colours, bool page_info);

    int GetShowMode() const { return m_show_mode; }
    int GetTextSize() const { return m_text_size; }
    bool GetOrganizeByFolders() const { return m_organize; }
    bool GetUseSynopsisColours() const { return m_use_colours; }
    bool GetShowPageInfo() const { return m_page_info; }
    void SetOrganizeByFolders(bool organize) { m_organize = organize; }

    // ---- keys, mouse and menus (indexcards_input.cpp)
    void HandleKey(int key, int modifiers);
    // A press, motion and release at a point in window pixels.
    void PressAt(const wxPoint& pixel, int modifiers);
    void DragTo(const wxPoint& pixel);
    void ReleaseAt(const wxPoint& pixel, int modifiers);
    void DoubleClickAt(const wxPoint& pixel, int modifiers);
    // The context menu at a point in view units (built, not shown, when
    // show is false); returns it for inspection, or null when none.
    std::unique_ptr<wxMenu> BuildContextMenu(const wxPoint& point);
    void ShowContextMenu(const wxPoint& point);

    // ---- dragging cards (indexcarddrop.cpp)
    bool IsDragPending() const { return m_drag_pending; }
    bool IsDragging() const { return m_dragging; }
    int GetDropSlot() const { return m_drop_slot; }
    bool GetDropBefore() const { return m_drop_before; }
    // Follows a drag held at a point (view units): the drop slot and the
    // edge scrolling of one step.
    void TrackDrag(const wxPoint& point);
    // Ends a drag at a point (view units): moves the dragged scenes there
    // when the drop is accepted. Returns whether the script changed.
    bool DropAt(const wxPoint& point, bool copy);
    void CancelDrag();
    int GetDragScrollStep() const { return m_drag_step; }

    // The print data of the cards, kept between print jobs.
    wxPrintData& GetPrintData();

private:
    void OnChange(const ScriptChange& change);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnViewerSize(wxSizeEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnScroll(wxScrollWinEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnEnterAccelerator(wxCommandEvent& event);
    void OnControlKey(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent&) { CancelDrag(); }
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMenu(wxCommandEvent& event);
    void UpdateCursor(const wxPoint& pixel);
    void AppendViewMenuItems(wxMenu& menu);
    wxPoint ToView(const wxPoint& pixel) const;
    void StartDrag();
    void DragTick();
    void PublishCards();
    // The wrapped body of a card as last drawn on the screen; forgotten
    // whenever the script, the fonts or the show mode change.
    const wxString& CardBody(wxDC& dc, Paragraph* p, int width, int height);
    void LeaveForCard(int slot);

    friend class IndexCardsDragTimer;

    ScriptViewer* m_viewer;
    Screenplay* m_screenplay;
    MainFrame& m_frame;
    std::unique_ptr<wxBitmap> m_back_buffer;
    int m_text_size = 1;
    double m_zoom = 1.0;
    wxSize m_resolution{96, 96};
    int m_scroll = -1;
    IndexCardGrid m_grid;
    bool m_organize = true;
    bool m_use_colours = true;
    bool m_page_info = true;
    int m_show_mode = kShowSynopsis;
    int m_outline_width = 5;
    wxFont m_heading_font;
    wxFont m_detail_font;
    int m_heading_height = 18;
    int m_detail_height = 14;
    bool m_heading_caps = false;
    int m_current = -1;
    int m_anchor = -1;
    int m_drop_slot = -1;
    bool m_drop_before = false;
    wxPoint m_press;
    bool m_drag_pending = false;
    bool m_dragging = false;
    wxPoint m_drag_point;
    int m_drag_step = 20;
    std::unique_ptr<wxTimer> m_drag_timer;
    bool m_scrolling = false;
    int m_held = 0;
    std::unique_ptr<IndexCardsScrollTimer> m_scroll_timer;
    int m_scroll_from = 0;
    std::unique_ptr<wxPrintData> m_print_data;
    Subscription m_changes;
    std::unordered_map<const Paragraph*, wxString> m_bodies;

    wxDECLARE_EVENT_TABLE();
};
