// The index cards: the card model, the geometry, painting and scrolling.
#include "navigation/indexcards.h"

#include "app/mainframe.h"
#include "foundation/charclass.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "foundation/theme.h"
#include "foundation/units.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "navigation/indexcarddrop.h"
#include "navigation/navigatorrows.h"
#include "prefs/prefs.h"
#include "view/marginicons.h"
#include "view/scriptviewer.h"

#include <wx/accel.h>
#include <wx/arrstr.h>
#include <wx/cmndata.h>
#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(IndexCards, wxWindow)
    EVT_SET_FOCUS(IndexCards::OnSetFocus)
    EVT_KILL_FOCUS(IndexCards::OnKillFocus)
    EVT_PAINT(IndexCards::OnPaint)
    EVT_ERASE_BACKGROUND(IndexCards::OnEraseBackground)
    EVT_MENU_RANGE(IndexCards::ID_GO_TO, IndexCards::ID_SYNOPSIS_COLOUR + 8, IndexCards::OnMenu)
    EVT_KEY_DOWN(IndexCards::OnControlKey)
    EVT_KEY_UP(IndexCards::OnControlKey)
    EVT_CHAR(IndexCards::OnChar)
    EVT_LEFT_DOWN(IndexCards::OnLeftDown)
    EVT_LEFT_UP(IndexCards::OnLeftUp)
    EVT_LEFT_DCLICK(IndexCards::OnLeftDClick)
    EVT_CONTEXT_MENU(IndexCards::OnContextMenu)
    EVT_MOUSE_CAPTURE_LOST(IndexCards::OnCaptureLost)
    EVT_MOTION(IndexCards::OnMotion)
    EVT_MOUSEWHEEL(IndexCards::OnMouseWheel)
    EVT_SCROLLWIN(IndexCards::OnScroll)
wxEND_EVENT_TABLE()

namespace {

constexpr int kScrollTickMs = 25;

wxColour CustomOr(const char* key, const wxColour& otherwise)
{
    return GetPrefs().GetBool("Colors/Custom colors") ? GetPrefs().GetColour(key) : otherwise;
}

}  // namespace

// ---- construction

IndexCards::IndexCards(ScriptViewer* viewer, MainFrame& frame)
    : m_viewer(viewer), m_screenplay(&viewer->GetScreenplay()), m_frame(frame)
{
    // Hidden from the start: the pages show until the writer asks for cards.
    Hide();
    Create(viewer, wxID_ANY, wxPoint(0, 0), viewer->GetClientSize(), wxVSCROLL | wxWANTS_CHARS, "panel");
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(GetThemeBackdropColour());
    Prefs& prefs = GetPrefs();
    m_show_mode = static_cast<int>(prefs.GetInt("Index cards show"));
    m_text_size = static_cast<int>(prefs.GetInt("Index cards text size"));
    m_organize = prefs.GetBool("Index cards organize");
    m_use_colours = prefs.GetBool("Index cards colors");
    m_page_info = prefs.GetBool("Index cards page info");
    // The document carries its own choices of four of them.
    const IndexCardSettings& kept = m_screenplay->index_cards;
    if (kept.show == kShowSceneText || kept.show == kShowSynopsis)
        m_show_mode = kept.show;
    if (kept.text_size >= 0 && kept.text_size <= 2)
        m_text_size = kept.text_size;
    m_organize = kept.use_folders;
    m_use_colours = kept.use_colors;
    if (m_show_mode != kShowSceneText && m_show_mode != kShowSynopsis)
        m_show_mode = kShowSynopsis;
    m_text_size = std::clamp(m_text_size, 0, 2);
    m_outline_width = static_cast<int>(GetDisplayScaleFactor(this) * 5);
    m_scroll_timer = std::make_unique<IndexCardsScrollTimer>(this);
    m_drag_timer = std::make_unique<IndexCardsDragTimer>(this);
    SetDropTarget(new IndexCardsDropTarget(this));
    wxAcceleratorEntry entries[2];
    entries[0].Set(wxACCEL_CTRL, WXK_RETURN, ID_ENTER);
    entries[1].Set(wxACCEL_CTRL | wxACCEL_ALT, WXK_RETURN, ID_ENTER);
    SetAcceleratorTable(wxAcceleratorTable(2, entries));
    UpdateFonts();
    m_changes = m_screenplay->changes.Subscribe([this](const ScriptChange& change) { OnChange(change); });
    viewer->Bind(wxEVT_SIZE, &IndexCards::OnViewerSize, this);
    viewer->SetIndexCards(this);
}

IndexCards::~IndexCards()
{
    // The view deletes its cards first thing when it goes.
    m_changes.Reset();
    m_viewer->Unbind(wxEVT_SIZE, &IndexCards::OnViewerSize, this);
    if (m_viewer->GetIndexCards() == this)
        m_viewer->SetIndexCards(nullptr);
    if (HasCapture())
        ReleaseMouse();
    m_scroll_timer->Stop();
    m_drag_timer->Stop();
}

IndexCards& IndexCards::Of(ScriptViewer& viewer, MainFrame& frame)
{
    if (auto* cards = dynamic_cast<IndexCards*>(viewer.GetIndexCards()))
        return *cards;
    return *new IndexCards(&viewer, frame);
}

// ---- following the screenplay

void IndexCards::OnChange(const ScriptChange& change)
{
    switch (change.kind) {
    case ScriptChange::Kind::Text:
    case ScriptChange::Kind::Typed:
    case ScriptChange::Kind::Styles:
    case ScriptChange::Kind::Outline:
    case ScriptChange::Kind::Structure:
    case ScriptChange::Kind::Remeasure:
    case ScriptChange::Kind::Reloading:
        m_bodies.clear();
        break;
    default:
        break;
    }
    switch (change.kind) {
    case ScriptChange::Kind::Structure:
        if (m_held == 0)
            RebuildCards();
        break;
    case ScriptChange::Kind::HoldDrawing:
        ++m_held;
        break;
    case ScriptChange::Kind::ResumeDrawing:
        if (m_held > 0 && --m_held == 0)
            RebuildCards();
        break;
    case ScriptChange::Kind::Outline:
    case ScriptChange::Kind::PagesLaidOut:
    case ScriptChange::Kind::Text:
    case ScriptChange::Kind::Styles:
        if (IsShown())
            Refresh(false);
        break;
    case ScriptChange::Kind::CardsHidden:
        m_viewer->ShowIndexCards(false);
        break;
    case ScriptChange::Kind::CardsFocused:
        if (IsShown())
            SetFocus();
        break;
    case ScriptChange::Kind::CardChosen:
        if (m_grid.IsSlot(change.card))
            SelectCard(m_grid.BackToCard(change.card));
        else
            SetCurrentCard(-1, -1);
        if (m_current >= 0)
            ShowCurrentCard(true);
        Refresh(false);
        break;
    default:
        break;
    }
}

void IndexCards::PublishCards()
{
    EditState::Cards& cards = m_screenplay->edit.cards;
    cards.current = m_current;
    cards.count = m_grid.SlotCount();
    cards.selected = GetSelectedRange();
}

// ---- IndexCardServices

void IndexCards::ShowCards(bool show)
{
    if (!show) {
        CancelDrag();
        m_scroll_timer->Stop();
        Hide();
        return;
    }
    ApplyColours();
    RebuildCards();
    UpdateSize(false);
    Show();
    Raise();
    SetFocus();
    Refresh(false);
}

void IndexCards::ShowCardOf(const ScriptPosition& position)
{
    const int slot = FindCardForParagraph(position.paragraph);
    if (slot < 0)
        return;
    SelectCard(slot);
    ShowCurrentCard(false);
    Refresh(false);
}

// ---- the card model

void IndexCards::RebuildCards()
{
    // The navigator's rows give the scenes and their outline; building them
    // also keeps the paragraphs' folder flags current for both views.
    const NavigatorBuild build =
        BuildNavigatorRows(*m_screenplay, m_screenplay->root, kNavigatorScenesOnly, ScriptRange());
    std::vector<CardScene> scenes;
    scenes.reserve(build.rows.size());
    for (const NavigatorItem& row : build.rows) {
        if (!row.scene_row)
            continue;
        scenes.push_back({row.paragraph, row.folder, row.act, row.paragraph->outline_level, row.paragraph->index});
    }
    m_grid.SetScenes(std::move(scenes));
    m_grid.Group(m_organize);
    Paragraph* caret = m_viewer->GetCaretPosition().paragraph;
    if (caret == nullptr || !caret->IsInDocument())
        caret = m_viewer->GetSelectionRange().start.paragraph;
    if (FindCardForParagraph(caret) != m_current)
        m_current = -1;
    m_anchor = -1;
    if (m_grid.IsSlot(m_drop_slot) == false)
        m_drop_slot = -1;
    PublishCards();
    // Fewer cards (an undo, a cut) may leave the offset past the grid's
    // end; a view never positioned yet keeps waiting for its first paint.
    if (m_scroll >= 0)
        ClampScroll();
    UpdateScrollbar();
    Refresh(false);
}

void IndexCards::GroupByFolders()
{
    if (m_grid.Group(m_organize))
        UpdateSize(true);
    PublishCards();
}

wxPoint IndexCards::CardPointOf(const ScriptPosition& position) const
{
    // A change before the first scene (or on the title page) belongs to
    // the first card.
    Paragraph* scene = position.paragraph != nullptr && position.paragraph->IsInDocument()
                           ? m_screenplay->GetSceneStart(position.paragraph)
                           : nullptr;
    int slot = FindCardForParagraph(scene != nullptr ? scene : position.paragraph);
    if (slot < 0 && m_grid.ParagraphAt(0) != nullptr)
        slot = 0;
    if (slot < 0)
        return wxDefaultPosition;
    const wxPoint corner = GetCardPosition(slot) - wxPoint(0, m_scroll);
    return wxPoint(static_cast<int>(corner.x * GetZoom()), static_cast<int>(corner.y * GetZoom()));
}

int IndexCards::FindCardForParagraph(const Paragraph* paragraph) const
{
    if (paragraph == nullptr)
        return -1;
    return m_grid.FindCardForIndex(paragraph->index);
}

void IndexCards::SelectCard(int slot)
{
    m_current = slot;
    m_anchor = -1;
    Paragraph* p = m_grid.ParagraphAt(slot);
    m_viewer->SetCaretPosition(p != nullptr ? ScriptPosition(p, 0) : ScriptPosition());
    if (p != nullptr)
        m_frame.GetNavigator().RefreshParagraph(ScriptPosition(p, 0));
    PublishCards();
}

CardSpan IndexCards::GetSelection() const
{
    if (m_current < 0)
        return {};
    if (m_anchor < 0)
        return {m_current, m_current};
    return {std::min(m_current, m_anchor), std::max(m_current, m_anchor)};
}

void IndexCards::SetCurrentCard(int current, int anchor)
{
    m_current = current;
    m_anchor = anchor;
    PublishCards();
}

ScriptRange IndexCards::GetSelectedRange() const
{
    ScriptRange range;
    const CardSpan span = GetSelection();
    for (int slot = span.first; slot >= 0 && slot <= span.last && m_grid.IsSlot(slot); ++slot) {
        Paragraph* p = m_grid.ParagraphAt(slot);
        if (p == nullptr)
            continue;
        if (!range.start.IsValid())
            range.start = ScriptPosition(p, 0);
        if (range.end.IsValid() && range.end.paragraph->index >= p->index)
            continue;
        range.end = ScriptPosition(p, p->GetLength());
    }
    if (!range.end.IsValid())
        return range;
    // The last scene runs to the paragraph before the next scene start.
    // The range ends at the end of that paragraph's text, as the
    // navigator's scene ranges do: the cut and move commands take such a
    // range from a paragraph's start as whole paragraphs.
    for (Paragraph* next = range.end.paragraph->GetNext(); next != nullptr && !next->style->IsBuiltinType(kSceneHeading) &&
                                                           !m_screenplay->ResolveStyle(next->style).actbreak;
         next = next->GetNext())
        range.end = ScriptPosition(next, next->GetLength());
    return range;
}

// ---- geometry and fonts

wxSize IndexCards::ViewClientSize() const
{
    const wxSize client = GetClientSize();
    const double zoom = GetZoom();
    return wxSize(static_cast<int>(client.x / zoom), static_cast<int>(client.y / zoom));
}

void IndexCards::UpdateSize(bool keep_grouping)
{
    if (m_zoom == 0)
        m_zoom = 1;
    const wxSize size = m_viewer->GetClientSize();
    if (size != GetSize()) {
        m_back_buffer.reset();
        SetSize(wxRect(GetPosition(), size));
    }
    if (!IsMainFrameDoubleBuffered() && !m_back_buffer && size.x > 0 && size.y > 0) {
        m_back_buffer = std::make_unique<wxBitmap>();
        m_back_buffer->Create(size.x, size.y);
    }
    {
        wxClientDC dc(this);
        const wxSize ppi = dc.GetPPI();
        const double scale = GetContentScaleFactor() > 0 ? GetContentScaleFactor() : 1.0;
        m_resolution = wxSize(std::max(1, static_cast<int>(ppi.x / scale)), std::max(1, static_cast<int>(ppi.y / scale)));
    }
    m_grid.SetResolution(m_resolution.x, m_resolution.y);
    m_bodies.clear();
    m_grid.Layout(static_cast<int>(GetClientSize().x / m_zoom), m_organize, !keep_grouping);
    PublishCards();
    UpdateScrollbar();
    ClampScroll();
}

void IndexCards::UpdateFonts()
{
    static constexpr double kFactors[] = {0.75, 1.0, 1.5};
    const double factor = kFactors[std::clamp(m_text_size, 0, 2)];
    m_bodies.clear();
    const double s = GetDisplayScaleFactor(this);
    m_detail_height = static_cast<int>(14 * s * factor);
    m_heading_height = static_cast<int>(18 * s * factor);
    wxClientDC dc(this);
    m_heading_font = MakeFontFitHeight(dc, m_heading_height, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                       wxFONTWEIGHT_BOLD, false, wxString());
    m_detail_font = MakeFontFitHeight(dc, m_detail_height, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                      wxFONTWEIGHT_NORMAL, false, wxString());
}

void IndexCards::ApplyColours()
{
    SetBackgroundColour(GetThemeBackdropColour());
    if (IsShown())
        Refresh(false);
}

void IndexCards::OnViewerSize(wxSizeEvent& event)
{
    event.Skip();
    if (IsShown()) {
        UpdateSize(false);
        Refresh(false);
    }
}

// ---- painting

void IndexCards::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    if (IsMainFrameDoubleBuffered() || !m_back_buffer || !m_back_buffer->IsOk()) {
        DrawCards(dc);
        return;
    }
    {
        wxMemoryDC memory(*m_back_buffer);
        DrawCards(memory);
    }
    dc.DrawBitmap(*m_back_buffer, 0, 0);
}

void IndexCards::DrawCards(wxDC& dc)
{
    if (!IsShown())
        return;
    const wxSize client = GetClientSize();
    const wxColour backdrop = GetThemeBackdropColour();
    dc.SetPen(wxPen(backdrop));
    dc.SetBrush(wxBrush(backdrop));
    dc.DrawRectangle(0, 0, client.x, client.y);
    const double zoom = GetZoom();
    dc.SetUserScale(zoom, zoom);
    const int pitch = m_grid.RowPitch();
    if (m_scroll < 0) {
        const int n = FindCardForParagraph(m_viewer->GetCaretPosition().paragraph);
        m_scroll = 0;
        if (n > 0)
            m_scroll = (n - 1) * pitch / m_grid.Columns();
        ClampScroll();
    }
    const ScriptStyle* heading = m_screenplay->styles.size() > kSceneHeading ? m_screenplay->styles[kSceneHeading] : nullptr;
    m_heading_caps = heading != nullptr && heading->HasEffect(kEffectAllCaps);

    if (m_grid.SlotCount() == 0) {
        wxFont font(wxFontInfo(24).Family(wxFONTFAMILY_SWISS).Bold());
        dc.SetFont(font);
        const wxString text = _("No Scene Index Cards");
        const wxSize extent = dc.GetTextExtent(text);
        dc.SetUserScale(1, 1);
        dc.SetTextForeground(GetThemeTextColour());
        dc.DrawText(text, (client.x - extent.x) / 2, client.y / 3 - extent.y / 2);
        return;
    }
    const CardSpan selection = GetSelection();
    const int bottom = static_cast<int>(client.y / zoom);
    const int columns = m_grid.Columns();
    for (int slot = m_scroll / pitch * columns; slot < m_grid.SlotCount(); ++slot) {
        if (slot / columns * pitch - m_scroll > bottom)
            break;
        int flags = 0;
        if (selection.first >= 0 && slot >= selection.first && slot <= selection.last)
            flags = kCardSelected;
        else if (m_dragging && slot == m_drop_slot && m_grid.DrawsDropMarker(slot, m_drop_before, selection))
            flags = m_drop_before ? kCardDropBefore : kCardDropAfter;
        const wxPoint at = m_grid.CardPosition(slot);
        DrawCard(dc, slot, at.x, at.y - m_scroll, flags);
    }
    dc.SetUserScale(1, 1);
}

wxString GetCardSceneText(wxDC& dc, const Screenplay& screenplay, const Paragraph* p, int width, int height)
{
    wxString result;
    int used = 0;
    for (const Paragraph* q = p->GetNext(); q != nullptr; q = q->GetNext()) {
        const ScriptStyle style = screenplay.ResolveStyle(q->style);
        if (q->style->IsBuiltinType(kSceneHeading) || style.actbreak)
            break;
        wxString text = q->GetText();
        if (style.HasEffect(kEffectAllCaps))
            text.MakeUpper();
        if (q->style->IsBuiltinType(kParenthetical)) {
            if (!text.StartsWith("("))
                text.Prepend("(");
            if (!text.EndsWith(")"))
                text += ")";
        }
        if (used > 0 && style.spacebefore > 0)
            text.Prepend("\n");
        text += "\n";
        int piece = 0;
        const wxString wrapped = WrapTextToWidth(dc, text, width, height - used, &piece);
        result += wrapped;
        used += piece;
        // A paragraph cut short (even of only its closing line break) fills
        // the card: the next one would otherwise run on in its last line.
        if (wrapped.length() < text.length() || used > height)
            break;
    }
    return result;
}

namespace {

// What a card's body shows: in synopsis mode the synopsis (nothing for a
// scene without one), in scene text mode the scene's text.
wxString WrapBody(wxDC& dc, const Screenplay& screenplay, const Paragraph* p, int mode, int width, int height)
{
    if (mode == IndexCards::kShowSynopsis)
        return p->has_synopsis ? WrapTextToWidth(dc, wxString(p->Extras().synopsis), width, height) : wxString();
    if (mode == IndexCards::kShowSceneText)
        return GetCardSceneText(dc, screenplay, p, width, height);
    return wxString();
}

}  // namespace

const wxString& IndexCards::CardBody(wxDC& dc, Paragraph* p, int width, int height)
{
    auto found = m_bodies.find(p);
    if (found == m_bodies.end())
        found = m_bodies.emplace(p, WrapBody(dc, *m_screenplay, p, m_show_mode, width, height)).first;
    return found->second;
}

void IndexCards::DrawCard(wxDC& dc, int slot, int x, int y, int flags)
{
    Paragraph* p = m_grid.ParagraphAt(slot);
    if (p == nullptr)
        return;
    const int w = m_grid.CardWidth();
    const int h = m_grid.CardHeight();
    const int g = m_grid.Gap();
    // Printed cards always carry black text.
    const bool printing = (flags & kCardNoFill) != 0 || dc.IsKindOf(wxCLASSINFO(wxPrinterDC));
    wxColour card = *wxWHITE;
    bool tinted = false;
    if (m_use_colours && p->has_synopsis) {
        card = BlendColours(p->GetSynopsisColour(), *wxWHITE, 0.25);
        tinted = true;
    }
    if (card == *wxWHITE)
        card = CustomOr("Colors/Custom background", card);
    const wxColour text = (tinted || printing) ? *wxBLACK : CustomOr("Colors/Custom text", *wxBLACK);
    if (!(flags & kCardNoFill)) {
        dc.SetPen(wxPen(card, 1));
        dc.SetBrush(wxBrush(card));
        dc.DrawRectangle(x, y, w, h);
    }

    // Heading line.
    const wxSize icon = GetScriptIconSize();
    int available = w - g / 5;
    if (p->has_synopsis)
        available -= icon.x + 4;
    wxString prefix;
    const ScriptStyle* heading = m_screenplay->styles.size() > kSceneHeading ? m_screenplay->styles[kSceneHeading] : nullptr;
    if (heading != nullptr && heading->numbering && !wxString(p->Extras().number).empty())
        prefix = wxString(p->Extras().number) + ". ";
    wxString title = JoinLines(p->GetText());
    if (m_heading_caps)
        title = UpperCase(title);
    title = TrimText(title, true);
    dc.SetFont(m_heading_font);
    dc.SetTextForeground(text);
    dc.DrawText(EllipsizeToWidth(dc, prefix + title, available), x + g / 10, y + g / 10);

    // Page line.
    if (m_page_info && p->style->IsBuiltinType(kSceneHeading)) {
        wxString line = "Page " + p->page_label;
        const int32_t timing = m_screenplay->navigator_pagecount;
        if (timing == kNavigatorPageCount || timing == kNavigatorSceneDuration) {
            const uint32_t eighths = m_screenplay->GetSceneEighths(p);
            line += " (" + (timing == kNavigatorPageCount ? FormatPageEighths(eighths, true) : FormatDuration(eighths)) +
                    ")";
        }
        dc.SetFont(m_detail_font);
        dc.SetTextForeground(BlendColours(text, card, 0.5));
        dc.DrawText(line, x + g / 10, y + m_heading_height + g / 10);
    }

    if (p->has_synopsis) {
        ScriptIcon label;
        label.kind = kIconSynopsis;
        label.paragraph = p;
        label.x = x + w - g / 10 - icon.x;
        label.y = y + g / 10;
        label.width = icon.x;
        label.height = icon.y;
        DrawSynopsisIcon(dc, label);
    }

    // The rule keeps its place with or without the page line.
    const int rule = y + m_heading_height + m_detail_height + g / 5;
    dc.SetPen(wxPen(*wxRED, std::max(1, static_cast<int>(GetDisplayScaleFactor(this)))));
    dc.DrawLine(x + g / 10, rule, x + w - g / 5, rule);

    // Body.
    const wxRect body(x + g / 5, rule + g / 5, w - g / 2, h + y - g / 2 - rule);
    dc.SetFont(m_detail_font);
    // Printing measures on its own device; the screen keeps what it wrapped.
    const wxString shown = (flags & kCardNoFill) ? WrapBody(dc, *m_screenplay, p, m_show_mode, w - g / 2, body.height)
                                                 : CardBody(dc, p, w - g / 2, body.height);
    if (!shown.empty()) {
        // Left and top aligned lines need no measuring but their height.
        wxDCClipper clip(dc, body);
        dc.SetTextForeground(text);
        const int line = dc.GetCharHeight();
        int top = body.y;
        for (const wxString& piece : wxSplit(shown, '\n', '\0')) {
            if (top >= body.GetBottom())
                break;
            if (!piece.empty())
                dc.DrawText(piece, body.x, top);
            top += line;
        }
    }

    if (flags & (kCardSelected | kCardDropBefore | kCardDropAfter)) {
        const wxColour outline = AdjustColourSaturation(GetSelectionHighlightColour(), 2.0);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        if (flags & kCardSelected) {
            wxPen pen(outline, m_outline_width);
            pen.SetJoin(wxJOIN_MITER);
            dc.SetPen(pen);
            dc.DrawRectangle(x - 2, y - 2, w + 4, h + 4);
        } else {
            wxPen pen(outline, 2);
            pen.SetJoin(wxJOIN_MITER);
            dc.SetPen(pen);
            const int X = (flags & kCardDropBefore) ? x - g / 2 : x + w + g / 2;
            dc.DrawLine(X, y, X, y + h);
        }
    }
}

// ---- scrolling

int IndexCards::ClampScroll()
{
    return m_grid.ClampScroll(m_scroll, ViewClientSize().y);
}

void IndexCards::ShowCurrentCard(bool immediately)
{
    if (m_grid.SlotCount() == 0)
        return;
    m_current = m_grid.ClampSlot(m_current);
    PublishCards();
    m_scroll_from = std::max(0, m_scroll);
    const int target = m_grid.ScrollToShow(m_current, m_scroll_from, ViewClientSize().y);
    if (target != m_scroll) {
        m_scroll = target;
        StartScroll(!immediately);
    }
}

void IndexCards::StartScroll(bool animate)
{
    if (m_scrolling)
        return;
    m_scrolling = true;
    ClampScroll();
    if (animate) {
        UpdateScrollbar();
        m_scroll_timer->SetTarget(m_scroll, m_grid.CardHeight() / 5);
        m_scroll_timer->Start(kScrollTickMs);
        m_scroll = m_scroll_from;
    } else {
        m_scroll_timer->Stop();
        UpdateScrollbar();
        Refresh(false);
    }
    m_scrolling = false;
}

void IndexCardsScrollTimer::Notify()
{
    int offset = m_view->GetScrollOffset();
    if (offset == m_target) {
        Stop();
        m_view->UpdateScrollbar();
        return;
    }
    offset = offset < m_target ? std::min(offset + m_step, m_target) : std::max(offset - m_step, m_target);
    m_step += 10;
    m_view->SetScrollOffset(offset);
    m_view->Refresh(false);
}

void IndexCards::UpdateScrollbar()
{
    const int thumb = ViewClientSize().y;
    const int range = m_grid.Rows() * m_grid.RowPitch();
    if (thumb > range || !GetPrefs().GetBool("Show scroll bars"))
        SetScrollbar(wxVERTICAL, 0, 0, 0, true);
    else
        SetScrollbar(wxVERTICAL, std::max(0, m_scroll), thumb, range, true);
}

void IndexCards::OnScroll(wxScrollWinEvent& event)
{
    if (event.GetOrientation() != wxVERTICAL) {
        event.Skip();
        return;
    }
    if (m_scroll_timer->IsRunning())
        m_scroll = m_scroll_timer->GetTarget();
    const int page = ViewClientSize().y;
    const int pitch = m_grid.RowPitch();
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_PAGEUP || type == wxEVT_SCROLLWIN_PAGEDOWN) {
        m_scroll_from = m_scroll;
        m_scroll += type == wxEVT_SCROLLWIN_PAGEUP ? -page : page;
        m_scroll -= m_scroll % pitch;
        StartScroll(true);
        return;
    }
    if (type == wxEVT_SCROLLWIN_LINEUP)
        m_scroll -= m_grid.CardHeight() / 4;
    else if (type == wxEVT_SCROLLWIN_LINEDOWN)
        m_scroll += m_grid.CardHeight() / 4;
    else if (type == wxEVT_SCROLLWIN_THUMBTRACK)
        m_scroll = event.GetPosition();
    if (m_scrolling)
        return;
    m_scrolling = true;
    ClampScroll();
    m_scroll_timer->Stop();
    UpdateScrollbar();
    Refresh(false);
    m_scrolling = false;
}

void IndexCards::OnMouseWheel(wxMouseEvent& event)
{
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelRotation() == 0)
        return;
    if (IsOnlyControlDown(event)) {
        if (event.GetWheelRotation() > 0)
            m_frame.SendZoomIn();
        else
            m_frame.SendZoomOut();
        return;
    }
    if (event.GetWheelDelta() == 0)
        return;
    const int before = m_scroll;
    m_scroll -= static_cast<int>(static_cast<double>(m_grid.CardHeight()) * event.GetWheelRotation() /
                                 event.GetWheelDelta() * 0.25);
    if (m_scroll != before)
        StartScroll(false);
}

wxPrintData& IndexCards::GetPrintData()
{
    if (!m_print_data) {
        m_print_data = std::make_unique<wxPrintData>();
        m_print_data->SetCollate(true);
    }
    return *m_print_data;
}
