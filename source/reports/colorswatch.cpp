#include "reports/colorswatch.h"

#include "app/mainwindowservices.h"
#include "foundation/modaldialog.h"
#include "prefs/prefs.h"

#include <wx/colordlg.h>
#include <wx/dcclient.h>
#include <wx/intl.h>

VLColorSwatch::VLColorSwatch(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                             long style, const wxString& name)
    : wxWindow(parent, id, pos, size, style, name)
{
    SetColor(wxColour());
    Bind(wxEVT_PAINT, &VLColorSwatch::OnPaint, this);
    Bind(wxEVT_LEFT_UP, &VLColorSwatch::OnClick, this);
}

void VLColorSwatch::SetColor(const wxColour& colour)
{
    m_colour = colour.IsOk() ? colour : wxColour("#AAAAAA");
    SetBackgroundColour(m_colour);
    Refresh();
}

void VLColorSwatch::Choose()
{
    Prefs& prefs = GetPrefs();
    wxColourData data = prefs.GetColourData();
    data.SetColour(m_colour);
    wxColourDialog dialog(this, &data);
    dialog.SetTitle(_("Color"));
    if (ShowModalDialog(GetMainWindow(), &dialog) == wxID_OK) {
        SetColor(dialog.GetColourData().GetColour());
        prefs.SetColourData(dialog.GetColourData());
    }
    Refresh();
    wxCommandEvent clicked(wxEVT_BUTTON, GetId());
    clicked.SetEventObject(this);
    ProcessWindowEvent(clicked);
}

void VLColorSwatch::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    dc.SetBrush(wxBrush(m_colour));
    dc.SetPen(*wxGREY_PEN);
    dc.DrawRectangle(GetClientRect());
}

void VLColorSwatch::OnClick(wxMouseEvent& event)
{
    event.Skip();
    if (IsEnabled())
        Choose();
}
