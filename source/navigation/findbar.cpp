#include "navigation/findbar.h"

#include "app/mainframe.h"
#include "chrome/custombutton.h"
#include "foundation/displayscale.h"
#include "foundation/theme.h"
#include "records/findspec.h"
#include "view/scriptviewer.h"

#include <wx/aui/framemanager.h>
#include <wx/intl.h>
#include <wx/srchctrl.h>

#include <algorithm>
#include <cmath>

wxDEFINE_EVENT(EVT_FIND_FOCUS_VIEW, wxCommandEvent);

// clang-format off
wxBEGIN_EVENT_TABLE(FindPanel, VLPanel)
    EVT_SIZE(FindPanel::OnSize)
    EVT_SET_FOCUS(FindPanel::OnSetFocus)
    EVT_COMMAND(FindPanel::ID_SEARCH_BOX, EVT_FIND_FOCUS_VIEW, FindPanel::OnFocusView)
    // The toolkit's search control turns Enter into a search event of its
    // own and passes the Enter on as well: only the search event searches.
    EVT_SEARCH(FindPanel::ID_SEARCH_BOX, FindPanel::OnSearch)
    EVT_SEARCH_CANCEL(FindPanel::ID_SEARCH_BOX, FindPanel::OnCancel)
    EVT_BUTTON(FindPanel::ID_NEXT, FindPanel::OnNext)
    EVT_BUTTON(FindPanel::ID_PREVIOUS, FindPanel::OnPrevious)
wxEND_EVENT_TABLE()
// clang-format on

FindPanel::FindPanel(MainFrame* frame, wxWindowID id, const wxPoint& position, const wxSize& size)
    : m_frame(frame)
{
    Create(frame, id, position, size, wxTAB_TRAVERSAL | wxBORDER_NONE, _("Find Panel"));
    m_search = new wxSearchCtrl(this, ID_SEARCH_BOX, wxString(), wxDefaultPosition,
                                wxSize(FromDIP(100), -1), wxTE_PROCESS_ENTER, wxDefaultValidator,
                                _("Search box"));
    AddToTabOrder(m_search, &FindPanel::OnControlKeyDown);
    m_search->ShowCancelButton(true);
    m_search->ShowSearchButton(true);
    m_search->SetDescriptiveText(_("Find"));
    m_previous = MakeButton(ID_PREVIOUS, "search_back.png", _("Previous button"));
    m_next = MakeButton(ID_NEXT, "search_forward.png", _("Next button"));
    const double scale = GetDisplayScaleFactor(this);
    SetClientSize(GetClientSize().x,
                  m_search->GetSize().y + static_cast<int>(16 * scale));
    SetMinSize(wxSize(-1, GetSize().y));
    ApplyColours();
}

wxCustomButton* FindPanel::MakeButton(wxWindowID id, const wxString& picture, const wxString& name)
{
    const double scale = GetDisplayScaleFactor(this);
    const int side = static_cast<int>(std::lround(16 * scale));
    const wxBitmap bitmap = LoadResourceBitmap(picture, "icons");
    auto* button = new wxCustomButton();
    button->Create(this, id, wxString(), bitmap, wxDefaultPosition, wxSize(side, side), wxCUSTBUT_PUSHBUTTON,
                   wxDefaultValidator, name);
    button->SetKeepPlainHighlight(true);
    AddToTabOrder(button, &FindPanel::OnControlKeyDown);
    return button;
}

void FindPanel::ApplyColours()
{
    const wxColour colour = GetThemeBackgroundColour();
    SetBackgroundColour(colour);
    for (wxCustomButton* button : {m_next, m_previous}) {
        if (button != nullptr)
            button->SetBackgroundColour(colour);
    }
    Refresh();
}

void FindPanel::PrepareToShow()
{
    VLAuiManager& aui = m_frame->Panes().GetAuiManager();
    aui.GetPane("find_panel").Position(0);
    aui.GetPane("document_notebook").Position(1);
    m_search->SetFocus();
    m_search->SelectAll();
}

bool FindPanel::Search(bool forward)
{
    const wxString text = m_search->GetValue();
    if (text.empty())
        return false;
    m_search->SelectAll();
    m_frame->Find(FindSpec(text, forward, false, false, wxString(), false, false));
    return true;
}

void FindPanel::OnSearch(wxCommandEvent& /*event*/)
{
    Search(true);
}

void FindPanel::OnNext(wxCommandEvent& /*event*/)
{
    if (!Search(true))
        return;
    m_search->SetFocus();
    m_search->SelectAll();
}

void FindPanel::OnPrevious(wxCommandEvent& /*event*/)
{
    if (!Search(false))
        return;
    m_search->SetFocus();
    m_search->SelectAll();
}

void FindPanel::OnCancel(wxCommandEvent& /*event*/)
{
    if (m_frame->GetScriptViewer() != nullptr) {
        auto* focus = new wxCommandEvent(EVT_FIND_FOCUS_VIEW, ID_SEARCH_BOX);
        focus->SetEventObject(this);
        QueueEvent(focus);
    }
    m_frame->Panes().GetAuiManager().GetPane("find_panel").Hide();
    m_frame->Panes().GetAuiManager().Update();
}

void FindPanel::OnFocusView(wxCommandEvent& /*event*/)
{
    if (ScriptViewer* view = m_frame->GetScriptViewer())
        view->SetFocus();
}

void FindPanel::OnSetFocus(wxFocusEvent& event)
{
    if (m_search != nullptr)
        m_search->SetFocus();
    event.Skip();
}

void FindPanel::OnSize(wxSizeEvent& event)
{
    if (m_search == nullptr)
        return;
    // The search box sits at the right edge with a margin, centred down.
    const wxSize margin = FromDIP(wxSize(8, 4));
    const wxSize box = m_search->GetSize();
    const int x = std::max(0, event.GetSize().x - (box.x + margin.x));
    const int height = GetClientSize().y;
    m_search->SetPosition(wxPoint(x, height / 2 - box.y / 2));
    // Then, leftwards: the Next button and, a half gap further, Previous.
    if (m_next == nullptr)
        return;
    const wxSize next = m_next->GetSize();
    const wxPoint next_at(x - next.x - margin.x, height / 2 - next.y / 2);
    m_next->SetPosition(next_at);
    if (m_previous != nullptr)
        m_previous->SetPosition(wxPoint(next_at.x - margin.x / 2 - m_previous->GetSize().x, next_at.y));
}

void FindPanel::OnControlKeyDown(wxKeyEvent& event)
{
    auto* control = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (event.GetKeyCode() == WXK_TAB && wxDynamicCast(control, wxCustomButton) != nullptr) {
        VLPanel::OnControlKeyDown(event);
        return;
    }
    const int key = event.GetKeyCode();
    const bool backward = (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && event.GetModifiers() == wxMOD_SHIFT &&
                          control != nullptr && control->GetId() == ID_SEARCH_BOX;
    if (key != WXK_ESCAPE && !backward) {
        event.Skip();
        return;
    }
    for (wxWindow* window = control; window != nullptr; window = window->GetParent()) {
        if (auto* bar = dynamic_cast<FindPanel*>(window)) {
            // Shift+Enter searches backward; the key goes no further, so
            // that the box's own Enter search does not follow.
            if (backward) {
                bar->Search(false);
                return;
            }
            wxCommandEvent cancel(wxEVT_SEARCH_CANCEL, ID_SEARCH_BOX);
            cancel.SetEventObject(control);
            bar->OnCancel(cancel);
            return;
        }
    }
    event.Skip();
}
