#include "aids/speechengine.h"

#include "aids/speechmodule.h"
#include "foundation/programmodule.h"

#include <wx/intl.h>

namespace {

SpeechOutput gDefaultOutput = SpeechOutput::kAudio;

// What the program has when the speech module cannot be loaded: an engine
// that is not available and says why.
class MissingSpeechEngine : public SpeechEngine {
public:
    bool IsAvailable() const override { return false; }
    wxString GetFailure() const override
    {
        return _("The speech synthesiser could not be started: ") + _("its module could not be loaded.");
    }
    std::vector<SpeechVoice> ListVoices() const override { return {}; }
    bool SelectVoice(const wxString& /*id*/) override { return false; }
    void SetRate(double /*factor*/) override {}
    void SetVolume(double /*factor*/) override {}
    bool Speak(const wxString& /*text*/) override { return false; }
    void Stop() override {}
    bool IsSpeaking() const override { return false; }
};

}  // namespace

std::unique_ptr<SpeechEngine> CreateSpeechEngine()
{
    return CreateSpeechEngine(gDefaultOutput);
}

std::unique_ptr<SpeechEngine> CreateSpeechEngine(SpeechOutput output)
{
    auto* create = FindModuleFunctionAs<CreateSpeechEngineFunction>(kSpeechModule, kCreateSpeechEngineName);
    if (create == nullptr)
        return std::make_unique<MissingSpeechEngine>();
    return std::unique_ptr<SpeechEngine>(create(static_cast<int>(output)));
}

SpeechOutput SetSpeechOutput(SpeechOutput output)
{
    const SpeechOutput previous = gDefaultOutput;
    gDefaultOutput = output;
    return previous;
}

std::vector<int16_t> TakeMemorySpeechSamples()
{
    std::vector<int16_t> taken;
    if (auto* take = FindModuleFunctionAs<TakeSpeechSamplesFunction>(kSpeechModule, kTakeSpeechSamplesName))
        take(&taken);
    return taken;
}

int GetSpeechSampleRate()
{
    auto* rate = FindModuleFunctionAs<SpeechSampleRateFunction>(kSpeechModule, kSpeechSampleRateName);
    return rate != nullptr ? rate() : 0;
}
