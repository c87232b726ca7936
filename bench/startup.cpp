// The program's own start-up, up to the first painted page of the document
// named on its command line, for BM_StartupToFirstPage: the application
// object is the program's, and the process ends as soon as the document's
// view has drawn its whole first page. Before it ends it prints one line of
// what it holds in memory then (see process_memory.h).
#include "process_memory.h"

#include "app/mainframe.h"
#include "app/vlapp.h"
#include "foundation/heapreserve.h"
#include "view/scriptviewer.h"

#include <wx/timer.h>

#include <cstdio>
#include <unistd.h>

namespace {

class StartupApp : public VLApp {
public:
    bool OnInit() override
    {
        if (!VLApp::OnInit())
            return false;
        Bind(wxEVT_IDLE, &StartupApp::OnIdleCheck, this);
        m_timeout.Bind(wxEVT_TIMER, [](wxTimerEvent&) { _exit(3); });
        m_timeout.StartOnce(30000);
        return true;
    }

private:
    void OnIdleCheck(wxIdleEvent& event)
    {
        event.Skip();
        ScriptViewer* view = gMainFrame != nullptr ? gMainFrame->GetScriptViewer() : nullptr;
        if (view != nullptr && view->IsReady() && view->GetWholePageDrawn() &&
            view->IsShownOnScreen()) {
            PrintMemory();
            std::fflush(stdout);
            _exit(0);
        }
        event.RequestMore();
    }

    wxTimer m_timeout;
};

}  // namespace

VLApp& wxGetApp()
{
    return *static_cast<VLApp*>(wxApp::GetInstance());
}

int main(int argc, char** argv)
{
    ReserveHeap();
    PrepareToolkitEnvironment();
    wxApp::SetInstance(new StartupApp);
    return wxEntry(argc, argv);
}
