#include "app/framesession.h"

#include "aids/usertimer.h"
#include "app/mainframe.h"
#include "app/mainframepanes.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "view/scriptviewer.h"
#include "view/typingtimer.h"

namespace {

class FrameSessionHost : public SessionHost {
public:
    explicit FrameSessionHost(MainFrame& frame) : m_frame(frame) {}

    int64_t GetSessionSeconds() const override { return m_frame.GetSessionTimer().seconds; }
    void RestartSessionClock() override
    {
        SessionTimer& clock = m_frame.GetSessionTimer();
        clock.seconds = 0;
        clock.Start(1000, wxTIMER_CONTINUOUS);
    }
    std::vector<Screenplay*> GetOpenScreenplays() const override
    {
        std::vector<Screenplay*> screenplays;
        const DocumentNotebook* notebook = m_frame.Panes().GetNotebook();
        for (size_t n = 0; notebook != nullptr && n < notebook->GetPageCount(); ++n) {
            const Document* document = notebook->GetDocument(n);
            if (document != nullptr && document->GetScreenplay() != nullptr)
                screenplays.push_back(document->GetScreenplay());
        }
        return screenplays;
    }
    Screenplay* GetSessionScreenplay() const override { return m_frame.GetScreenplay(); }
    bool IsTypingRunOpen() const override
    {
        ScriptViewer* view = m_frame.GetScriptViewer();
        return view != nullptr && view->GetTypingTimer().IsRunning();
    }

private:
    MainFrame& m_frame;
};

}  // namespace

std::unique_ptr<SessionHost> MakeFrameSessionHost(MainFrame& frame)
{
    return std::make_unique<FrameSessionHost>(frame);
}
