#include "chrome/fullscreenoverlay.h"

#include "chrome/custombutton.h"

#include <wx/app.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include <algorithm>

namespace {

constexpr int kOpacityStep = 10;
constexpr int kStepPauseMs = 10;

constexpr long kToolFrameStyle = wxBORDER_NONE | wxFRAME_TOOL_WINDOW | wxFRAME_NO_TASKBAR;

wxRect DisplayRectOf(wxWindow* window)
{
    int display = window != nullptr ? wxDisplay::GetFromWindow(window) : wxNOT_FOUND;
    if (display == wxNOT_FOUND)
        display = 0;
    return wxDisplay(static_cast<unsigned>(display)).GetGeometry();
}

}  // namespace

FullScreenOverlay::FullScreenOverlay(wxWindow* over)
    : wxFrame(nullptr, wxID_ANY, wxString(), DisplayRectOf(over).GetPosition(),
              DisplayRectOf(over).GetSize(), kToolFrameStyle | wxSTAY_ON_TOP,
              "FullScreenOverlay")
{
    SetBackgroundColour(*wxBLACK);
}

void FullScreenOverlay::Step(int alpha)
{
    if (CanSetTransparent())
        SetTransparent(static_cast<wxByte>(std::clamp(alpha, 0, 255)));
    wxMilliSleep(kStepPauseMs);
    wxTheApp->Yield(true);
}

void FullScreenOverlay::FadeIn()
{
    if (CanSetTransparent())
        SetTransparent(0);
    Show();
    for (int alpha = 0;; alpha += kOpacityStep) {
        Step(std::min(alpha, 255));
        if (alpha >= 255)
            break;
    }
}

void FullScreenOverlay::FadeOut()
{
    for (int alpha = 255;; alpha -= kOpacityStep) {
        Step(std::max(alpha, 0));
        if (alpha <= 0)
            break;
    }
    Hide();
}

FullScreenCloseFrame::FullScreenCloseFrame(wxWindow* parent, int command)
    : wxFrame(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
              kToolFrameStyle | wxFRAME_FLOAT_ON_PARENT, "FullScreenCloseFrame")
{
    m_button = new wxCustomButton;
    m_button->Create(this, command, " X ", wxDefaultPosition, wxDefaultSize,
                     wxCUSTBUT_PUSHBUTTON | wxCUSTBUT_FLATLOOK | wxBORDER_NONE,
                     wxDefaultValidator, _("Close fullscreen button"));
    m_button->SetToolTip(_("Exit full screen"));
    SetClientSize(m_button->GetSize());
    // The button is for the mouse: the keyboard stays with the script,
    // also when the window manager maps or the writer clicks this frame.
    gtk_window_set_accept_focus(GTK_WINDOW(m_widget), FALSE);
    Bind(wxEVT_BUTTON, &FullScreenCloseFrame::OnButton, this);
}

void FullScreenCloseFrame::ShowOverParent()
{
    ShowWithoutActivating();
    // Raise() would also move the keyboard focus here where no window
    // manager runs; restacking alone keeps the button above the full-screen
    // main window.
    if (GdkWindow* window = gtk_widget_get_window(m_widget))
        gdk_window_raise(window);
}

void FullScreenCloseFrame::OnButton(wxCommandEvent& event)
{
    if (GetParent() != nullptr)
        GetParent()->GetEventHandler()->AddPendingEvent(event);
}
