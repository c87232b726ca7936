// Driving a dialog's real modal loop with the toolkit's input simulator:
// the steps run one every 100 ms while the loop runs.
#pragma once

#include <wx/dialog.h>
#include <wx/gdicmn.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <functional>
#include <vector>

// The centre of a window on the screen, where the simulator clicks it.
inline wxPoint ScreenCentre(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
}

// Runs the dialog's real modal loop while the steps are taken; a loop the
// clicks missed ends with wxID_ABORT after 6 s. Returns the loop's result.
inline int RunWithSimulator(wxDialog& dialog, const std::vector<std::function<void()>>& steps)
{
    size_t step = 0;
    int ticks = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (step < steps.size())
            steps[step++]();
        else if (++ticks > 60 && dialog.IsModal())
            dialog.EndModal(wxID_ABORT);
    });
    timer.Start(100);
    const int result = dialog.wxDialog::ShowModal();
    timer.Stop();
    return result;
}
