#include "aids/usertimer.h"

#include "foundation/messagebox.h"
#include "foundation/units.h"
#include "model/sessionstats.h"
#include "view/keyrules.h"

#include <wx/intl.h>

int32_t PagesGainedByOpenDocuments(const SessionHost& host)
{
    int32_t pages = 0;
    for (Screenplay* screenplay : host.GetOpenScreenplays())
        pages += PagesGainedInSession(*screenplay);
    return pages;
}

UserTimer::UserTimer(SessionHost& host) : m_host(host)
{
    m_previous_handler = SetTypingRunEndedHandler([this] {
        if (message_pending)
            ShowFinishedMessage();
    });
}

UserTimer::~UserTimer()
{
    SetTypingRunEndedHandler(std::move(m_previous_handler));
}

void UserTimer::Set(int64_t seconds)
{
    Stop();
    elapsed = 0;
    duration = seconds;
    words_at_set = NewWordCount;
    closed_pages_at_set = SessionClosedPages;
}

bool UserTimer::StartCounting()
{
    if (duration <= elapsed)
        return false;
    return Start(1000, wxTIMER_CONTINUOUS);
}

void UserTimer::Notify()
{
    if (++elapsed < duration)
        return;
    elapsed = duration;
    Stop();
    if (m_host.IsTypingRunOpen())
        message_pending = true;
    else
        ShowFinishedMessage();
}

void UserTimer::ShowFinishedMessage()
{
    message_pending = false;
    const int32_t pages = SessionClosedPages - closed_pages_at_set + PagesGainedByOpenDocuments(m_host);
    const uint32_t words = NewWordCount > words_at_set ? NewWordCount - words_at_set : 0;
    const wxString statistics = wxString::Format(_("Total new words typed: %u"), words) + "\n\n" +
                                wxString::Format(_("Net new pages: %u"), static_cast<unsigned>(pages > 0 ? pages : 0));
    ShowMessageBox(wxString::Format(_("The timer set for %s has finished.\n\n%s"), FormatTimeSpan(duration, false, false),
                                    statistics),
                   _("Timer Finished"), wxOK);
}
