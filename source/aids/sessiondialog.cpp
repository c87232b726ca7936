#include "aids/sessiondialog.h"

#include "aids/usertimer.h"
#include "app/mainwindowservices.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "foundation/units.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/sessionstats.h"
#include "prefs/prefs.h"
#include "view/keyrules.h"

#include <wx/button.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

enum {
    ID_TIME_LABEL = 6000,
    ID_TIME,
    ID_WORDS,
    ID_PAGES,
    ID_CURRENT_WORDS,
    ID_CURRENT_PAGES,
    ID_COPY,
    ID_RESET,
    ID_TIMER_TEXT,
    ID_SET,
    ID_START,
    ID_REFRESH,
};

enum {
    ID_INSTRUCTIONS = 6000,
    ID_HOURS_LABEL,
    ID_MINUTES_LABEL,
    ID_HOURS,
    ID_MINUTES,
};

constexpr int64_t kDefaultTimer = 1800;

wxStaticText* AddText(wxWindow* parent, wxSizer* sizer, int id, const wxString& text, const char* name, int border)
{
    auto* label = new wxStaticText(parent, id, text, wxDefaultPosition, wxDefaultSize, 0, name);
    sizer->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, border);
    return label;
}

wxButton* AddButton(wxWindow* parent, wxSizer* sizer, int id, const wxString& label, const char* name, int border)
{
    auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    sizer->Add(button, 0, wxALL, border);
    return button;
}

}  // namespace

wxBEGIN_EVENT_TABLE(SessionDialog, VLDialog)
    EVT_BUTTON(ID_COPY, SessionDialog::OnCopy)
    EVT_BUTTON(ID_RESET, SessionDialog::OnReset)
    EVT_BUTTON(ID_SET, SessionDialog::OnSetTimer)
    EVT_BUTTON(ID_START, SessionDialog::OnStartStop)
    EVT_TIMER(ID_REFRESH, SessionDialog::OnRefreshTimer)
wxEND_EVENT_TABLE()

SessionDialog::SessionDialog(wxWindow* parent, SessionHost& host, UserTimer& timer, wxWindowID id,
                             const wxPoint& position, const wxSize& size)
    : m_host(host), m_timer(timer), m_refresh(this, ID_REFRESH)
{
    Create(parent, id, _("This Session"), position, size, wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "wxID_ANY");
    const double scale = GetDisplayScaleFactor(this);
    const int inner = static_cast<int>(5 * scale);
    const int outer = static_cast<int>(10 * scale);

    auto* session = new wxStaticBoxSizer(wxVERTICAL, this, _("Session statistics"));
    auto* time_row = new wxBoxSizer(wxHORIZONTAL);
    m_time_label = AddText(this, time_row, ID_TIME_LABEL, _("Total session time: "), "ID_STATICTEXT_TIME_LABEL", 0);
    m_time = AddText(this, time_row, ID_TIME, "00:00:00", "ID_STATICTEXT_TIME", 0);
    session->Add(time_row, 0, wxLEFT | wxRIGHT | wxTOP, inner);
    m_words = AddText(this, session, ID_WORDS, wxString(), "ID_STATICTEXT_WORDS", inner);
    m_pages = AddText(this, session, ID_PAGES, wxString(), "ID_STATICTEXT_PAGES", inner);
    auto* session_buttons = new wxBoxSizer(wxHORIZONTAL);
    wxButton* copy = AddButton(this, session_buttons, ID_COPY, _("&Copy"), "Copy button", inner);
    wxButton* reset = AddButton(this, session_buttons, ID_RESET, _("&Reset"), "Reset button", inner);
    session->Add(session_buttons, 0, wxALIGN_RIGHT);

    m_document_box = new wxStaticBoxSizer(wxVERTICAL, this, _("Current document"));
    m_current_words = AddText(this, m_document_box, ID_CURRENT_WORDS, _("Total words:"),
                              "ID_STATICTEXT_CURRENTWORDS", inner);
    m_current_pages = AddText(this, m_document_box, ID_CURRENT_PAGES, _("Total pages:"),
                              "ID_STATICTEXT_CURRENTPAGES", inner);
    m_document_box->AddSpacer(inner);

    auto* timer_box = new wxStaticBoxSizer(wxVERTICAL, this, _("Timer"));
    m_remaining = AddText(this, timer_box, ID_TIMER_TEXT, wxString(), "ID_STATICTEXT_TIMER", inner);
    auto* timer_buttons = new wxBoxSizer(wxHORIZONTAL);
    m_set = AddButton(this, timer_buttons, ID_SET, _("&Set..."), "Set button", inner);
    m_start = AddButton(this, timer_buttons, ID_START, _("S&tart"), "Start button", inner);
    timer_box->Add(timer_buttons, 0, wxALIGN_RIGHT);

    auto* ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "OK Button");
    ok->SetDefault();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(session, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, outer);
    top->Add(m_document_box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, outer);
    top->Add(timer_box, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, outer);
    top->Add(ok, 0, wxALIGN_RIGHT | wxALL, outer);
    SetSizerAndFit(top);
    for (wxButton* button : {copy, reset, m_set, m_start, ok})
        AddToTabOrder(button, &VLDialog::OnControlKeyDown);
    ok->SetFocus();
    UpdateDisplay();
}

SessionDialog::~SessionDialog()
{
    m_refresh.Stop();
}

void SessionDialog::SetSessionLines(uint32_t words, int32_t pages)
{
    m_words->SetLabel(wxString::Format(_("Total words typed:  %u"), words));
    m_pages->SetLabel(wxString::Format(_("Net new pages:  %d"), pages > 0 ? pages : 0));
}

void SessionDialog::UpdateStatistics()
{
    SetSessionLines(NewWordCount, SessionClosedPages + PagesGainedByOpenDocuments(m_host));
    Screenplay* screenplay = m_host.GetSessionScreenplay();
    const bool shown = GetSizer()->IsShown(m_document_box);
    if (screenplay != nullptr) {
        screenplay->SuspendTitlePage();
        unsigned words = 0;
        for (Paragraph* p = screenplay->root; p != nullptr; p = p->GetNext())
            words += CountWords(p->GetText());
        m_current_words->SetLabel(wxString::Format(_("Total words:  %u"), words));
        m_current_pages->SetLabel(wxString::Format(_("Total pages:  %zu"), static_cast<size_t>(screenplay->pagecount)));
        screenplay->ResumeTitlePage();
    }
    if (shown != (screenplay != nullptr)) {
        GetSizer()->Show(m_document_box, screenplay != nullptr, true);
        Layout();
        Fit();
    }
}

int SessionDialog::ShowModal()
{
    UpdateStatistics();
    UpdateDisplay();
    if (IsShown())
        return wxID_OK;
    m_refresh.Start(1000, wxTIMER_CONTINUOUS);
    const int result = VLDialog::ShowModal();
    m_refresh.Stop();
    return result;
}

void SessionDialog::UpdateDisplay()
{
    const int64_t seconds = m_host.GetSessionSeconds();
    if (seconds != m_shown_seconds) {
        m_shown_seconds = seconds;
        m_time->SetLabel(FormatTimeSpan(seconds, true, false));
    }
    const int64_t remaining = m_timer.GetRemaining();
    if (remaining != m_shown_remaining) {
        m_shown_remaining = remaining;
        m_remaining->SetLabel(FormatTimeSpan(remaining, false, false));
    }
    const bool running = m_timer.IsRunning();
    m_set->Enable(!running);
    m_start->SetLabel(running ? _("&Stop") : _("&Start"));
    Layout();
}

void SessionDialog::OnRefreshTimer(wxTimerEvent& /*event*/)
{
    if (IsShown())
        UpdateDisplay();
}

wxString SessionDialog::GetTimeText() const
{
    return m_time->GetLabel();
}

wxString SessionDialog::GetRemainingText() const
{
    return m_remaining->GetLabel();
}

wxString SessionDialog::GetWordsText() const
{
    return m_words->GetLabel();
}

wxString SessionDialog::GetPagesText() const
{
    return m_pages->GetLabel();
}

bool SessionDialog::IsDocumentBoxShown() const
{
    return GetSizer()->IsShown(m_document_box);
}

wxString SessionDialog::GetStatisticsText() const
{
    return m_time_label->GetLabel() + m_time->GetLabel() + "\n" + m_words->GetLabel() + "\n" + m_pages->GetLabel();
}

void SessionDialog::OnCopy(wxCommandEvent& /*event*/)
{
    wxClipboardLocker locker;
    if (!locker)
        return;
    wxTheClipboard->SetData(new wxTextDataObject(GetStatisticsText()));
}

void SessionDialog::OnReset(wxCommandEvent& /*event*/)
{
    if (ShowMessageBox(_("This will reset the current session time, word count, and pages."),
                       _("Reset Session Statistics"), wxOK | wxCANCEL, this) != wxOK)
        return;
    m_host.RestartSessionClock();
    NewWordCount = 0;
    SessionClosedPages = 0;
    SetSessionLines(0, 0);
    for (Screenplay* screenplay : m_host.GetOpenScreenplays()) {
        screenplay->SuspendTitlePage();
        screenplay->complete_pagecount = static_cast<int32_t>(screenplay->pagecount);
        screenplay->ResumeTitlePage();
    }
    UpdateDisplay();
}

void SessionDialog::OnSetTimer(wxCommandEvent& /*event*/)
{
    SessionTimerDialog dialog(this);
    if (ShowModalDialog(GetMainWindow(), &dialog) != wxID_OK)
        return;
    int64_t duration = dialog.GetDuration();
    if (duration <= 0)
        duration = kDefaultTimer;
    GetPrefs().SetInt("Last set timer", static_cast<long>(duration));
    m_timer.Set(duration);
    UpdateDisplay();
}

void SessionDialog::OnStartStop(wxCommandEvent& /*event*/)
{
    if (m_timer.IsRunning())
        m_timer.Stop();
    else
        m_timer.StartCounting();
    UpdateDisplay();
}

wxBEGIN_EVENT_TABLE(SessionTimerDialog, VLDialog)
    EVT_SPINCTRL(ID_HOURS, SessionTimerDialog::OnSpin)
    EVT_SPINCTRL(ID_MINUTES, SessionTimerDialog::OnSpin)
wxEND_EVENT_TABLE()

SessionTimerDialog::SessionTimerDialog(wxWindow* parent)
{
    Create(parent, wxID_ANY, _("Session Timer"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "Session Timer dialog");
    const int border = 5;
    // 30 dialog units, or wider where the toolkit's spin buttons need more.
    const wxSize spin_size(ConvertDialogToPixels(wxSize(30, 0)).x, -1);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticText(this, ID_INSTRUCTIONS, _("Enter the timer duration:"), wxDefaultPosition,
                              wxDefaultSize, 0, "ID_STATICTEXT_INSTRUCTIONS"),
             0, wxALL, border);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_hours = new wxSpinCtrl(this, ID_HOURS, "0", wxDefaultPosition, spin_size, wxSP_ARROW_KEYS, 0, 999, 0,
                             "Hours spin control");
    row->Add(m_hours, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    row->Add(new wxStaticText(this, ID_HOURS_LABEL, _("hours"), wxDefaultPosition, wxDefaultSize, 0,
                              "ID_STATICTEXT_HOURS"),
             0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    m_minutes = new wxSpinCtrl(this, ID_MINUTES, "0", wxDefaultPosition, spin_size, wxSP_ARROW_KEYS, 0, 59, 0,
                               "Minutes spin control");
    row->Add(m_minutes, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    for (wxSpinCtrl* spin : {m_hours, m_minutes})
        spin->SetMinSize(wxSize(std::max(spin_size.x, spin->GetBestSize().x), -1));
    row->Add(new wxStaticText(this, ID_MINUTES_LABEL, _("minutes"), wxDefaultPosition, wxDefaultSize, 0,
                              "ID_STATICTEXT_MINUTES"),
             0, wxALIGN_CENTER_VERTICAL | wxALL, border);
    top->Add(row);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    m_ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        "OK button");
    m_ok->SetDefault();
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "Cancel button");
    buttons->Add(m_ok, 0, wxALL, border);
    buttons->Add(cancel, 0, wxALL, border);
    top->Add(buttons, 0, wxEXPAND);
    SetSizerAndFit(top);
    for (wxWindow* control : {static_cast<wxWindow*>(m_hours), static_cast<wxWindow*>(m_minutes),
                              static_cast<wxWindow*>(m_ok), static_cast<wxWindow*>(cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    SetDuration(GetPrefs().GetInt("Last set timer"));
    UpdateOk();
    CentreOnParent();
    m_minutes->SetFocus();
}

int64_t SessionTimerDialog::GetDuration() const
{
    return static_cast<int64_t>(m_hours->GetValue()) * 3600 + static_cast<int64_t>(m_minutes->GetValue()) * 60;
}

void SessionTimerDialog::UpdateOk()
{
    m_ok->Enable(GetDuration() > 3);
}

void SessionTimerDialog::OnSpin(wxSpinEvent& /*event*/)
{
    UpdateOk();
}

void SessionTimerDialog::SetDuration(int64_t seconds)
{
    if (seconds <= 0)
        return;
    m_hours->SetValue(static_cast<int>(seconds / 3600));
    m_minutes->SetValue(static_cast<int>(seconds % 3600 / 60));
    UpdateOk();
}
