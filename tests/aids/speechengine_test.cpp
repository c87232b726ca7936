// The speech engine on the real synthesiser writing into memory: the
// voices it lists, the rate and volume it applies, the one done notice of
// each text spoken to its end, and the audio output failing cleanly.
#include "aids/speechengine.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>

namespace {

class SpeechEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine = CreateSpeechEngine(SpeechOutput::kMemory);
        ASSERT_TRUE(engine->IsAvailable()) << engine->GetFailure();
        engine->SetDoneHandler([this] { ++done; });
        TakeMemorySpeechSamples();
    }

    // Pumps the GUI events until the done notices reach count (at most ten
    // seconds); the samples written meanwhile.
    std::vector<int16_t> WaitForDone(int count = 1)
    {
        wxStopWatch clock;
        while (done < count && clock.Time() < 10000) {
            wxMilliSleep(5);
            wxTheApp->ProcessPendingEvents();
        }
        return TakeMemorySpeechSamples();
    }

    std::vector<int16_t> SpeakAndWait(const wxString& text)
    {
        done = 0;
        EXPECT_TRUE(engine->Speak(text));
        std::vector<int16_t> samples = WaitForDone();
        EXPECT_EQ(done, 1) << text;
        return samples;
    }

    // Into memory the synthesiser runs as fast as it can, so a text meant to
    // be cut off must be long enough still to be in progress a few calls
    // later, even on a fast, idle machine.
    static wxString LongText(const wxString& sentence)
    {
        wxString text;
        for (int i = 0; i < 40; ++i)
            text << sentence << " ";
        return text;
    }

    static int Peak(const std::vector<int16_t>& samples)
    {
        int peak = 0;
        for (int16_t s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        return peak;
    }

    std::unique_ptr<SpeechEngine> engine;
    int done = 0;
};

TEST_F(SpeechEngineTest, ListsTheInstalledVoicesAndSelectsOnlyThose)
{
    const std::vector<SpeechVoice> voices = engine->ListVoices();
    const auto english = std::find_if(voices.begin(), voices.end(),
                                      [](const SpeechVoice& v) { return v.language == "en-us"; });
    ASSERT_NE(english, voices.end());
    EXPECT_TRUE(english->name.StartsWith("English")) << english->name;
    EXPECT_FALSE(english->id.empty());
    EXPECT_TRUE(engine->SelectVoice(english->id));
    EXPECT_TRUE(engine->SelectVoice(wxString())) << "the default voice";
    EXPECT_FALSE(engine->SelectVoice("no/such-voice"));
}

TEST_F(SpeechEngineTest, SpeaksInTheBackgroundAndSendsOneDoneNotice)
{
    EXPECT_TRUE(engine->Speak("Good morning, everyone, and welcome to the first table read of the season."));
    // Speak returns at once: the done notice waits for the event loop, even
    // when a fast machine has already finished the text (IsSpeaking may then
    // be false here already).
    EXPECT_EQ(done, 0);
    const std::vector<int16_t> samples = WaitForDone();
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(engine->IsSpeaking());
    EXPECT_GT(samples.size(), static_cast<size_t>(GetSpeechSampleRate() / 4)) << "about a second of speech";
    EXPECT_GT(Peak(samples), 0);
}

TEST_F(SpeechEngineTest, RateAndVolumeChangeTheSpeech)
{
    const wxString text = "The rain falls on the kitchen window.";
    engine->SetRate(0.5);
    const size_t slow = SpeakAndWait(text).size();
    engine->SetRate(2.0);
    const size_t fast = SpeakAndWait(text).size();
    EXPECT_LT(fast * 2, slow) << "four times the rate takes well under half the time";

    engine->SetRate(1.0);
    engine->SetVolume(1.0);
    const int loud = Peak(SpeakAndWait(text));
    engine->SetVolume(0.25);
    const int quiet = Peak(SpeakAndWait(text));
    EXPECT_LT(quiet * 2, loud);
}

TEST_F(SpeechEngineTest, ANewTextOrStopCutsTheOldOneOffWithoutANotice)
{
    EXPECT_TRUE(engine->Speak(LongText("This is a long sentence that will not be heard to its end, not at all.")));
    EXPECT_TRUE(engine->Speak("Short."));
    WaitForDone();
    EXPECT_EQ(done, 1) << "only the second text ended";
    wxMilliSleep(100);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(done, 1);

    done = 0;
    engine->Stop();  // nothing is being spoken
    EXPECT_TRUE(engine->Speak(LongText("Another long sentence that is stopped right after it has begun.")));
    engine->Stop();
    EXPECT_FALSE(engine->IsSpeaking());
    wxMilliSleep(200);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(done, 0);
}

TEST_F(SpeechEngineTest, TwoEnginesShareTheSynthesiserAndEachHearsOnlyItsOwnEnd)
{
    auto other = CreateSpeechEngine(SpeechOutput::kMemory);
    int other_done = 0;
    other->SetDoneHandler([&] { ++other_done; });
    EXPECT_TRUE(engine->Speak(LongText("A sentence the other engine cuts off before it ends.")));
    EXPECT_TRUE(other->Speak("Mine."));
    EXPECT_FALSE(engine->IsSpeaking());
    wxStopWatch clock;
    while (other_done == 0 && clock.Time() < 10000) {
        wxMilliSleep(5);
        wxTheApp->ProcessPendingEvents();
    }
    EXPECT_EQ(other_done, 1);
    EXPECT_EQ(done, 0);
}

// Whatever the machine has: an audio engine either works, or is not
// available, says why, and speaks nothing.
TEST(SpeechEngineAudio, AnAudioOutputThatCannotBeOpenedFailsCleanly)
{
    auto engine = CreateSpeechEngine(SpeechOutput::kAudio);
    if (engine->IsAvailable()) {
        EXPECT_TRUE(engine->GetFailure().empty());
        return;
    }
    EXPECT_EQ(engine->GetFailure(), "No audio output could be opened.");
    EXPECT_TRUE(engine->ListVoices().empty());
    EXPECT_FALSE(engine->Speak("Nobody hears this."));
    EXPECT_FALSE(engine->IsSpeaking());
    EXPECT_FALSE(engine->SelectVoice(wxString()));
    // The memory output still works after the failed probe.
    auto memory = CreateSpeechEngine(SpeechOutput::kMemory);
    EXPECT_TRUE(memory->IsAvailable());
    EXPECT_TRUE(memory->Speak("Still here."));
    memory->Stop();
}

}  // namespace
