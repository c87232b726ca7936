// StatisticsOptions: the question the Statistics report asks before it runs,
// which word-use sections to add. The choices live as long as the program
// runs (never in the preferences or the document) and are shared by every
// report window.
#pragma once

#include "foundation/vlwindows.h"

class wxCheckBox;

class StatisticsOptions : public VLDialog {
public:
    enum {
        ID_STANDARD = 6000,
        ID_ADDITIONAL = 6001,
        ID_WORD_FREQUENCY = 6002,
        ID_OMIT = 6003,
        ID_LIMIT = 6004,
        ID_PROFANITY = 6005,
    };

    explicit StatisticsOptions(wxWindow* parent);

    // Stores the four choices and ends the dialog with OK.
    void OnOK(wxCommandEvent& event);
    // The omit choice applies only to the word-frequency section.
    void OnWordFrequency(wxCommandEvent& event);

    wxCheckBox* GetLimitBox() const { return m_limit; }
    wxCheckBox* GetWordFrequencyBox() const { return m_word_frequency; }
    wxCheckBox* GetOmitBox() const { return m_omit; }
    wxCheckBox* GetProfanityBox() const { return m_profanity; }

    // The word analysis looks only at Action, Dialogue and Parenthetical.
    static bool s_limit_word_analysis;
    // The report ends with the Word Occurrence section.
    static bool s_word_frequency;
    // The word analysis skips the common English words.
    static bool s_omit_common_words;
    // The report ends with the Profanity section.
    static bool s_profanity_report;
    // The dialog has been closed with OK once since the program started.
    static bool s_options_confirmed;

private:
    wxCheckBox* m_limit = nullptr;
    wxCheckBox* m_word_frequency = nullptr;
    wxCheckBox* m_omit = nullptr;
    wxCheckBox* m_profanity = nullptr;

    wxDECLARE_EVENT_TABLE();
};
