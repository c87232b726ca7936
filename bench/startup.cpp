// The program's own start-up, up to the first painted page of the document
// named on its command line, for BM_StartupToFirstPage: the application
// object is the program's, and the process ends as soon as the document's
// view has drawn its whole first page. Before it ends it prints one line of
// what it holds in memory then, in kilobytes: the peak resident size, the
// resident size, the private part of it (anonymous memory and the pages of
// mapped libraries that this process wrote, such as their relocated data:
// pages of library code and fonts that other processes may share are not
// the program's own), and the heap in use.
#include "app/mainframe.h"
#include "app/vlapp.h"
#include "foundation/heapreserve.h"
#include "view/scriptviewer.h"

#include <wx/timer.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace {

// The kilobytes that the line starting with `key` gives in a /proc file of
// this process, or -1.
long ProcKilobytes(const char* file, const std::string& key)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, key.size(), key) == 0)
            return std::stol(line.substr(key.size()));
    }
    return -1;
}

void PrintMemory()
{
    // Written anonymous pages count as private dirty ones too.
    const long private_kb =
        std::max(ProcKilobytes("/proc/self/smaps_rollup", "Anonymous:"),
                 ProcKilobytes("/proc/self/smaps_rollup", "Private_Dirty:"));
    const struct mallinfo2 heap = mallinfo2();
    std::printf("%ld %ld %ld %zu\n", ProcKilobytes("/proc/self/status", "VmHWM:"),
                ProcKilobytes("/proc/self/status", "VmRSS:"), private_kb,
                (heap.uordblks + heap.hblkhd) / 1024);
}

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
