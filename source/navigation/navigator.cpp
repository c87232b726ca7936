#include "navigation/navigator.h"

#include "app/commandids.h"
#include "app/mainframe.h"
#include "chrome/custombutton.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/theme.h"
#include "foundation/units.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "navigation/navigatorcontrol.h"
#include "navigation/navigatorstatus.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cstdlib>

wxDEFINE_EVENT(EVT_NAVIGATOR_REFRESH, wxCommandEvent);

wxBEGIN_EVENT_TABLE(Navigator, VLPanel)
    EVT_COMMAND(wxID_ANY, EVT_NAVIGATOR_REFRESH, Navigator::OnRefreshEvent)
    EVT_SET_FOCUS(Navigator::OnSetFocus)
    EVT_KILL_FOCUS(Navigator::OnKillFocus)
    EVT_SIZE(Navigator::OnSize)
    EVT_BUTTON(Navigator::ID_CLOSE, Navigator::OnCloseTitlePage)
    EVT_BUTTON(Navigator::ID_SHOW, Navigator::OnShowMenu)
    EVT_MENU_RANGE(Navigator::ID_SCENES_ONLY, Navigator::ID_SYNOPSIS_FIRST, Navigator::OnViewMode)
    EVT_MENU_RANGE(Navigator::ID_PAGE_COUNT, Navigator::ID_NO_TIMING, Navigator::OnTiming)
wxEND_EVENT_TABLE()

namespace {

wxCustomButton* MakeButton(wxWindow* parent, int id, const char* name, const char* label)
{
    auto* button = new wxCustomButton();
    button->Create(parent, id, wxString::Format("  %s  ", wxGetTranslation(label)), wxDefaultPosition,
                   wxDefaultSize, wxCUSTBUT_PUSHBUTTON | wxCUSTBUT_LABEL_BELOW | wxBORDER_NONE,
                   wxDefaultValidator, wxGetTranslation(name));
    return button;
}

}  // namespace

Navigator::Navigator(wxWindow* parent, MainFrame& frame) : m_frame(frame)
{
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, _("Navigator"));
    m_view_mode = static_cast<int32_t>(GetPrefs().GetInt("Navigator show"));
    m_timing = static_cast<int32_t>(GetPrefs().GetInt("Navigator page count"));

    m_list = new NavigatorControl(this);
    AddToTabOrder(m_list, VLPanel::OnControlKeyDown);
    m_list->SetFocus();

    m_page_line = new NavigatorPageLine(this);
    m_page_line->Bind(wxEVT_LEFT_DCLICK, &Navigator::OnPositionDoubleClick, this);

    m_show_button = MakeButton(this, ID_SHOW, "Show button", "Show");
    AddToTabOrder(m_show_button, VLPanel::OnControlKeyDown);

    m_title_label = new wxStaticText(this, ID_TITLE_PAGE, _("Title Page"), wxDefaultPosition, wxDefaultSize, 0,
                                     "ID_STATICTEXT_TITLEPAGE");
    m_title_label->Hide();
    {
        wxClientDC dc(parent);
        m_title_label->SetFont(MakeFontFitHeight(dc, static_cast<int>(16 * GetDisplayScaleFactor()), wxFONTFAMILY_SWISS,
                                                 wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, wxString()));
    }
    m_close_button = MakeButton(this, ID_CLOSE, "Close button", "Close");
    m_close_button->Hide();

    m_status_line = new NavigatorStatusLine(this);
    m_gauge = new wxGauge(this, ID_GAUGE, 100, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH,
                          wxDefaultValidator, "gauge");
    m_gauge->Hide();
    ApplyColours();
}

Navigator::~Navigator() = default;

bool Navigator::HasReadyView() const
{
    const ScriptViewer* view = m_frame.GetScriptViewer();
    return view != nullptr && view->IsReady();
}

bool Navigator::ShowsCurrentDocument() const
{
    const ScriptViewer* view = m_frame.GetScriptViewer();
    return m_screenplay != nullptr && view != nullptr && view == m_viewer && &view->GetScreenplay() == m_screenplay;
}

bool Navigator::InTitlePageMode() const
{
    return !m_list->IsShown();
}

void Navigator::DropDocument()
{
    m_screenplay = nullptr;
    m_viewer = nullptr;
    m_rows.clear();
}

// ---- Layout

void Navigator::OnSize(wxSizeEvent& event)
{
    LayOut();
    event.Skip();
}

void Navigator::LayOut()
{
    if (m_list == nullptr)
        return;
    const wxSize margin = ConvertDialogToPixels(wxSize(4, 6));
    const int mx = margin.x;
    const int my = margin.y;
    const wxSize client = GetClientSize();
    const int W = std::max(1, client.x);
    const int H = client.y;
    const int page_height = m_page_line->GetSize().y;
    const int status_height = m_status_line->GetSize().y;
    const int S = static_cast<int>(page_height + status_height + 2.5 * my);
    const int list_height = H > S ? H - S : 1;
    m_list->SetSize(0, 0, W, list_height);
    const int show_width = m_show_button->GetSize().x;
    const int line_y = list_height + my;
    m_page_line->SetSize(mx, line_y, std::max(1, W - 3 * mx - show_width), page_height);
    UpdatePageStatus();
    m_show_button->Move(W - show_width - mx, line_y);
    m_status_line->SetSize(mx, line_y + page_height + my - 1, std::max(1, W - 2 * mx), status_height);
    const wxSize label = m_title_label->GetSize();
    m_title_label->Move((W - label.x) / 2, H / 3 - 3 * label.y);
    m_close_button->Move((W - m_close_button->GetSize().x) / 2, H / 3);
}

// ---- Rows

void Navigator::Repopulate(bool keepSelection)
{
    const bool available = m_frame.IsReady() && HasReadyView();
    if (available) {
        Screenplay& screenplay = m_frame.GetScriptViewer()->GetScreenplay();
        m_view_mode = screenplay.navigator_show;
        m_timing = screenplay.navigator_pagecount;
    }
    if (m_view_mode > kNavigatorSynopsisFirst)
        m_view_mode = kNavigatorSynopsisFirst;
    GetPrefs().SetInt("Navigator show", m_view_mode);
    GetPrefs().SetInt("Navigator page count", m_timing);

    m_rows.clear();
    if (!keepSelection)
        m_list->SetSelection(-1, -1);
    m_list->ForgetLastPaint();

    if (!available) {
        DropDocument();
    } else {
        m_viewer = m_frame.GetScriptViewer();
        m_screenplay = &m_viewer->GetScreenplay();
        m_screenplay->navigator_show = m_view_mode;
        if (m_screenplay->active_swapper != nullptr) {
            // The title page is open in the editor: no rows.
            if (m_list->IsShown()) {
                m_list->Hide();
                m_show_button->Hide();
                m_title_label->Show();
                m_close_button->Show();
            }
            m_first = m_screenplay->root;
            return;
        }
        ShowList();
        m_first = m_screenplay->root;
        NavigatorBuild build = BuildNavigatorRows(*m_screenplay, m_screenplay->root, m_view_mode, m_select_after);
        m_rows = std::move(build.rows);
        m_total_seconds = build.total_seconds;
        m_list->RefreshAfterRebuild();
        if (m_select_after.start.IsValid())
            m_list->SetSelection(build.select.top, build.select.bottom);
    }
    m_select_after = ScriptRange();
    m_list->ClampScroll();
    if (m_viewer != nullptr && m_viewer->IndexCardsShown() && !keepSelection)
        ShowCaretPosition(m_viewer->GetCaretPosition());
    RefreshPageInfo();
}

void Navigator::ShowList()
{
    if (m_list->IsShown())
        return;
    m_list->Show();
    m_show_button->Show();
    m_title_label->Hide();
    m_close_button->Hide();
}

// ---- Page and status lines

void Navigator::RefreshPageInfo()
{
    if (m_refreshing)
        return;
    ScriptViewer* view = m_frame.GetScriptViewer();
    if (view != nullptr && view->IsBusy())
        return;
    if (view == nullptr)
        ShowList();
    else if (!view->IsReady())
        return;
    m_refreshing = true;
    UpdatePageStatus();
    m_list->UpdateScrollbar();
    Refresh(false);
    m_refreshing = false;
}

void Navigator::UpdatePageStatus()
{
    if (m_page_line == nullptr)
        return;
    ScriptViewer* view = m_frame.IsReady() ? m_frame.GetScriptViewer() : nullptr;
    wxString text;
    if (view != nullptr) {
        text = PageStatusText(*view);
        if (!text.empty() && m_timing == kNavigatorSceneDuration && view->GetScreenplay().IsShowingScript())
            text += wxString::Format(" (%s)", FormatTimeSpan(m_total_seconds, false, true));
    }
    if (m_page_line->GetLabelText() == text)
        return;
    m_page_line->SetLabelText(text);
    m_page_line->Refresh(false);
    if (ShowsCurrentDocument())
        m_list->SetScrollOffset(m_screenplay->navigator_scroll);
    m_page_line->Update();
}

void Navigator::SetStatusText(const wxString& text)
{
    if (m_status_line->GetLabelText() == text)
        return;
    m_status_line->SetLabelText(text);
    wxClientDC dc(m_status_line);
    dc.SetFont(m_status_line->GetFont());
    const wxSize extent = dc.GetTextExtent(text.empty() ? wxString(" ") : text);
    const int width = text.empty() ? 0 : extent.x + static_cast<int>(16 * GetDisplayScaleFactor());
    m_status_line->SetSize(m_status_line->GetPosition().x, m_status_line->GetPosition().y, width, extent.y);
    m_status_line->Refresh();
}

void Navigator::SetProgress(int percent, const wxString& text, bool force)
{
    if (!text.empty())
        SetStatusText(text);
    if (percent != m_gauge->GetValue()) {
        if (percent % 5 != 0 && percent >= 0 && !force) {
            YieldIfNeeded();
            return;
        }
        const wxRect status = m_status_line->GetRect();
        m_gauge->SetSize(status.x + status.width, status.y,
                         std::max(1, GetClientSize().x - 2 * status.x - status.width), status.height);
        if (percent < 0) {
            m_gauge->SetRange(0);
        } else {
            m_gauge->SetRange(100);
            m_gauge->SetValue(percent);
            m_gauge->Update();
        }
        if (!m_gauge->IsShown())
            m_gauge->Show();
    }
    if (percent < 0)
        m_gauge->Pulse();
    YieldIfNeeded();
}

void Navigator::ShowProgress(bool show)
{
    m_gauge->Show(show);
    if (!show) {
        m_gauge->SetValue(0);
        m_status_line->SetLabelText(wxString());
    }
}

void Navigator::ApplyColours()
{
    SetBackgroundColour(GetThemeBackgroundColour());
    m_list->SetBackgroundColour(GetThemeBackgroundColour());
    m_page_line->SetForegroundColour(GetThemeTextColour());
    m_title_label->SetForegroundColour(GetThemeTextColour());
    for (wxCustomButton* button : {m_show_button, m_close_button}) {
        button->SetForegroundColour(GetThemeTextColour());
        button->SetBackgroundColour(GetThemeSecondaryBackgroundColour());
    }
    m_status_line->SetForegroundColour(AdjustColourLightness(GetThemeTextColour(), 0.75));
    Refresh();
}

// ---- Following the caret and the script

bool Navigator::IsPageVisible(uint32_t page)
{
    return m_list->IsPageVisible(static_cast<int>(page), false);
}

void Navigator::RefreshParagraph(const ScriptPosition& position)
{
    if (!ShowsCurrentDocument() || position.paragraph == nullptr)
        return;
    if (m_list->IsParagraphVisible(position.paragraph, false) ||
        m_list->IsParagraphVisible(m_screenplay->GetSceneStart(position.paragraph), false))
        RefreshPageInfo();
}

void Navigator::RefreshTypedText(const ScriptPosition& position)
{
    if (!ShowsCurrentDocument() || position.paragraph == nullptr)
        return;
    if (m_list->IsParagraphVisible(position.paragraph, false) ||
        m_list->IsParagraphVisible(m_screenplay->GetSceneStart(position.paragraph), false))
        m_list->Refresh(false);
}

void Navigator::ShowCaretPosition(const ScriptPosition& position)
{
    if (m_frozen > 0 || IsFrozen() || m_rows.empty() || !ShowsCurrentDocument())
        return;
    const int old = m_list->GetScrollOffset();
    const int h = m_list->GetRowHeight();
    if (h <= 0)
        return;
    Paragraph* p = position.paragraph;
    if ((p == nullptr || p->owner != m_screenplay) && m_viewer != nullptr) {
        const ScriptRange selection = m_viewer->GetSelection();
        if (selection.start.IsValid())
            p = selection.start.paragraph;
    }
    const bool valid = p != nullptr && p->owner == m_screenplay;
    if (valid && (m_list->IsParagraphVisible(p, true) ||
                  m_list->IsParagraphVisible(m_screenplay->GetSceneStart(p), true))) {
        m_list->ClampScroll();
        if (m_list->GetScrollOffset() != old || m_list->CaretSceneChanged())
            QueueEvent(new wxCommandEvent(EVT_NAVIGATOR_REFRESH, 0));
        return;
    }
    const int n = static_cast<int>(m_rows.size());
    int r = 0;
    if (valid) {
        r = old / h;
        if (r >= n) {
            r = 0;
        } else if (p->index < m_rows[r].paragraph->index) {
            while (r > 0 && m_rows[r].paragraph->index > p->index)
                --r;
        } else {
            while (r + 1 < n && m_rows[r + 1].paragraph->index <= p->index)
                ++r;
        }
    }
    const int y = r * h;
    int s = old;
    const int V = m_list->GetClientHeight();
    if ((y < s || y + h >= s + V) && std::abs(s - y) >= h) {
        if (y > s + V - h && y < s + V)
            s += h;
        else
            s = std::max(0, y - (V / h / 3) * h);
    }
    if ((s != old && s / h * h != old) || m_list->CaretSceneChanged()) {
        m_list->SetScrollOffset(s);
        m_list->ApplyScroll(false);
        QueueEvent(new wxCommandEvent(EVT_NAVIGATOR_REFRESH, 0));
    }
}

void Navigator::OnRefreshEvent(wxCommandEvent&)
{
    RefreshPageInfo();
}

void Navigator::SetCurrentRow(int row)
{
    m_list->SetCurrentRow(row);
}

const Paragraph* Navigator::GetCurrentParagraph()
{
    const int row = m_list->GetCurrentRow();
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return nullptr;
    return m_rows[row].paragraph;
}

bool Navigator::GetSelectedRange(ScriptRange& range) const
{
    if (!ShowsCurrentDocument() || m_list->GetCurrentRow() < 0)
        return false;
    range = m_list->GetSelectedRange();
    return range.start.IsValid();
}

void Navigator::Freeze(bool freeze)
{
    if (freeze) {
        ++m_frozen;
        wxWindow::Freeze();
    } else if (m_frozen > 0) {
        --m_frozen;
        Thaw();
    }
}

void Navigator::FocusList()
{
    m_list->SetFocus();
}

void Navigator::OnSetFocus(wxFocusEvent&)
{
    m_list->SetFocus();
}

// ---- Buttons and the view menu

void Navigator::OnCloseTitlePage(wxCommandEvent&)
{
    if (ScriptViewer* view = m_frame.GetScriptViewer())
        view->ShowTitlePage(false);
}

void Navigator::OnShowMenu(wxCommandEvent&)
{
    wxMenu menu;
    const struct {
        int id;
        const char* label;
        bool checked;
    } items[] = {
        {ID_SCENES_ONLY, "Show &Scenes Only", m_view_mode == kNavigatorScenesOnly},
        {ID_SCENES_AND_CONTENT, "Show Scenes and &Content", m_view_mode == kNavigatorScenesAndContent},
        {ID_SCENES_AND_SYNOPSIS, "Show Sc&enes and Synopsis", m_view_mode == kNavigatorScenesAndSynopsis},
        {ID_SYNOPSIS_FIRST, "Show S&ynopsis First", m_view_mode == kNavigatorSynopsisFirst},
        {0, nullptr, false},
        {ID_PAGE_COUNT, "Show &Page Count", m_timing == kNavigatorPageCount},
        {ID_SCENE_DURATION, "Show Scene &Duration", m_timing == kNavigatorSceneDuration},
        {ID_NO_TIMING, "&No Timing", m_timing == kNavigatorNoTiming},
    };
    for (const auto& item : items) {
        if (item.label == nullptr) {
            menu.AppendSeparator();
            continue;
        }
        menu.AppendCheckItem(item.id, wxGetTranslation(item.label));
        menu.Check(item.id, item.checked);
    }
    m_frame.ShortcutLabel(&menu);
    PopupMenu(&menu);
    // The button keeps its highlighted look until it hears that the mouse
    // went elsewhere.
    if (!m_show_button->GetScreenRect().Contains(wxGetMousePosition())) {
        wxFocusEvent lost(wxEVT_KILL_FOCUS, m_show_button->GetId());
        lost.SetEventObject(m_show_button);
        m_show_button->GetEventHandler()->ProcessEvent(lost);
    }
}

void Navigator::SetViewMode(int32_t mode)
{
    if (mode == m_view_mode)
        return;
    m_view_mode = mode;
    if (m_screenplay != nullptr)
        m_screenplay->navigator_show = mode;
    Repopulate(false);
}

void Navigator::SetTiming(int32_t timing)
{
    if (timing == m_timing)
        return;
    m_timing = timing;
    if (m_screenplay != nullptr)
        m_screenplay->navigator_pagecount = timing;
    RefreshPageInfo();
}

void Navigator::OnViewMode(wxCommandEvent& event)
{
    SetViewMode(event.GetId() - ID_SCENES_ONLY);
}

void Navigator::OnTiming(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_PAGE_COUNT:
        SetTiming(kNavigatorPageCount);
        break;
    case ID_SCENE_DURATION:
        SetTiming(kNavigatorSceneDuration);
        break;
    default:
        SetTiming(kNavigatorNoTiming);
        break;
    }
}

void Navigator::OnPositionDoubleClick(wxMouseEvent&)
{
    wxCommandEvent go_to(wxEVT_MENU, ID_GO_TO);
    go_to.SetEventObject(&m_frame);
    m_frame.GetEventHandler()->ProcessEvent(go_to);
}
