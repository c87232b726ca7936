// SessionDialog: the statistics of the writing session that started with
// the program: how long it has run and how many words were typed in it.
// The main window creates it once and shows it modally on each request.
#pragma once

#include "foundation/vlwindows.h"

#include <cstdint>
#include <functional>

class wxStaticText;

class SessionDialog : public VLDialog {
public:
    // seconds: the session's running time, read whenever the figures are
    // brought up to date.
    SessionDialog(wxWindow* parent, std::function<int64_t()> seconds);

    // Reads the running time and the words typed again.
    void UpdateFigures();

    // "h:mm:ss".
    static wxString FormatDuration(int64_t seconds);

    wxString GetTimeText() const;
    wxString GetWordsText() const;

private:
    std::function<int64_t()> m_seconds;
    wxStaticText* m_time = nullptr;
    wxStaticText* m_words = nullptr;
};
