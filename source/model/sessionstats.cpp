#include "model/sessionstats.h"

#include "model/screenplay.h"

int32_t SessionClosedPages = 0;

namespace {

std::function<void()>& TypingRunEndedHandler()
{
    static std::function<void()> handler;
    return handler;
}

}  // namespace

int32_t PagesGainedInSession(Screenplay& screenplay)
{
    screenplay.SuspendTitlePage();
    const int32_t start = screenplay.complete_pagecount;
    const int32_t gained = static_cast<int32_t>(screenplay.pagecount) - start;
    screenplay.ResumeTitlePage();
    return start != 0 && gained > 0 ? gained : 0;
}

void AddClosedPages(Screenplay& screenplay)
{
    SessionClosedPages += PagesGainedInSession(screenplay);
}

void TypingRunEnded()
{
    if (TypingRunEndedHandler())
        TypingRunEndedHandler()();
}

std::function<void()> SetTypingRunEndedHandler(std::function<void()> handler)
{
    std::swap(handler, TypingRunEndedHandler());
    return handler;
}
