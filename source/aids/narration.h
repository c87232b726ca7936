// Narration: the speech engine of one Table Read window. It keeps the list
// of installed voices (the default entry first), speaks one text at a time
// in a chosen voice through its SpeechEngine, and lets the window know
// when the text has ended.
#pragma once

#include "aids/speechengine.h"

#include <wx/string.h>

#include <memory>
#include <vector>

class NarrationDialog;

// One installed voice, or the default entry.
struct VoiceInfo {
    wxString name;      // display name: the voice, " - " and its language code
    wxString language;  // the name of the voice's language; empty when unknown
    int gender = 0;     // 0 not given, 1 female, 2 male
    wxString token;     // the voice the engine selects; empty selects its default
};

// The process's default entry: "(Default)", language "(All)", no gender
// and no voice of its own.
const VoiceInfo& GetDefaultVoiceInfo();
// All four fields equal the default entry's.
bool IsDefaultVoiceInfo(const VoiceInfo& voice);

class Narration {
public:
    // With no engine given, the process's speech engine (CreateSpeechEngine).
    // When the engine is not available the writer is told once per process.
    explicit Narration(NarrationDialog* owner, std::unique_ptr<SpeechEngine> engine = nullptr);
    virtual ~Narration();
    Narration(const Narration&) = delete;
    Narration& operator=(const Narration&) = delete;

    // Rebuilds the voice list and has the owner refill its voice controls.
    void LoadVoices();
    // Appends the engine's voices: a voice without a name or a language
    // code is left out, and so is a " Desktop " voice whose other name is
    // listed already.
    void EnumerateVoices(const std::vector<SpeechVoice>& installed);
    // Cuts off the text being spoken and speaks this one at rateFactor in
    // that voice; the owner then awaits its end. Nothing is spoken, and
    // nothing awaited, when the voice cannot be selected.
    void Speak(const wxString& text, const VoiceInfo& voice);
    void Stop();
    // The status poll: false also when there is no engine to ask.
    bool IsSpeaking() const;

    SpeechEngine& GetEngine() { return *m_engine; }
    // For tests: the next unavailable engine tells the writer again.
    static void ForgetUnavailableNotice();

    bool available = false;
    std::vector<VoiceInfo> voices;
    NarrationDialog* owner = nullptr;  // not owned
    double rateFactor = 1.0;

private:
    std::unique_ptr<SpeechEngine> m_engine;
};
