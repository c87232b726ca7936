#include "chrome/expandtextctrl.h"

#include "foundation/textutil.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(ExpandTextCtrl, wxTextCtrl)
    EVT_TEXT(wxID_ANY, ExpandTextCtrl::OnText)
    EVT_SIZE(ExpandTextCtrl::OnSize)
wxEND_EVENT_TABLE()

namespace {

constexpr int kMaximumLines = 10;

}  // namespace

ExpandTextCtrl::ExpandTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& position,
                               const wxSize& size, long style, const wxValidator& validator, const wxString& name)
{
    Create(parent, id, value, position, size, style | wxTE_MULTILINE | wxTE_NO_VSCROLL | wxTE_RICH2, validator,
           name);
    wxCoord width = 0;
    wxCoord line = 0;
    GetTextExtent("W", &width, &line);
    m_max_height = kMaximumLines * line;
    SetMaxSize(wxSize(GetMaxSize().x, m_max_height));
    m_border_x = GetSize().x - GetClientSize().x;
    m_border_y = GetSize().y - GetClientSize().y;
    UpdateSize();
}

void ExpandTextCtrl::UpdateSize()
{
    if (m_max_height < 0)
        return;
    m_busy = true;
    int used = 0;
    {
        wxClientDC dc(this);
        dc.SetFont(GetFont());
        // The leading line break makes the height one line per wrapped
        // line, and one line for an empty control.
        WrapTextToWidth(dc, "\n" + GetValue(), GetClientSize().x - m_border_x, -1, &used);
    }
    const int height = std::min(m_max_height, used + m_border_y);
    if (wxSizer* sizer = GetContainingSizer()) {
        SetMinSize(wxSize(GetMinSize().x, height));
        if (GetParent() != nullptr && GetParent()->GetSizer() != nullptr)
            GetParent()->Layout();
        else
            sizer->Layout();
    } else {
        SetSize(wxSize(GetSize().x, height));
    }
    m_busy = false;
}

bool ExpandTextCtrl::SetFont(const wxFont& font)
{
    const bool set = wxTextCtrl::SetFont(font);
    UpdateSize();
    return set;
}

void ExpandTextCtrl::WriteText(const wxString& text)
{
    wxTextCtrl::WriteText(text);
    UpdateSize();
}

void ExpandTextCtrl::AppendText(const wxString& text)
{
    SetValue(GetValue() + text);
    SetInsertionPointEnd();
}

void ExpandTextCtrl::OnText(wxCommandEvent& event)
{
    UpdateSize();
    event.Skip();
}

void ExpandTextCtrl::OnSize(wxSizeEvent& event)
{
    if (!m_busy)
        UpdateSize();
    event.Skip();
}
