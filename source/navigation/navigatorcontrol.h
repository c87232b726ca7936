// The navigator's list: an owner-drawn window of equally tall rows, one per
// scene (and synopsis), indented by outline level, that scrolls smoothly,
// highlights the caret's scene, and lets the writer select rows, jump to a
// scene, cut, copy and paste scenes, flatten a folder, work on synopses and
// drag scenes to reorder them. The rows belong to the navigator pane; the
// list reads them at every paint and query.
#pragma once

#include "navigation/navigatorrows.h"
#include "view/viewaccessible.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/panel.h>
#include <wx/timer.h>

#include <memory>

class GlyphRunPainter;
class Navigator;
class NavigatorControl;
class NavigatorDropTarget;
class Paragraph;
class Screenplay;
class wxDC;

// Moves the list's offset towards a target in growing steps.
class NavigatorScrollTimer : public wxTimer {
public:
    explicit NavigatorScrollTimer(NavigatorControl* list) : m_list(list) {}
    void Notify() override;

    int target = 0;
    int step = 1;
    bool update_scrollbar = false;

private:
    NavigatorControl* m_list;
};

// Flags of one painted row.
enum NavigatorRowFlags : int {
    kRowCaretParagraph = 1,
    kRowCaretScene = 2,
    kRowSelected = 4,
    kRowSelectionTop = 8,
    kRowSelectionBottom = 16,
    kRowDropFolder = 32,
    kRowDropLine = 128,
    kRowDropBelowLast = 256,
    kRowInDropFolder = 64,
};

// The colours of one painted row: its gradient from top to bottom and the
// colours of its heading, its detail line (scene number, page) and its
// other text, each readable on the whole gradient.
struct NavigatorRowColours {
    wxColour top;
    wxColour bottom;
    wxColour heading;
    wxColour detail;
    wxColour text;
};
// The colours of a row of the flags in a light or dark theme, from the
// selection highlight, a plain row's gradient and the theme's text colour.
NavigatorRowColours GetNavigatorRowColours(int flags, bool light, const wxColour& highlight,
                                           const wxColour& plain_top, const wxColour& plain_bottom,
                                           const wxColour& theme_text);

// A row font's widest letter and its "...", measured once.
struct FontWidths {
    int widest = 0;
    int dots = 0;
};

class NavigatorControl : public wxPanel, private NavigatorAccessibleRows {
public:
    enum {
        ID_LIST = 6000,
        // Context menu.
        ID_GOTO = 6000,
        ID_CUT = 6001,
        ID_COPY = 6002,
        ID_PASTE = 6003,
        ID_SELECT_IN_DOCUMENT = 6004,
        ID_FLATTEN_FOLDER = 6005,
        ID_EDIT_SYNOPSIS = 6006,
        ID_DELETE_SYNOPSIS = 6007,
        ID_SYNOPSIS_COLOUR = 6008,
        ID_SYNOPSIS_COLOUR_LAST = 6016,
    };

    explicit NavigatorControl(Navigator* navigator);
    ~NavigatorControl() override;

    // ---- Scrolling and painting
    void DoPaint(wxDC& dc);
    void PaintRow(wxDC& dc, const NavigatorItem& row, int y, int flags);
    void ClampScroll();
    void EnsureCurrentVisible();
    void ApplyScroll(bool animate);
    void UpdateScrollbar();
    void StopScrollAnimation() { m_scroll_timer->Stop(); }
    int GetClientHeight() const;
    int GetRowHeight() const { return m_row_height; }
    // Whether a visible row has that page sequence number (or is not yet
    // paginated), or shows that paragraph.
    bool IsPageVisible(int page, bool fully) const;
    bool IsParagraphVisible(const Paragraph* p, bool fully) const;
    // Whether a caret move needs a repaint: the offset, the caret's scene
    // row or the caret's synopsis row differ from the last paint's.
    bool CaretSceneChanged() const;
    // Forgets what the last paint showed, so that the next caret report
    // repaints.
    void ForgetLastPaint();

    int GetScrollOffset() const { return m_offset; }
    void SetScrollOffset(int offset) { m_offset = offset; }
    bool IsUpdating() const { return m_updating; }
    // Clamps, stops the animation, sets the scroll bar and repaints, once,
    // unless already inside such an update.
    void RefreshAfterRebuild();

    // ---- Selection
    void SetCurrentRow(int row)
    {
        m_current = row;
        m_anchor = -1;
    }
    int GetCurrentRow() const override { return m_current; }
    NavigatorControlAccessible& GetAccessible() { return *m_accessible; }
    int GetAnchorRow() const { return m_anchor; }
    void SetSelection(int current, int anchor)
    {
        m_current = current;
        m_anchor = anchor;
    }
    // Drops the anchor and, without a current row, selects the caret's
    // scene row.
    void SelectCaretScene();
    RowSpan GetSelectedRows() const { return SelectedRows(m_current, m_anchor); }
    RowSpan GetExpandedSelection(bool even_single) const;
    ScriptRange GetItemRange(Paragraph* p, bool folder) const;
    ScriptRange GetSelectedRange() const;
    // Grows the selection over folder contents and synopsis rows, keeping
    // the current row at the end it was on.
    void ExpandSelectionInPlace(bool even_single);
    void ShowContextMenu(int x, int y);

    // ---- Drag and drop
    void StartDrag();
    // The picture that follows the pointer in a drag: the first rows of
    // the span drawn as the list draws them selected.
    wxBitmap DragPicture(const RowSpan& rows);
    bool IsPressed() const { return m_pressed; }
    void SetPressed(bool pressed) { m_pressed = pressed; }
    int GetPressX() const { return m_press_x; }
    const DropFeedback& GetDropFeedback() const { return m_drop; }
    void SetDropFeedback(const DropFeedback& drop) { m_drop = drop; }
    NavigatorDropTarget* GetNavigatorDropTarget() const { return m_drop_target; }
    int GetIndent() const { return m_indent; }
    Navigator* GetNavigator() const { return m_navigator; }

    // The row under a client y; may lie outside the rows.
    int RowAt(int y) const;

private:
    void ComputeRowHeight();
    int GetRowCount() const override { return RowCount(); }
    const Paragraph* GetRowParagraph(int row) const override;
    bool IsRowSelected(int row) const override;
    wxString GetRowDescription(int row) const override;
    wxRect GetRowRect(int row) const override;
    // The row's second line: scene number, page and length, as shown.
    wxString RowDetail(const Screenplay& screenplay, const NavigatorItem& row) const;
    const NavigatorRows& Rows() const;
    int RowCount() const;
    // The view's caret paragraph when valid, else its selection start.
    Paragraph* CaretParagraph() const;
    // The row whose paragraph is p; -1 when none.
    int RowOf(const Paragraph* p) const;
    // Cut and Copy: the selection grown over folders and synopsis rows,
    // and the scenes it covers; empty when there is nothing to take.
    ScriptRange PrepareScenesToCopy();
    // The script view takes the focus and goes to the start of the row.
    void GoToRow(int row);
    void ClearDropFeedback();

    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnGoTo(wxCommandEvent& event);
    void OnCut(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnPaste(wxCommandEvent& event);
    void OnSelectInDocument(wxCommandEvent& event);
    void OnFlattenFolder(wxCommandEvent& event);
    void OnEditSynopsis(wxCommandEvent& event);
    void OnDeleteSynopsis(wxCommandEvent& event);
    void OnSynopsisColour(wxCommandEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent&) {}
    void OnMouseWheel(wxMouseEvent& event);
    void OnScroll(wxScrollWinEvent& event);

    Navigator* m_navigator;
    std::unique_ptr<wxBitmap> m_back_buffer;
    bool m_updating = false;
    std::unique_ptr<NavigatorScrollTimer> m_scroll_timer;
    wxFont m_heading_font;
    wxFont m_synopsis_font;
    wxFont m_detail_font;
    FontWidths m_heading_widths;
    FontWidths m_synopsis_widths;
    FontWidths m_detail_widths;
    // Row texts are measured and drawn from shaped runs kept between
    // paints: the rows are repainted far more often than their texts change.
    std::unique_ptr<GlyphRunPainter> m_glyphs;
    std::unique_ptr<NavigatorControlAccessible> m_accessible;
    int m_h1, m_h2, m_h3, m_margin, m_synopsis_indent, m_indent;
    int m_offset = 0;
    int m_current = -1;
    int m_last_announced = -1;
    int m_anchor = -1;
    int m_row_height = 0;
    bool m_menu_showing = false;
    bool m_heading_caps = false;
    wxColour m_top_colour;
    wxColour m_bottom_colour;
    DropFeedback m_drop;
    int m_press_x = 0;
    int m_press_y = 0;
    bool m_pressed = false;
    bool m_dragging = false;
    wxBitmap m_folder;
    wxBitmap m_open_folder;
    int m_last_scroll = -1;
    const Paragraph* m_last_scene = nullptr;
    const Paragraph* m_last_caret = nullptr;
    NavigatorDropTarget* m_drop_target = nullptr;  // owned by the window

    friend class NavigatorScrollTimer;
    wxDECLARE_EVENT_TABLE();
};
