#include "formatting/colourswatch.h"

#include "app/mainwindowservices.h"
#include "foundation/modaldialog.h"
#include "prefs/prefs.h"

#include <wx/colordlg.h>
#include <wx/dialog.h>
#include <wx/frame.h>

wxIMPLEMENT_CLASS(VLColorSwatch, wxControl);

// clang-format off
wxBEGIN_EVENT_TABLE(VLColorSwatch, wxControl)
    EVT_CHAR(VLColorSwatch::OnChar)
    EVT_MOUSE_EVENTS(VLColorSwatch::OnMouse)
wxEND_EVENT_TABLE()
// clang-format on

VLColorSwatch::VLColorSwatch(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const wxString& name)
{
    if ((style & wxBORDER_MASK) == 0)
        style |= wxBORDER_THEME;
    wxControl::Create(parent, id, pos, size, style, wxDefaultValidator, name);
    SetInitialSize(size);
    SetColor(wxColour());
}

VLColorSwatch::~VLColorSwatch() = default;

void VLColorSwatch::SetColor(const wxColour& colour)
{
    m_colour = colour;
    SetBackgroundColour(colour.IsOk() ? colour : MixedColour());
    Refresh();
}

void VLColorSwatch::OnChar(wxKeyEvent& event)
{
    // Space acts as a click; every other character stops here.
    if (event.GetKeyCode() == WXK_SPACE) {
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetEventObject(this);
        GetEventHandler()->ProcessEvent(click);
    }
}

void VLColorSwatch::OnMouse(wxMouseEvent& event)
{
    // Only a press of the left button acts; the other mouse events end here.
    if (event.GetEventType() == wxEVT_LEFT_DOWN)
        ChooseColour();
}

void VLColorSwatch::ChooseColour()
{
    wxWindow* owner = GetParent();
    while (owner != nullptr && wxDynamicCast(owner, wxDialog) == nullptr && wxDynamicCast(owner, wxFrame) == nullptr)
        owner = owner->GetParent();
    wxColourData data = GetPrefs().GetColourData();
    data.SetColour(m_colour);
    data.SetChooseAlpha(false);
    wxColourDialog dialog(owner, &data);
    dialog.SetTitle(_("Color"));
    dialog.CentreOnParent(wxBOTH);
    if (ShowModalDialog(GetMainWindow(), &dialog) == wxID_OK) {
        GetPrefs().SetColourData(dialog.GetColourData());
        SetColor(dialog.GetColourData().GetColour());
    }
    Refresh();
    wxCommandEvent clicked(wxEVT_BUTTON, GetId());
    GetEventHandler()->ProcessEvent(clicked);
}
