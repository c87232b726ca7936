// SpeechEngine: the program's one door to a speech synthesiser. It lists
// the installed voices, selects one, sets the rate and the volume, speaks
// a text in the background (a new text cuts off the one being spoken) and
// tells its owner, on the GUI thread, when the speech has ended. The
// program's engine is espeak-ng playing through the default audio output;
// tests use the same synthesiser writing its samples into memory, so no
// test needs a sound device.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// One installed voice as the synthesiser names it.
struct SpeechVoice {
    wxString name;      // display name, such as "English (America)"
    wxString language;  // language code, such as "en-us"; may be empty
    int gender = 0;     // 0 not given, 1 female, 2 male
    wxString id;        // what SelectVoice takes to choose this voice
};

class SpeechEngine {
public:
    SpeechEngine() = default;
    virtual ~SpeechEngine() = default;
    SpeechEngine(const SpeechEngine&) = delete;
    SpeechEngine& operator=(const SpeechEngine&) = delete;

    // False when the synthesiser or its output could not be opened; the
    // engine then lists no voices, speaks nothing and is never speaking.
    virtual bool IsAvailable() const = 0;
    // Why the engine is not available (empty when it is).
    virtual wxString GetFailure() const = 0;

    virtual std::vector<SpeechVoice> ListVoices() const = 0;
    // The voice of that id for the texts spoken from now on; the empty id
    // selects the synthesiser's default voice. False when there is none.
    virtual bool SelectVoice(const wxString& id) = 0;
    // Speaking rate and loudness as factors of the normal ones (1.0).
    virtual void SetRate(double factor) = 0;
    virtual void SetVolume(double factor) = 0;
    // Starts speaking the text in the background and returns at once; the
    // text being spoken is cut off first. False when nothing was started.
    virtual bool Speak(const wxString& text) = 0;
    // Ends the speech at once; no done notice follows for it.
    virtual void Stop() = 0;
    virtual bool IsSpeaking() const = 0;

    // Called on the GUI thread, once for each text that was spoken to its
    // end, after IsSpeaking has turned false.
    void SetDoneHandler(std::function<void()> handler) { m_done = std::move(handler); }

protected:
    void NotifyDone()
    {
        if (m_done)
            m_done();
    }

private:
    std::function<void()> m_done;
};

// Where the synthesiser's speech goes.
enum class SpeechOutput {
    kAudio,   // the default audio output (the program)
    kMemory,  // a buffer in memory that MemorySpeechSamples reads (tests)
};

// A new engine on the process's chosen output. The first engine of the
// process starts the synthesiser; every engine shares it.
std::unique_ptr<SpeechEngine> CreateSpeechEngine();
// An engine on the given output. With an audio output that cannot be
// opened the engine is not available and says why.
std::unique_ptr<SpeechEngine> CreateSpeechEngine(SpeechOutput output);
// Chooses the output of the engines that CreateSpeechEngine() makes from
// now on (audio at start); returns the output chosen before.
SpeechOutput SetSpeechOutput(SpeechOutput output);

// The samples (16-bit mono) written to memory since the last call, taken
// out of the buffer; and the sample rate they were made at.
std::vector<int16_t> TakeMemorySpeechSamples();
int GetSpeechSampleRate();
