// A speech engine that speaks nothing: it records each text with the voice
// and rate it was given, and "ends" a text only when the test says so.
#pragma once

#include "aids/speechengine.h"

#include <vector>

class FakeSpeechEngine : public SpeechEngine {
public:
    struct Spoken {
        wxString text;
        wxString voice;
        double rate = 1.0;
    };

    explicit FakeSpeechEngine(std::vector<SpeechVoice> installed = {}, bool works = true)
        : voices(std::move(installed)), available(works)
    {
    }

    bool IsAvailable() const override { return available; }
    wxString GetFailure() const override { return available ? wxString() : wxString("no audio"); }
    std::vector<SpeechVoice> ListVoices() const override { return available ? voices : std::vector<SpeechVoice>(); }
    bool SelectVoice(const wxString& id) override
    {
        if (refuse_voices)
            return false;
        selected = id;
        return true;
    }
    void SetRate(double factor) override { rate = factor; }
    void SetVolume(double factor) override { volume = factor; }
    bool Speak(const wxString& text) override
    {
        spoken.push_back({text, selected, rate});
        speaking = true;
        return true;
    }
    void Stop() override
    {
        if (speaking)
            ++stops;
        speaking = false;
    }
    bool IsSpeaking() const override { return speaking; }

    // The text being spoken ends, with its notice.
    void Finish()
    {
        speaking = false;
        NotifyDone();
    }

    // The texts spoken so far, and forgets them.
    std::vector<Spoken> Take()
    {
        std::vector<Spoken> taken;
        taken.swap(spoken);
        return taken;
    }

    std::vector<SpeechVoice> voices;
    bool available = true;
    bool refuse_voices = false;
    bool speaking = false;
    wxString selected;
    double rate = 1.0;
    double volume = 1.0;
    int stops = 0;
    std::vector<Spoken> spoken;
};
