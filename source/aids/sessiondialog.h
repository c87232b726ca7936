// "This Session": the writing session's time, words typed and net new
// pages, the current document's totals, and the user timer's remaining
// time with its Set and Start/Stop buttons. The main window creates it once
// and shows it modally on each request; while shown it refreshes itself
// every second.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/timer.h>

#include <cstdint>

class SessionHost;
class UserTimer;
class wxButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticBoxSizer;
class wxStaticText;

class SessionDialog : public VLDialog {
public:
    SessionDialog(wxWindow* parent, SessionHost& host, UserTimer& timer, wxWindowID id = wxID_ANY,
                  const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    ~SessionDialog() override;

    // Brings the figures up to date and runs the dialog; wxID_OK at once
    // when it is shown already.
    int ShowModal() override;
    // The figures read when the dialog opens: session words and pages and
    // the current document's totals.
    void UpdateStatistics();
    // The session time, the remaining time and the timer buttons.
    void UpdateDisplay();

    void OnCopy(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);
    void OnSetTimer(wxCommandEvent& event);
    void OnStartStop(wxCommandEvent& event);
    void OnRefreshTimer(wxTimerEvent& event);

    wxString GetTimeText() const;
    wxString GetRemainingText() const;
    wxString GetWordsText() const;
    wxString GetPagesText() const;
    bool IsDocumentBoxShown() const;
    // The text Copy puts on the clipboard.
    wxString GetStatisticsText() const;
    wxTimer& GetRefreshTimer() { return m_refresh; }

private:
    void SetSessionLines(uint32_t words, int32_t pages);

    SessionHost& m_host;
    UserTimer& m_timer;
    wxTimer m_refresh;
    int64_t m_shown_seconds = -1;
    int64_t m_shown_remaining = -1;
    wxStaticText* m_time_label = nullptr;
    wxStaticText* m_time = nullptr;
    wxStaticText* m_words = nullptr;
    wxStaticText* m_pages = nullptr;
    wxStaticBoxSizer* m_document_box = nullptr;
    wxStaticText* m_current_words = nullptr;
    wxStaticText* m_current_pages = nullptr;
    wxStaticText* m_remaining = nullptr;
    wxButton* m_set = nullptr;
    wxButton* m_start = nullptr;

    wxDECLARE_EVENT_TABLE();
};

// "Session Timer": the user timer's duration in hours and minutes.
class SessionTimerDialog : public VLDialog {
public:
    explicit SessionTimerDialog(wxWindow* parent);

    // Shows a positive number of seconds in the controls; others change
    // nothing.
    void SetDuration(int64_t seconds);
    int64_t GetDuration() const;
    void OnSpin(wxSpinEvent& event);

    wxSpinCtrl* GetHours() const { return m_hours; }
    wxSpinCtrl* GetMinutes() const { return m_minutes; }

private:
    void UpdateOk();

    wxSpinCtrl* m_hours = nullptr;
    wxSpinCtrl* m_minutes = nullptr;
    wxButton* m_ok = nullptr;

    wxDECLARE_EVENT_TABLE();
};
