// The toolkit's own start-up, for BM_StartupToFirstPage to set the
// program's figures beside: a plain toolkit application that shows one
// frame of the size the program's start-up benchmark gives its window, with
// one window inside that paints a page of screenplay text (a fixed-pitch
// face at 12 points, 55 lines), and ends as soon as that page has been
// painted on screen. Nothing of the program is linked in. It starts the
// toolkit as the program does (without the OpenGL drivers) and prints the
// same memory line as orvane_startup (see process_memory.h), so that the
// difference between the two is the program's own share.
#include "process_memory.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int kLinesPerPage = 55;

// A page of text, painted whole at every paint.
class PageWindow : public wxWindow {
public:
    explicit PageWindow(wxWindow* parent) : wxWindow(parent, wxID_ANY)
    {
        SetBackgroundColour(*wxWHITE);
        Bind(wxEVT_PAINT, &PageWindow::OnPaint, this);
    }

    bool IsPagePainted() const { return m_painted; }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxPaintDC dc(this);
        dc.SetFont(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE).FaceName("Courier New"));
        dc.SetTextForeground(*wxBLACK);
        const int line_height = dc.GetCharHeight();
        for (int line = 0; line < kLinesPerPage; ++line) {
            const wxString text = wxString::Format(
                "%d. The quick brown fox jumps over the lazy dog, line after line.", line + 1);
            dc.DrawText(text, 96, 96 + line * line_height);
        }
        m_painted = true;
    }

    bool m_painted = false;
};

class BareApp : public wxApp {
public:
    // The toolkit's command-line parsing is left out: the benchmark passes
    // the program's document argument to both programs alike.
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare toolkit", wxPoint(0, 0),
                                  wxSize(1200, 900));
        m_page = new PageWindow(frame);
        frame->Show(true);
        Bind(wxEVT_IDLE, &BareApp::OnIdleCheck, this);
        m_timeout.Bind(wxEVT_TIMER, [](wxTimerEvent&) { _exit(3); });
        m_timeout.StartOnce(30000);
        return true;
    }

private:
    void OnIdleCheck(wxIdleEvent& event)
    {
        event.Skip();
        if (m_page->IsPagePainted() && m_page->IsShownOnScreen()) {
            PrintMemory();
            std::fflush(stdout);
            _exit(0);
        }
        event.RequestMore();
    }

    PageWindow* m_page = nullptr;
    wxTimer m_timeout;
};

}  // namespace

int main(int argc, char** argv)
{
    // As the program starts the toolkit: a setting the user made stays.
    setenv("GDK_GL", "disable", 0);
    wxApp::SetInstance(new BareApp);
    return wxEntry(argc, argv);
}
