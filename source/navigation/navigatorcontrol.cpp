#include "navigation/navigatorcontrol.h"

#include "app/mainframe.h"
#include "commands/scripteditor.h"
#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "foundation/theme.h"
#include "foundation/units.h"
#include "model/pageinfo.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "navigation/navigator.h"
#include "navigation/navigatordrop.h"
#include "prefs/prefs.h"
#include "view/synopsiscolours.h"
#include "view/marginicons.h"
#include "view/glyphrun.h"
#include "view/scriptviewer.h"

#include <wx/accel.h>
#include <wx/clipbrd.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(NavigatorControl, wxPanel)
    EVT_SET_FOCUS(NavigatorControl::OnSetFocus)
    EVT_KILL_FOCUS(NavigatorControl::OnKillFocus)
    EVT_SIZE(NavigatorControl::OnSize)
    EVT_PAINT(NavigatorControl::OnPaint)
    EVT_ERASE_BACKGROUND(NavigatorControl::OnEraseBackground)
    EVT_MENU(NavigatorControl::ID_GOTO, NavigatorControl::OnGoTo)
    EVT_MENU(NavigatorControl::ID_CUT, NavigatorControl::OnCut)
    EVT_MENU(NavigatorControl::ID_COPY, NavigatorControl::OnCopy)
    EVT_MENU(NavigatorControl::ID_PASTE, NavigatorControl::OnPaste)
    EVT_MENU(NavigatorControl::ID_SELECT_IN_DOCUMENT, NavigatorControl::OnSelectInDocument)
    EVT_MENU(NavigatorControl::ID_FLATTEN_FOLDER, NavigatorControl::OnFlattenFolder)
    EVT_MENU(NavigatorControl::ID_EDIT_SYNOPSIS, NavigatorControl::OnEditSynopsis)
    EVT_MENU(NavigatorControl::ID_DELETE_SYNOPSIS, NavigatorControl::OnDeleteSynopsis)
    EVT_MENU_RANGE(NavigatorControl::ID_SYNOPSIS_COLOUR, NavigatorControl::ID_SYNOPSIS_COLOUR_LAST,
                   NavigatorControl::OnSynopsisColour)
    EVT_KEY_DOWN(NavigatorControl::OnKeyDown)
    EVT_LEFT_DOWN(NavigatorControl::OnLeftDown)
    EVT_LEFT_UP(NavigatorControl::OnLeftUp)
    EVT_LEFT_DCLICK(NavigatorControl::OnLeftDoubleClick)
    EVT_CONTEXT_MENU(NavigatorControl::OnContextMenu)
    EVT_MOTION(NavigatorControl::OnMotion)
    EVT_MOUSE_CAPTURE_LOST(NavigatorControl::OnCaptureLost)
    EVT_MOUSEWHEEL(NavigatorControl::OnMouseWheel)
    EVT_SCROLLWIN(NavigatorControl::OnScroll)
wxEND_EVENT_TABLE()

namespace {

constexpr int kScrollTick = 50;

// A paragraph's first line of text for a row: leading line breaks go, and
// the text ends at the next one.
wxString FirstLine(wxString text)
{
    while (!text.empty() && text[0] == '\n')
        text.erase(0, 1);
    const int brk = text.Find('\n');
    if (brk != wxNOT_FOUND)
        text.Truncate(static_cast<size_t>(brk));
    return text;
}

int TextWidth(GlyphRunPainter& glyphs, const wxFont& font, const wxString& text)
{
    int width = 0;
    for (int advance : glyphs.Advances(font, text))
        width += advance;
    return width;
}

// The text shortened to the width with "..." after the longest prefix
// that fits with it, its trailing blanks dropped; the text itself when it
// fits. One measurement of all the prefixes, as rows are painted often.
wxString FitToWidth(GlyphRunPainter& glyphs, const wxFont& font, const wxString& text, int width,
                    const FontWidths& widths)
{
    // Text that would fit even in its widest letters needs no measuring.
    if (text.empty() || static_cast<int>(text.length()) * widths.widest <= width)
        return text;
    const std::vector<int>& advances = glyphs.Advances(font, text);
    size_t fitted = 0;
    int reached = 0;
    while (fitted < advances.size() && reached + advances[fitted] + widths.dots <= width)
        reached += advances[fitted++];
    if (fitted == advances.size())
        return text;
    int whole = reached;
    for (size_t i = fitted; i < advances.size() && whole <= width; ++i)
        whole += advances[i];
    if (whole <= width)
        return text;
    wxString prefix = text.Left(fitted);
    prefix.Trim(true);
    return prefix + "...";
}

// preferred where it is readable on both ends of a gradient; otherwise
// black or white, whichever is more readable on the worse end.
wxColour ReadableOnGradient(const wxColour& top, const wxColour& bottom, const wxColour& preferred)
{
    const auto worst = [&](const wxColour& c) { return std::min(ContrastRatio(c, top), ContrastRatio(c, bottom)); };
    if (worst(preferred) >= kReadableContrast)
        return preferred;
    return worst(*wxBLACK) >= worst(*wxWHITE) ? *wxBLACK : *wxWHITE;
}

wxColour LineColour()
{
    const wxColour colour = GetThemeControlBackgroundColour();
    return IsLightTheme() ? AdjustColourLightness(colour, 0.75) : colour;
}

bool HasCapsEffect(const Screenplay& screenplay, const Paragraph* p)
{
    return screenplay.ResolveStyle(p->style).HasEffect(kEffectAllCaps);
}

}  // namespace

NavigatorRowColours GetNavigatorRowColours(int flags, bool light, const wxColour& highlight,
                                           const wxColour& plain_top, const wxColour& plain_bottom,
                                           const wxColour& theme_text)
{
    const wxColour& sel = highlight;
    const double K = 255.0 / std::max<int>(1, std::max({sel.Red(), sel.Green(), sel.Blue()}));
    NavigatorRowColours c;
    c.top = plain_top;
    c.bottom = plain_bottom;
    if (flags & kRowCaretScene) {
        c.top = light ? sel : AdjustColourSaturation(AdjustColourLightness(sel, 0.5 * K), 1.5);
        c.bottom = AdjustColourLightness(c.top, light ? 0.85 : 0.75);
    } else if (flags & kRowCaretParagraph) {
        c.top = light ? AdjustColourSaturation(sel, 0.75) : AdjustColourLightness(sel, 0.4 * K);
        c.bottom = AdjustColourLightness(c.top, light ? 0.85 : 0.75);
    }
    if (flags & kRowInDropFolder) {
        c.top = BlendColours(c.top, sel, 0.8);
        c.bottom = BlendColours(c.bottom, sel, 0.8);
    }
    // A mid-tone highlight holds neither black nor white text readably:
    // the row is taken away from the text colour that comes closer.
    const auto worst = [&](const wxColour& text) {
        return std::min(ContrastRatio(text, c.top), ContrastRatio(text, c.bottom));
    };
    const wxColour ink = worst(*wxBLACK) >= worst(*wxWHITE) ? *wxBLACK : *wxWHITE;
    const wxColour away = ink == *wxBLACK ? *wxWHITE : *wxBLACK;
    const wxColour top = c.top;
    const wxColour bottom = c.bottom;
    for (double keep = 0.95; worst(ink) < kReadableContrast && keep > 0; keep -= 0.05) {
        c.top = BlendColours(top, away, keep);
        c.bottom = BlendColours(bottom, away, keep);
    }
    c.heading = ReadableOnGradient(c.top, c.bottom, light ? *wxBLACK : AdjustColourLightness(theme_text, 1.5));
    c.detail = ReadableOnGradient(c.top, c.bottom, AdjustColourLightness(theme_text, 0.75));
    c.text = ReadableOnGradient(c.top, c.bottom, theme_text);
    return c;
}

void NavigatorScrollTimer::Notify()
{
    int& offset = m_list->m_offset;
    if (offset == target) {
        Stop();
        return;
    }
    if (offset < target)
        offset = std::min(target, offset + step);
    else
        offset = std::max(target, offset - step);
    step = std::min(step + 5, std::max(1, m_list->m_row_height));
    if (update_scrollbar)
        m_list->UpdateScrollbar();
    m_list->Refresh(false);
}

NavigatorControl::NavigatorControl(Navigator* navigator) : m_navigator(navigator)
{
    Create(navigator, ID_LIST, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxBORDER_NONE | wxWANTS_CHARS,
           _("Navigator panel"));
    SetBackgroundColour(GetThemeBackgroundColour());
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const double s = GetDisplayScaleFactor();
    m_h1 = static_cast<int>(15 * s);
    m_h2 = static_cast<int>(14 * s);
    m_h3 = static_cast<int>(14 * s);
    m_margin = static_cast<int>(4 * s);
    m_synopsis_indent = static_cast<int>(10 * s);
    m_indent = static_cast<int>(20 * s);
    m_scroll_timer = std::make_unique<NavigatorScrollTimer>(this);
    ComputeRowHeight();
    m_drop_target = new NavigatorDropTarget(this);
    SetDropTarget(m_drop_target);
    m_folder = LoadResourceBitmap("folder.png", "icons");
    m_open_folder = LoadResourceBitmap("folder_open.png", "icons");
    m_glyphs = std::make_unique<GlyphRunPainter>();
    const NavigatorAccessibleRows* rows = this;
    m_accessible = std::make_unique<NavigatorControlAccessible>(this, rows);
    wxClientDC dc(this);
    m_heading_font = MakeFontFitHeight(dc, m_h1, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                                       wxString());
    m_synopsis_font = MakeFontFitHeight(dc, m_h2, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false,
                                        wxString());
    m_detail_font = MakeFontFitHeight(dc, m_h3, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL,
                                      false, wxString());
    const std::pair<const wxFont*, FontWidths*> fonts[] = {
        {&m_heading_font, &m_heading_widths}, {&m_synopsis_font, &m_synopsis_widths}, {&m_detail_font, &m_detail_widths}};
    for (const auto& [font, widths] : fonts) {
        widths->widest = TextWidth(*m_glyphs, *font, "W");
        widths->dots = TextWidth(*m_glyphs, *font, "...");
    }
}

NavigatorControl::~NavigatorControl()
{
    if (HasCapture())
        ReleaseMouse();
    m_scroll_timer->Stop();
}

const Paragraph* NavigatorControl::GetRowParagraph(int row) const
{
    return row >= 0 && row < RowCount() ? Rows()[static_cast<size_t>(row)].paragraph : nullptr;
}

// The rows the writer chose; without a choice the row highlighted as the
// caret's scene.
bool NavigatorControl::IsRowSelected(int row) const
{
    const RowSpan selected = GetSelectedRows();
    if (selected.top >= 0)
        return row >= selected.top && row <= selected.bottom;
    Paragraph* caret = CaretParagraph();
    const Screenplay* screenplay = m_navigator->GetScreenplay();
    if (caret == nullptr || screenplay == nullptr || row < 0 || row >= RowCount())
        return false;
    const NavigatorItem& item = Rows()[static_cast<size_t>(row)];
    return item.scene_row && item.paragraph == screenplay->GetSceneStart(caret);
}

wxString NavigatorControl::RowDetail(const Screenplay& screenplay, const NavigatorItem& row) const
{
    const Paragraph* p = row.paragraph;
    wxString detail;
    if (screenplay.styles.size() > kSceneHeading && screenplay.styles[kSceneHeading]->numbering &&
        !wxString(p->Extras().number).empty())
        detail = _("Scene ") + wxString(p->Extras().number);
    ScriptViewer* view = m_navigator->GetViewer();
    if (!p->page_label.empty() && view != nullptr && view->GetViewMode() != kViewContinuous) {
        if (!detail.empty())
            detail += " / ";
        detail += "Page " + p->page_label;
    }
    const int32_t timing = m_navigator->GetTiming();
    if (!row.act && (timing == kNavigatorPageCount || timing == kNavigatorSceneDuration)) {
        const uint32_t eighths = screenplay.GetSceneEighths(row.paragraph);
        if (!detail.empty())
            detail += " ";
        detail += "(" + (timing == kNavigatorPageCount ? FormatPageEighths(eighths, true) : FormatDuration(eighths)) +
                  ")";
    }
    return detail;
}

wxString NavigatorControl::GetRowDescription(int row) const
{
    const Screenplay* screenplay = m_navigator->GetScreenplay();
    if (screenplay == nullptr || row < 0 || row >= RowCount())
        return wxString();
    const NavigatorItem& item = Rows()[static_cast<size_t>(row)];
    wxString description = item.scene_row ? RowDetail(*screenplay, item) : wxString();
    const wxString synopsis = JoinLines(wxString(item.paragraph->Extras().synopsis));
    if (!synopsis.empty()) {
        if (!description.empty())
            description += ". ";
        description += synopsis;
    }
    return description;
}

wxRect NavigatorControl::GetRowRect(int row) const
{
    if (row < 0 || row >= RowCount())
        return wxRect();
    return wxRect(0, row * m_row_height - m_offset, GetClientSize().x, m_row_height);
}

const NavigatorRows& NavigatorControl::Rows() const
{
    return m_navigator->GetRows();
}

int NavigatorControl::RowCount() const
{
    return static_cast<int>(Rows().size());
}

void NavigatorControl::ComputeRowHeight()
{
    // The heading, the detail line and, in the views that show one, the
    // third line, with margins.
    m_row_height = m_h1 + m_h2 + 3 * m_margin + (m_navigator->GetViewMode() > kNavigatorScenesOnly ? m_h3 : 0);
}

int NavigatorControl::GetClientHeight() const
{
    return GetClientSize().y;
}

int NavigatorControl::RowAt(int y) const
{
    if (m_row_height <= 0)
        return -1;
    const int at = m_offset + y;
    return at < 0 ? -1 : at / m_row_height;
}

// ---- Scrolling

void NavigatorControl::ClampScroll()
{
    m_offset = ClampNavigatorScroll(m_offset, RowCount(), GetClientHeight(), m_row_height);
}

void NavigatorControl::EnsureCurrentVisible()
{
    if (RowCount() == 0)
        return;
    const CurrentAndOffset shown =
        EnsureRowVisible(m_current, m_offset, RowCount(), GetClientHeight(), m_row_height);
    m_current = shown.current;
    m_offset = shown.offset;
}

void NavigatorControl::UpdateScrollbar()
{
    m_scroll_timer->Stop();
    ComputeRowHeight();
    if (GetPrefs().GetBool("Show scroll bars"))
        SetScrollbar(wxVERTICAL, m_offset, GetClientHeight(), m_row_height * RowCount(), true);
    else
        SetScrollbar(wxVERTICAL, 0, 0, -1, true);
}

void NavigatorControl::ApplyScroll(bool animate)
{
    if (m_row_height == 0 || m_updating)
        return;
    m_updating = true;
    ClampScroll();
    if (animate) {
        if (!m_scroll_timer->IsRunning())
            m_scroll_timer->step = 1;
        m_scroll_timer->target = m_offset;
        m_scroll_timer->update_scrollbar = false;
        m_scroll_timer->Start(kScrollTick);
        // The animation starts from what is on screen.
        if (const Screenplay* screenplay = m_navigator->GetScreenplay())
            m_offset = screenplay->navigator_scroll;
    } else {
        m_scroll_timer->Stop();
        // The offset is the one to show from now on: the screenplay keeps
        // it at once, as the page line puts the list back to the kept
        // offset when its text changes before the next paint.
        if (Screenplay* screenplay = m_navigator->GetScreenplay())
            screenplay->navigator_scroll = m_offset;
        UpdateScrollbar();
        Refresh(false);
    }
    m_updating = false;
}

void NavigatorControl::RefreshAfterRebuild()
{
    if (m_row_height == 0 || m_updating)
        return;
    m_updating = true;
    ClampScroll();
    m_scroll_timer->Stop();
    UpdateScrollbar();
    Refresh(false);
    m_updating = false;
}

void NavigatorControl::OnScroll(wxScrollWinEvent& event)
{
    if (m_navigator->GetScreenplay() == nullptr)
        return;
    if (event.GetOrientation() == wxHORIZONTAL) {
        event.Skip();
        return;
    }
    if (m_scroll_timer->IsRunning()) {
        m_offset = m_scroll_timer->target;
        m_scroll_timer->Stop();
    }
    const int R = std::max(1, m_row_height);
    const int V = GetClientHeight();
    const wxEventType type = event.GetEventType();
    bool animate = false;
    if (type == wxEVT_SCROLLWIN_PAGEUP) {
        m_offset = (m_offset - V) / R * R;
        animate = true;
    } else if (type == wxEVT_SCROLLWIN_PAGEDOWN) {
        m_offset = (m_offset + V) / R * R;
        animate = true;
    } else if (type == wxEVT_SCROLLWIN_LINEUP) {
        m_offset -= R / 4;
    } else if (type == wxEVT_SCROLLWIN_LINEDOWN) {
        m_offset += R / 4;
    } else if (type == wxEVT_SCROLLWIN_THUMBTRACK) {
        const int p = event.GetPosition();
        const int n = RowCount();
        int offset = p / R * R;
        if (std::min(n - 1, (p + V) / R) + 1 == n && p % R != 0)
            offset += R;
        m_offset = offset;
    }
    UpdateScrollbar();
    ApplyScroll(animate);
}

void NavigatorControl::OnMouseWheel(wxMouseEvent& event)
{
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL)
        return;
    const int delta = event.GetWheelDelta();
    const int rotation = event.GetWheelRotation();
    if (delta != 0 && rotation != 0)
        m_offset += static_cast<int>(static_cast<double>(rotation) / delta * m_row_height * -0.25);
    RefreshAfterRebuild();
}

// ---- Visibility

bool NavigatorControl::IsPageVisible(int page, bool fully) const
{
    const NavigatorRows& rows = Rows();
    const RowSpan shown = VisibleRows(m_offset, RowCount(), GetClientHeight(), m_row_height, fully);
    for (int i = std::max(0, shown.top); i <= shown.bottom; ++i) {
        if (rows[i].page == page || rows[i].page == 0)
            return true;
    }
    return false;
}

bool NavigatorControl::IsParagraphVisible(const Paragraph* p, bool fully) const
{
    if (p == nullptr)
        return false;
    const NavigatorRows& rows = Rows();
    const RowSpan shown = VisibleRows(m_offset, RowCount(), GetClientHeight(), m_row_height, fully);
    for (int i = std::max(0, shown.top); i <= shown.bottom; ++i) {
        if (rows[i].paragraph == p)
            return true;
    }
    return false;
}

Paragraph* NavigatorControl::CaretParagraph() const
{
    ScriptViewer* view = m_navigator->GetViewer();
    Screenplay* screenplay = m_navigator->GetScreenplay();
    if (view == nullptr || screenplay == nullptr)
        return nullptr;
    const ScriptPosition caret = view->GetCaretPosition();
    if (caret.paragraph != nullptr && caret.paragraph->owner == screenplay)
        return caret.paragraph;
    const ScriptRange selection = view->GetSelection();
    if (selection.start.paragraph != nullptr && selection.start.paragraph->owner == screenplay)
        return selection.start.paragraph;
    return nullptr;
}

int NavigatorControl::RowOf(const Paragraph* p) const
{
    const NavigatorRows& rows = Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].paragraph == p)
            return static_cast<int>(i);
    }
    return -1;
}

bool NavigatorControl::CaretSceneChanged() const
{
    const Screenplay* screenplay = m_navigator->GetScreenplay();
    if (screenplay == nullptr)
        return false;
    if (m_offset != m_last_scroll)
        return true;
    Paragraph* caret = CaretParagraph();
    if (caret == nullptr)
        return false;
    const Paragraph* scene = screenplay->GetSceneStart(caret);
    if (scene != m_last_scene &&
        (IsParagraphVisible(scene, false) || IsParagraphVisible(m_last_scene, false)))
        return true;
    if (caret != m_last_caret && caret != scene &&
        (IsParagraphVisible(caret, false) || IsParagraphVisible(m_last_caret, false)))
        return true;
    return false;
}

void NavigatorControl::ForgetLastPaint()
{
    m_last_scroll = -1;
    m_last_scene = nullptr;
    m_last_caret = nullptr;
}

// ---- Painting

void NavigatorControl::OnSize(wxSizeEvent& event)
{
    if (!IsMainFrameDoubleBuffered()) {
        const wxSize size = GetClientSize();
        m_back_buffer = std::make_unique<wxBitmap>();
        m_back_buffer->CreateWithDIPSize(wxSize(std::max(1, size.x), std::max(1, size.y)) / GetContentScaleFactor(),
                                         GetContentScaleFactor());
    }
    event.Skip();
}

void NavigatorControl::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (IsMainFrameDoubleBuffered()) {
        DoPaint(dc);
    } else if (m_back_buffer && m_back_buffer->IsOk()) {
        wxMemoryDC memory(*m_back_buffer);
        DoPaint(memory);
        memory.SelectObject(wxNullBitmap);
        dc.DrawBitmap(*m_back_buffer, 0, 0);
    }
}

void NavigatorControl::DoPaint(wxDC& dc)
{
    const wxSize client = GetClientSize();
    const int W = client.x;
    const int V = client.y;
    m_navigator->SetCurrentScene(nullptr);
    ScriptViewer* view = m_navigator->GetFrame().GetScriptViewer();
    int painted_bottom = 0;
    const Paragraph* scene = nullptr;
    Paragraph* caret = nullptr;
    if (view != nullptr && !view->IsReady())
        return;
    // Rows of a document that is no longer the current tab's are rebuilt
    // before anything reads them.
    if (view != nullptr && m_navigator->GetScreenplay() == nullptr && m_navigator->HasDocument())
        m_navigator->Repopulate(false);
    if (view == nullptr || m_navigator->GetScreenplay() == nullptr) {
        m_navigator->DropDocument();
    } else {
        Screenplay& screenplay = *m_navigator->GetScreenplay();
        if (screenplay.root != m_navigator->GetFirstParagraph()) {
            AppTrace(kLogPainting, wxS("NavigatorControl::OnRepaint(): Repopulate(): %p"), static_cast<void*>(view));
            m_navigator->Repopulate(false);
        }
        ComputeRowHeight();
        const int R = m_row_height;
        screenplay.navigator_scroll = m_offset;
        m_heading_caps = screenplay.styles.size() > kSceneHeading &&
                         screenplay.styles[kSceneHeading]->HasEffect(kEffectAllCaps);
        if (IsLightTheme()) {
            m_top_colour = AdjustColourLightness(GetThemeControlBackgroundColour(), 0.95);
            m_bottom_colour = AdjustColourLightness(GetThemeControlBackgroundColour(), 0.9);
        } else {
            m_top_colour = AdjustColourLightness(GetThemeBackgroundColour(), 1.15);
            m_bottom_colour = AdjustColourLightness(GetThemeBackgroundColour(), 0.85);
        }
        caret = CaretParagraph();
        scene = caret != nullptr ? screenplay.GetSceneStart(caret) : nullptr;
        const Paragraph* caret_own = nullptr;
        const ScriptPosition at = view->GetCaretPosition();
        if (at.paragraph != nullptr && at.paragraph->owner == &screenplay)
            caret_own = at.paragraph;
        const RowSpan selected = GetSelectedRows();
        const bool focused = HasFocus() || m_menu_showing;
        const NavigatorRows& rows = Rows();
        const int n = RowCount();
        for (int i = m_offset / R; i < (V + R + m_offset) / R && i < n; ++i) {
            const NavigatorItem& row = rows[i];
            int flags = 0;
            if (row.paragraph == scene && scene != nullptr) {
                flags |= kRowCaretScene;
                m_navigator->SetCurrentScene(scene);
            }
            if (caret_own != nullptr && row.paragraph == caret_own)
                flags |= kRowCaretParagraph;
            if (focused) {
                if (i >= selected.top && i <= selected.bottom && selected.top >= 0) {
                    flags |= kRowSelected;
                    if (i == selected.top)
                        flags |= kRowSelectionTop;
                    if (i == selected.bottom)
                        flags |= kRowSelectionBottom;
                } else if (i == m_drop.row && i != m_current + 1) {
                    flags |= kRowDropLine;
                } else if (i == n - 1 && m_drop.row == n) {
                    flags |= kRowDropBelowLast;
                }
                if (i == m_drop.folder_first)
                    flags |= kRowDropFolder;
                if (m_drop.folder_first >= 0 && i >= m_drop.folder_first && i <= m_drop.folder_last)
                    flags |= kRowInDropFolder;
            }
            const int y = i * R - m_offset;
            PaintRow(dc, row, y, flags);
            painted_bottom = y + R;
        }
        if (m_current != m_last_announced) {
            m_accessible->Announce();
            m_last_announced = m_current;
        }
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(GetThemeBackgroundColour()));
    if (painted_bottom < V)
        dc.DrawRectangle(0, painted_bottom, W, V - painted_bottom);
    dc.SetPen(wxPen(LineColour(), 1));
    dc.DrawLine(0, V - 1, W, V - 1);
    m_last_scroll = m_offset;
    m_last_scene = scene;
    m_last_caret = caret;
}

void NavigatorControl::PaintRow(wxDC& dc, const NavigatorItem& row, int y, int flags)
{
    const Screenplay& screenplay = *m_navigator->GetScreenplay();
    const Paragraph* p = row.paragraph;
    const int W = GetClientSize().x;
    const int R = m_row_height;
    const int M = m_margin;
    const int L = m_indent;
    const bool light = IsLightTheme();
    const wxColour sel = GetSelectionHighlightColour();
    const int X0 = M + L * row.level;
    int X = X0;
    const int Y = y + M;
    int E = W - 2 * M - L * row.level;
    const int full_width = E;

    const NavigatorRowColours colours =
        GetNavigatorRowColours(flags, light, sel, m_top_colour, m_bottom_colour, GetThemeTextColour());
    dc.GradientFillLinear(wxRect(0, y, W, R - 1), colours.top, colours.bottom, wxSOUTH);

    if (row.level > 0 && !row.folder) {
        dc.SetPen(wxPen(LineColour(), 1));
        dc.DrawLine(L * row.level - M / 2, y, L * row.level - M / 2, y + R);
    }
    const int thick = std::max(1, static_cast<int>(2 * GetDisplayScaleFactor()));
    if (flags & kRowSelected) {
        const wxColour frame = light ? AdjustColourSaturation(AdjustColourLightness(sel, 75.0), 2.0) : sel;
        dc.SetPen(wxPen(frame, thick));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        const int t = (flags & kRowSelectionTop) ? 1 : 0;
        dc.DrawLine(1, y + t, 1, y + R - 1);
        dc.DrawLine(W - 1, y + t, W - 1, y + R - 1);
        if (flags & kRowSelectionTop)
            dc.DrawLine(1, y + 1, W - 1, y + 1);
        if (flags & kRowSelectionBottom)
            dc.DrawLine(1, y + R - 1, W - 2, y + R - 1);
    } else {
        if (flags & (kRowDropLine | kRowDropBelowLast)) {
            dc.SetPen(wxPen(AdjustColourSaturation(AdjustColourLightness(sel, 0.5), 2.0), thick));
            const int yd = (flags & kRowDropBelowLast) ? y + R - 2 : y + 1;
            dc.DrawLine(1, yd, W - 1, yd);
        }
        dc.SetPen(wxPen(LineColour(), 1));
        dc.DrawLine(0, y + R - 1, W, y + R - 1);
    }

    int icon_offset = 0;
    const wxBitmap* icon = (flags & kRowDropFolder) ? &m_open_folder : row.folder ? &m_folder : nullptr;
    if (icon != nullptr && icon->IsOk()) {
        dc.DrawBitmap(*icon, X, Y, true);
        const int icon_width = static_cast<int>(m_folder.GetLogicalWidth());
        E = static_cast<int>(E - (M / 2 + icon_width));
        icon_offset = M / 2 + icon_width;
    }
    const wxSize script_icon = GetScriptIconSize();
    if (p->has_synopsis)
        E -= M / 2 + script_icon.x;
    const int32_t mode = m_navigator->GetViewMode();
    const wxFont& first_font = row.scene_row ? m_heading_font : m_synopsis_font;
    if (!row.scene_row)
        X += m_synopsis_indent;

    // First line.
    const bool synopsis_first = mode == kNavigatorSynopsisFirst;
    wxString first = FirstLine(synopsis_first ? wxString(p->Extras().synopsis) : p->GetText());
    if ((row.scene_row && !synopsis_first && m_heading_caps) || (!row.scene_row && p->style->HasEffect(kEffectAllCaps)))
        MakeUpperCase(first);
    first = FitToWidth(*m_glyphs, first_font, first, E, row.scene_row ? m_heading_widths : m_synopsis_widths);
    // A light heading on a dark row stands on a black shadow.
    if (!light && !IsLightColour(colours.top) && IsLightColour(colours.heading))
        m_glyphs->Draw(dc, first_font, *wxBLACK, first, X + 1 + icon_offset, Y + 1);
    m_glyphs->Draw(dc, first_font, colours.heading, first, X + icon_offset, Y);

    // Second line.
    int next_y;
    if (!row.scene_row) {
        m_glyphs->Draw(dc, m_detail_font, colours.text, wxString(wxUniChar(0x2022)), X - m_synopsis_indent, Y);
        next_y = Y + m_h2;
    } else {
        const wxString detail = RowDetail(screenplay, row);
        if (!detail.empty())
            m_glyphs->Draw(dc, m_detail_font, colours.detail, detail, X, Y + m_h1);
        next_y = Y + m_h1 + m_h3;
    }

    // Third line.
    const wxColour text_colour = colours.text;
    if (mode == kNavigatorScenesAndSynopsis || mode == kNavigatorSynopsisFirst) {
        wxString third = JoinLines(synopsis_first ? p->GetText() : wxString(p->Extras().synopsis));
        if (synopsis_first && p->style->HasEffect(kEffectAllCaps))
            MakeUpperCase(third);
        third = FitToWidth(*m_glyphs, m_detail_font, third, full_width - (row.scene_row ? 0 : m_synopsis_indent),
                           m_detail_widths);
        m_glyphs->Draw(dc, m_detail_font, text_colour, third, X0, next_y);
    } else if (mode == kNavigatorScenesAndContent) {
        // The scene's text up to where it no longer fits.
        // Each piece is measured on its own, so that a long scene costs
        // no more than what the line can show.
        wxString full;
        int measured = 0;
        for (Paragraph* q = p->GetNext(); q != nullptr && !screenplay.StartsScene(q); q = q->GetNext()) {
            wxString piece = JoinLines(q->GetText());
            if (HasCapsEffect(screenplay, q))
                MakeUpperCase(piece);
            if (q != p->GetNext())
                piece.Prepend("  ");
            full += piece;
            measured += TextWidth(*m_glyphs, m_detail_font, piece);
            if (measured > full_width)
                break;
        }
        const wxString shown = FitToWidth(*m_glyphs, m_detail_font, full, full_width, m_detail_widths);
        if (!shown.empty())
            m_glyphs->Draw(dc, m_detail_font, text_colour, shown, X0, next_y);
    }

    if (p->has_synopsis) {
        ScriptIcon label;
        label.kind = kIconSynopsis;
        label.paragraph = row.paragraph;
        label.x = W - M / 2 - script_icon.x;
        label.y = y + M;
        label.width = script_icon.x;
        label.height = script_icon.y;
        DrawSynopsisIcon(dc, label);
    }
}
