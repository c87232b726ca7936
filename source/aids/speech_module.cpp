// The speech module: the program's speech engine on espeak-ng, loaded on
// first use (see speechmodule.h).
#include "aids/speechmodule.h"

#include "foundation/programmodule.h"

#include <wx/app.h>
#include <wx/intl.h>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <mutex>

namespace {

// espeak-ng is one synthesiser per process: it is started once and never
// ended (it cannot be started again), and the engines share it. Its own
// thread calls SynthCallback; everything else runs on the GUI thread.
struct Synthesiser {
    bool started = false;
    wxString failure;  // why it could not be started
    // The output the synthesiser was last set up for, and the answer of
    // the one probe of the audio output.
    std::atomic<int> mode{-1};
    bool audio_probed = false;
    wxString audio_failure;
    // The text being spoken, by the token it was handed over with; 0 when
    // none is. The synthesiser's thread clears it when the text ends.
    std::atomic<uintptr_t> current{0};
    uintptr_t last_token = 0;
    std::mutex samples_mutex;
    std::vector<int16_t> samples;
};

Synthesiser& GetSynthesiser()
{
    static Synthesiser synthesiser;
    return synthesiser;
}

class EspeakEngine;
// The engines alive, for the done notices (GUI thread only).
std::vector<EspeakEngine*>& LiveEngines()
{
    static std::vector<EspeakEngine*> engines;
    return engines;
}

void DeliverDone(uintptr_t token);

int SynthCallback(short* wav, int count, espeak_EVENT* events)
{
    Synthesiser& s = GetSynthesiser();
    if (wav != nullptr && count > 0 && s.mode == 0) {
        std::lock_guard<std::mutex> lock(s.samples_mutex);
        s.samples.insert(s.samples.end(), wav, wav + count);
    }
    for (espeak_EVENT* event = events; event != nullptr && event->type != espeakEVENT_LIST_TERMINATED; ++event) {
        if (event->type != espeakEVENT_MSG_TERMINATED)
            continue;
        const auto token = reinterpret_cast<uintptr_t>(event->user_data);
        uintptr_t expected = token;
        // Only the end of the text still awaited counts: a text cut off by
        // a newer one, or by Stop, ends silently.
        if (token != 0 && s.current.compare_exchange_strong(expected, 0) && wxTheApp != nullptr)
            wxTheApp->CallAfter([token] { DeliverDone(token); });
    }
    return 0;
}

wxString StatusText(espeak_ng_STATUS status)
{
    char text[512] = {};
    espeak_ng_GetStatusCodeMessage(status, text, sizeof text);
    return wxString::FromUTF8(text);
}

bool StartSynthesiser()
{
    Synthesiser& s = GetSynthesiser();
    if (s.started)
        return s.failure.empty();
    s.started = true;
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (status != ENS_OK) {
        s.failure = _("The speech synthesiser could not be started: ") + StatusText(status);
        return false;
    }
    espeak_SetSynthCallback(SynthCallback);
    return true;
}

// Sets the synthesiser up for one output: 0 writes into memory, the other
// mode plays through the audio output. Anything being spoken is cut off.
bool UseMode(int mode)
{
    Synthesiser& s = GetSynthesiser();
    if (s.mode == mode)
        return true;
    s.current = 0;
    espeak_Cancel();
    const espeak_ng_STATUS status = espeak_ng_InitializeOutput(static_cast<espeak_ng_OUTPUT_MODE>(mode), 0, nullptr);
    s.mode = status == ENS_OK ? mode : -1;
    return status == ENS_OK;
}

// The synthesiser reports a missing audio output only when it speaks in
// step with the caller; the asynchronous output would wait silently. So
// the first audio engine of the process speaks one blank synchronously.
wxString ProbeAudio()
{
    Synthesiser& s = GetSynthesiser();
    if (s.audio_probed)
        return s.audio_failure;
    s.audio_probed = true;
    const int probe_mode = ENOUTPUT_MODE_SYNCHRONOUS | ENOUTPUT_MODE_SPEAK_AUDIO;
    if (!UseMode(probe_mode) || espeak_Synth(" ", 2, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, nullptr) != EE_OK)
        s.audio_failure = _("No audio output could be opened.");
    return s.audio_failure;
}

class EspeakEngine : public SpeechEngine {
public:
    explicit EspeakEngine(SpeechOutput output)
        : m_mode(output == SpeechOutput::kMemory ? 0 : ENOUTPUT_MODE_SPEAK_AUDIO)
    {
        if (!StartSynthesiser())
            m_failure = GetSynthesiser().failure;
        else if (output == SpeechOutput::kAudio)
            m_failure = ProbeAudio();
        if (m_failure.empty() && !UseMode(m_mode))
            m_failure = _("The speech output could not be set up.");
        LiveEngines().push_back(this);
    }

    ~EspeakEngine() override
    {
        Stop();
        auto& engines = LiveEngines();
        engines.erase(std::remove(engines.begin(), engines.end(), this), engines.end());
    }

    bool IsAvailable() const override { return m_failure.empty(); }
    wxString GetFailure() const override { return m_failure; }

    std::vector<SpeechVoice> ListVoices() const override
    {
        std::vector<SpeechVoice> voices;
        if (!IsAvailable())
            return voices;
        const espeak_VOICE** list = espeak_ListVoices(nullptr);
        for (size_t i = 0; list != nullptr && list[i] != nullptr; ++i) {
            const espeak_VOICE* voice = list[i];
            SpeechVoice entry;
            entry.name = wxString::FromUTF8(voice->name != nullptr ? voice->name : "");
            // The languages are a priority byte and a code, repeated; the
            // first is the voice's own.
            if (voice->languages != nullptr && voice->languages[0] != 0)
                entry.language = wxString::FromUTF8(voice->languages + 1);
            // The synthesiser counts 1 male and 2 female.
            entry.gender = voice->gender == 1 ? 2 : voice->gender == 2 ? 1 : 0;
            entry.id = wxString::FromUTF8(voice->identifier != nullptr ? voice->identifier : "");
            voices.push_back(entry);
        }
        return voices;
    }

    bool SelectVoice(const wxString& id) override
    {
        if (!IsAvailable())
            return false;
        if (!id.empty()) {
            const std::vector<SpeechVoice> voices = ListVoices();
            if (std::none_of(voices.begin(), voices.end(), [&](const SpeechVoice& v) { return v.id == id; }))
                return false;
        }
        m_voice = id;
        return true;
    }

    void SetRate(double factor) override { m_rate = factor; }
    void SetVolume(double factor) override { m_volume = factor; }

    bool Speak(const wxString& text) override;

    void Stop() override
    {
        Synthesiser& s = GetSynthesiser();
        if (!IsSpeaking())
            return;
        s.current = 0;
        espeak_Cancel();
    }

    bool IsSpeaking() const override { return m_token != 0 && GetSynthesiser().current.load() == m_token; }

    bool Owns(uintptr_t token) const { return token == m_token; }
    void Done() { NotifyDone(); }

private:
    // The synthesiser's settings are its own, not the engine's: each text
    // sets them again.
    bool ApplySettings()
    {
        const std::string voice = (m_voice.empty() ? wxString(ESPEAKNG_DEFAULT_VOICE) : m_voice).utf8_string();
        if (espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK)
            return false;
        const int rate = static_cast<int>(std::lround(espeakRATE_NORMAL * m_rate));
        espeak_ng_SetParameter(espeakRATE, std::clamp(rate, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
        espeak_ng_SetParameter(espeakVOLUME, std::clamp(static_cast<int>(std::lround(100 * m_volume)), 0, 200), 0);
        return true;
    }

    int m_mode;
    wxString m_failure;
    wxString m_voice;
    double m_rate = 1.0;
    double m_volume = 1.0;
    uintptr_t m_token = 0;
};

bool EspeakEngine::Speak(const wxString& text)
{
    if (!IsAvailable())
        return false;
    Synthesiser& s = GetSynthesiser();
    // One synthesiser: a new text cuts off whatever any engine is saying.
    if (s.current.load() != 0) {
        s.current = 0;
        espeak_Cancel();
    }
    if (!UseMode(m_mode) || !ApplySettings())
        return false;
    m_token = ++s.last_token;
    s.current = m_token;
    const std::string utf8 = text.utf8_string();
    if (espeak_Synth(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     reinterpret_cast<void*>(m_token)) != EE_OK) {
        s.current = 0;
        return false;
    }
    return true;
}

void DeliverDone(uintptr_t token)
{
    // Tokens are never reused, so at most one engine handed this text over;
    // its handler may create or delete engines, so the search ends there.
    for (EspeakEngine* engine : LiveEngines()) {
        if (engine->Owns(token)) {
            engine->Done();
            return;
        }
    }
}

}  // namespace

ORVANE_MODULE_EXPORT SpeechEngine* OrvaneCreateSpeechEngine(int output)
{
    return new EspeakEngine(static_cast<SpeechOutput>(output));
}

ORVANE_MODULE_EXPORT void OrvaneTakeSpeechSamples(std::vector<int16_t>* samples)
{
    Synthesiser& s = GetSynthesiser();
    std::lock_guard<std::mutex> lock(s.samples_mutex);
    samples->clear();
    samples->swap(s.samples);
}

ORVANE_MODULE_EXPORT int OrvaneSpeechSampleRate()
{
    return StartSynthesiser() ? espeak_ng_GetSampleRate() : 0;
}
