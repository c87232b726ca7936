// The Table Read window on a view, with a speech engine that records what
// it is asked to say: which paragraphs are read in which voice, stepping,
// pausing and stopping, the paragraph highlighted in the view, the voice
// assignments stored on OK or dropped on Cancel; and the real window
// reached from the main window's menu.
#include "aids/narration.h"
#include "aids/narrationdialog.h"
#include "app/commandids.h"
#include "app/mainframe.h"
#include "app/viewdialogset.h"
#include "commands/scripteditor.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "fake_speech_engine.h"
#include "foundation/globalhook.h"
#include "harness/main_frame_on_display.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "navigation/listpanel.h"
#include "records/characterdata.h"
#include "view/view_fixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

namespace {

std::vector<SpeechVoice> TestVoices()
{
    return {{"Alpha", "en-us", 2, "a"}, {"Beta", "en-gb", 1, "b"}, {"Gamma", "fr", 2, "c"}};
}

// The script: 0 heading, 1 action, 2 JOHN (V.O.), 3 his line, 4 MARA,
// 5 her line, 6 action.
std::vector<FixtureParagraph> TableScript()
{
    return {{Element::SceneHeading, "INT. KITCHEN - DAY"}, {Element::Action, "Rain falls."},
            {Element::Character, "JOHN (V.O.)"},          {Element::Dialogue, "Hello."},
            {Element::Character, "MARA"},                 {Element::Dialogue, "Hi, John."},
            {Element::Action, "The end."}};
}

class NarrationDialogTest : public ::testing::Test {
protected:
    void SetUp() override { Open(TableScript()); }
    void TearDown() override { delete dialog; }

    void Open(const std::vector<FixtureParagraph>& paragraphs, bool works = true)
    {
        delete dialog;
        fixture = std::make_unique<ViewFixture>(paragraphs);
        Screenplay& s = script();
        s.language = "en_US";
        s.narrator = "Gamma - fr";
        s.narrator_default = true;
        CharacterData john;
        john.name = "John";
        john.espeak_voice = "Alpha - en-us";
        CharacterData mara;
        mara.name = "Mara";
        s.character_data = {john, mara};
        auto made = std::make_unique<FakeSpeechEngine>(TestVoices(), works);
        engine = made.get();
        dialog = new NarrationDialog(fixture->frame, *fixture->view, std::move(made));
        dialog->Show(true);
    }

    Screenplay& script() { return fixture->script(); }
    Paragraph* Nth(size_t n) { return fixture->Nth(n); }
    void Caret(size_t n, int32_t offset = 0)
    {
        fixture->view->SetSelectionRange(ScriptRange());
        fixture->view->SetCaretPosition(ScriptPosition(Nth(n), offset));
    }
    void Press(void (NarrationDialog::*handler)(wxCommandEvent&))
    {
        wxCommandEvent event;
        (dialog->*handler)(event);
    }
    void Play() { Press(&NarrationDialog::OnPlay); }

    // Lets each text end and the read go on until it stops (at most
    // limit steps); what was said, in order.
    std::vector<FakeSpeechEngine::Spoken> ReadToTheEnd(int limit = 50)
    {
        for (int i = 0; i < limit && dialog->IsPlaying(); ++i) {
            if (engine->speaking)
                engine->Finish();
            else
                dialog->PollSpeech();
        }
        return engine->Take();
    }

    void ChooseVoice(int character_row, const wxString& voice)
    {
        dialog->GetCharacterList()->SetSelection(character_row);
        wxCommandEvent select;
        dialog->OnCharacterList(select);
        if (voice.empty())
            dialog->GetVoiceList()->SetSelection(wxNOT_FOUND);
        else
            dialog->GetVoiceList()->SetStringSelection(voice);
        wxCommandEvent click;
        dialog->OnCharacterDoubleClick(click);
    }

    std::unique_ptr<ViewFixture> fixture;
    FakeSpeechEngine* engine = nullptr;
    NarrationDialog* dialog = nullptr;
};

using Said = std::vector<std::pair<wxString, wxString>>;

Said TextsAndVoices(const std::vector<FakeSpeechEngine::Spoken>& spoken)
{
    Said said;
    for (const auto& s : spoken)
        said.emplace_back(s.text, s.voice);
    return said;
}

TEST_F(NarrationDialogTest, ReadsFromTheCaretsParagraphToTheEndWithEachCharactersVoice)
{
    Caret(1, 5);
    Play();
    EXPECT_TRUE(dialog->IsPlaying());
    EXPECT_EQ(dialog->GetPlayButton()->GetLabel(), "||");
    EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "Playing...");
    EXPECT_EQ(TextsAndVoices(ReadToTheEnd()), (Said{{"Rain falls.", "c"},
                                                    {"JOHN  voice-over", "c"},
                                                    {"Hello.", "a"},
                                                    {"MARA", "c"},
                                                    {"Hi, John.", "c"},  // no voice: the narrator's
                                                    {"The end.", "c"}}));
    EXPECT_FALSE(dialog->IsPlaying());
    EXPECT_EQ(dialog->GetCurrentParagraph(), Nth(1)) << "back at the start of the read";
    EXPECT_EQ(dialog->GetPlayButton()->GetLabel(), ">");
    EXPECT_EQ(dialog->GetRewindButton()->GetLabel(), "|&<");
    EXPECT_EQ(dialog->GetStatusText()->GetLabel(), "");
}

TEST_F(NarrationDialogTest, SpokenTextSpellsOutEnglishAbbreviationsOnly)
{
    struct Case {
        Element element;
        const char* text;
        const char* language;
        const char* spoken;
    };
    const Case cases[] = {
        {Element::SceneHeading, "INT. KITCHEN - DAY", "en_US", "Interior  KITCHEN - DAY"},
        {Element::SceneHeading, "ext. yard", "en_GB", "Exterior  yard"},
        {Element::SceneHeading, "INT./EXT. CAR", "en_US", "Interior exterior  CAR"},
        {Element::Character, "JOHN (V.O.)", "en_US", "JOHN  voice-over"},
        {Element::Character, "ANNA (O.S.) ", "en_US", "ANNA  off-screen"},
        {Element::Character, "BEN (o.c.)", "en_US", "BEN  off-camera"},
        {Element::Action, "Her POV. Then his POV of the P.O.V. shot", "en_US",
         "Her point of view. Then his point of view of the point of view shot"},
        {Element::Action, "INT. is only a heading's", "en_US", "INT. is only a heading's"},
        {Element::Character, "JOHN (V.O.)", "de_DE", "JOHN (V.O.)"},
        {Element::SceneHeading, "INT. KITCHEN", "", "INT. KITCHEN"},
    };
    for (const Case& c : cases) {
        Open({{c.element, c.text}});
        script().language = c.language;
        EXPECT_EQ(dialog->SpokenText(*Nth(0)), c.spoken) << c.text << " in " << c.language;
    }
}

TEST_F(NarrationDialogTest, AnotherLanguageStillGivesTheDialogueItsCharactersVoice)
{
    script().language = "de_DE";
    Caret(2);
    Play();
    const Said said = TextsAndVoices(ReadToTheEnd());
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], std::make_pair(wxString("JOHN (V.O.)"), wxString("c")));
    EXPECT_EQ(said[1], std::make_pair(wxString("Hello."), wxString("a")));
}

TEST_F(NarrationDialogTest, ASelectionReadsItsParagraphsAndAnEmptyLastParagraphReadsFromTheTop)
{
    fixture->view->SetSelectionRange(ScriptRange(ScriptPosition(Nth(3), 1), ScriptPosition(Nth(3), 4)));
    Play();
    // No cue was read before it: the narrator reads the line.
    EXPECT_EQ(TextsAndVoices(ReadToTheEnd()), (Said{{"Hello.", "c"}}));
    EXPECT_EQ(dialog->GetCurrentParagraph(), Nth(3));

    Open({{Element::Action, "First."}, {Element::Action, "Second."}, {Element::Action, ""}});
    Caret(2);
    Play();
    EXPECT_EQ(dialog->GetCurrentParagraph(), Nth(0));
    EXPECT_EQ(ReadToTheEnd().size(), 2u) << "the empty paragraph is skipped";
}

TEST_F(NarrationDialogTest, PauseThenPlayRepeatsTheParagraphUnlessTheCaretMoved)
{
    Caret(1);
    Play();
    engine->Finish();  // "Rain falls." ends, the cue begins
    engine->Take();
    Play();  // pause
    EXPECT_FALSE(dialog->IsPlaying());
    EXPECT_FALSE(engine->speaking);
    Play();
    EXPECT_EQ(TextsAndVoices(engine->Take()), (Said{{"JOHN  voice-over", "c"}}));

    Play();  // pause again, then move the caret
    Caret(6);
    Play();
    EXPECT_EQ(TextsAndVoices(engine->Take()), (Said{{"The end.", "c"}}));
    EXPECT_EQ(dialog->GetRange().start.paragraph, Nth(6));
}

TEST_F(NarrationDialogTest, ElementChoiceSkipsCuesOrEverythingButDialogue)
{
    dialog->GetElementChoice()->SetSelection(1);
    Caret(1);
    Play();
    EXPECT_EQ(TextsAndVoices(ReadToTheEnd()), (Said{{"Rain falls.", "c"},
                                                    {"Hello.", "a"},
                                                    {"Hi, John.", "c"},
                                                    {"The end.", "c"}}));

    Open({{Element::SceneHeading, "INT. HALL"}, {Element::Action, "Nobody speaks."}, {Element::Action, "Ever."}});
    dialog->GetElementChoice()->SetSelection(2);
    Caret(0);
    Play();
    EXPECT_TRUE(dialog->IsAwaiting()) << "skipped, waiting for the idle step";
    EXPECT_TRUE(ReadToTheEnd(10).empty());
    EXPECT_FALSE(dialog->IsPlaying()) << "stops at the end of the range";
}

TEST_F(NarrationDialogTest, RewindAndForwardStepThroughTheRead)
{
    Caret(1);
    Play();
    engine->Finish();
    engine->Finish();  // now reading "Hello."
    engine->Take();
    Press(&NarrationDialog::OnRewind);
    EXPECT_EQ(TextsAndVoices(engine->Take()), (Said{{"JOHN  voice-over", "c"}}));
    Press(&NarrationDialog::OnForward);
    Press(&NarrationDialog::OnForward);
    EXPECT_EQ(TextsAndVoices(engine->Take()), (Said{{"Hello.", "a"}, {"MARA", "c"}}));
    Press(&NarrationDialog::OnForward);
    Press(&NarrationDialog::OnForward);
    Press(&NarrationDialog::OnForward);  // past the end of the range
    engine->Take();
    EXPECT_FALSE(dialog->IsPlaying());
    EXPECT_EQ(dialog->GetCurrentParagraph(), Nth(6));

    Press(&NarrationDialog::OnRewind);  // stopped: back to the range start
    EXPECT_EQ(dialog->GetCurrentParagraph(), Nth(1));
    Press(&NarrationDialog::OnRewind);  // and then to the top
    EXPECT_EQ(dialog->GetCurrentParagraph(), Nth(0));
    EXPECT_TRUE(engine->Take().empty()) << "nothing is said while stopped";
}

TEST_F(NarrationDialogTest, HighlightedParagraphFollowsTheReadAndClearsWhenItStops)
{
    dialog->GetHighlightBox()->SetValue(true);
    Caret(1);
    Play();
    EXPECT_EQ(fixture->view->GetTunerParagraph(), Nth(1));
    engine->Finish();
    EXPECT_EQ(fixture->view->GetTunerParagraph(), Nth(2));
    Play();  // pause
    EXPECT_EQ(fixture->view->GetTunerParagraph(), nullptr);

    Play();
    EXPECT_EQ(fixture->view->GetTunerParagraph(), Nth(2));
    dialog->GetHighlightBox()->SetValue(false);
    wxCommandEvent toggle;
    dialog->OnHighlight(toggle);
    EXPECT_EQ(fixture->view->GetTunerParagraph(), nullptr);

    dialog->GetHighlightBox()->SetValue(true);
    dialog->OnHighlight(toggle);
    EXPECT_EQ(fixture->view->GetTunerParagraph(), Nth(2));
    dialog->Show(false);
    EXPECT_FALSE(dialog->IsPlaying());
    EXPECT_EQ(fixture->view->GetTunerParagraph(), nullptr);
    Play();
    delete dialog;  // the window's end clears the view's highlight
    dialog = nullptr;
    EXPECT_EQ(fixture->view->GetTunerParagraph(), nullptr);
}

TEST_F(NarrationDialogTest, AParagraphDeletedDuringTheReadEndsItSafely)
{
    Caret(4);
    Play();  // reading MARA, to the end of the script
    engine->Take();
    // The last paragraph and the one being read leave the script.
    auto remove = [&](size_t n) {
        fixture->view->SetSelectionRange(ScriptRange(ScriptPosition(Nth(n - 1), Nth(n - 1)->GetLength()),
                                                     ScriptPosition(Nth(n), Nth(n)->GetLength())));
        fixture->editor().DoDeleteSelection();
    };
    remove(6);
    remove(4);
    Caret(0);
    engine->Finish();
    EXPECT_FALSE(dialog->IsPlaying());
    EXPECT_TRUE(engine->Take().empty());
    EXPECT_EQ(dialog->GetCurrentParagraph(), Nth(0)) << "the lost range start falls back to the first paragraph";
    EXPECT_EQ(dialog->GetRange().end.paragraph, script().GetLastParagraph());
    Play();  // the caret is where the read ended: it resumes there
    EXPECT_EQ(TextsAndVoices(engine->Take()), (Said{{"Interior  KITCHEN - DAY", "c"}}));
}

TEST_F(NarrationDialogTest, DefaultVoiceFallsBackToTheNarratorWhenTheBoxIsChecked)
{
    ChooseVoice(2, "(Default)");  // MARA
    EXPECT_EQ(dialog->GetVoiceForCharacter("mara").name, "Gamma - fr");
    dialog->GetNarratorDefaultBox()->SetValue(false);
    EXPECT_TRUE(IsDefaultVoiceInfo(dialog->GetVoiceForCharacter("MARA")));
    EXPECT_EQ(dialog->GetVoiceForCharacter("JOHN").name, "Alpha - en-us");
    EXPECT_EQ(dialog->GetVoiceForCharacter("NOBODY").name, "Gamma - fr") << "an unknown name reads as the narrator";
}

TEST_F(NarrationDialogTest, ChoosingAVoiceWhileStoppedSaysItsNameInThatVoice)
{
    engine->Take();
    ChooseVoice(2, "Beta - en-gb");
    EXPECT_TRUE(dialog->IsChanged());
    EXPECT_EQ(dialog->GetAssignments()[2], "Beta - en-gb");
    EXPECT_EQ(TextsAndVoices(engine->Take()), (Said{{"Beta", "b"}}));

    Caret(1);
    Play();
    engine->Take();
    ChooseVoice(1, "Gamma - fr");
    EXPECT_EQ(dialog->GetAssignments()[1], "Gamma - fr");
    EXPECT_TRUE(engine->Take().empty()) << "while reading a voice is only assigned";
}

TEST_F(NarrationDialogTest, FiltersListTheVoicesOfAGenderAndALanguage)
{
    wxChoice* language = dialog->GetLanguageChoice();
    ASSERT_EQ(language->GetCount(), 3u);
    EXPECT_EQ(language->GetString(0), "(All)");
    EXPECT_EQ(language->GetString(1), "English");
    EXPECT_EQ(language->GetString(2), "French");
    EXPECT_EQ(dialog->GetVoiceList()->GetCount(), 4u);
    language->SetSelection(1);
    dialog->GetGenderChoice()->SetSelection(1);
    wxCommandEvent filter;
    dialog->OnFilter(filter);
    ASSERT_EQ(dialog->GetVoiceList()->GetCount(), 2u);
    EXPECT_EQ(dialog->GetVoiceList()->GetString(1), "Beta - en-gb");
}

TEST_F(NarrationDialogTest, SpeedChoiceSetsTheRateOfTheNextText)
{
    dialog->GetSpeedChoice()->SetSelection(4);
    wxCommandEvent speed;
    dialog->OnSpeed(speed);
    Caret(6);
    Play();
    const auto spoken = engine->Take();
    ASSERT_EQ(spoken.size(), 1u);
    EXPECT_DOUBLE_EQ(spoken[0].rate, 2.0);
}

TEST_F(NarrationDialogTest, OKStoresTheAssignmentsAndOnlyChangesMarkTheDocument)
{
    script().SetModified(false);
    Press(&NarrationDialog::OnOK);
    EXPECT_FALSE(script().IsModified());
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(script().character_data[0].retain) << "John has a voice";
    EXPECT_FALSE(script().character_data[1].retain);

    dialog->Show(true);
    ChooseVoice(0, "Alpha - en-us");
    ChooseVoice(2, "Beta - en-gb");
    ChooseVoice(1, "");
    dialog->GetNarratorDefaultBox()->SetValue(false);
    Press(&NarrationDialog::OnOK);
    EXPECT_TRUE(script().IsModified());
    EXPECT_EQ(script().narrator, "Alpha - en-us");
    EXPECT_FALSE(script().narrator_default);
    EXPECT_EQ(script().character_data[0].espeak_voice, "");
    EXPECT_FALSE(script().character_data[0].retain);
    EXPECT_EQ(script().character_data[1].espeak_voice, "Beta - en-gb");
    EXPECT_TRUE(script().character_data[1].retain);
}

TEST_F(NarrationDialogTest, CancelAsksBeforeDroppingChanges)
{
    ScopedModalAnswers answers;
    ChooseVoice(2, "Beta - en-gb");
    answers.AnswerNextMessage(wxID_CANCEL);
    Press(&NarrationDialog::OnCancel);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialog->IsChanged());
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].caption, "Discard Changes");
    EXPECT_EQ(answers.Messages()[0].ok_label, "&Discard");
    Press(&NarrationDialog::OnOK);
    EXPECT_EQ(script().character_data[1].espeak_voice, "Beta - en-gb") << "kept for a later OK";

    dialog->Show(true);
    ChooseVoice(2, "Gamma - fr");
    answers.AnswerNextMessage(wxID_OK);
    Press(&NarrationDialog::OnCancel);
    EXPECT_FALSE(dialog->IsShown());
    dialog->Show(true);
    EXPECT_EQ(dialog->GetAssignments()[2], "Beta - en-gb") << "reloaded from the document";
}

TEST_F(NarrationDialogTest, WithoutSpeechPlayOnlyStopsButVoicesStillStore)
{
    ScopedModalAnswers answers;
    Narration::ForgetUnavailableNotice();
    answers.AnswerNextMessage(wxID_OK);
    Open(TableScript(), false);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Unable to initialize the eSpeak NG speech system.");
    EXPECT_EQ(answers.Messages()[0].caption, "Speech Unavailable");
    Open(TableScript(), false);
    EXPECT_EQ(answers.Messages().size(), 1u) << "once a process";

    EXPECT_EQ(dialog->GetCharacterList()->GetCount(), 3u);
    Caret(1);
    Play();
    EXPECT_FALSE(dialog->IsPlaying());
    EXPECT_TRUE(engine->Take().empty());
    dialog->GetNarratorDefaultBox()->SetValue(false);
    Press(&NarrationDialog::OnOK);
    EXPECT_EQ(script().narrator, "Gamma - fr") << "no voice list to drop it for";
    EXPECT_EQ(script().character_data[0].espeak_voice, "Alpha - en-us");
    EXPECT_FALSE(script().narrator_default);
}

// The space bar on any control starts and pauses the read as Play does; the
// close box only hides the window, which stops the read and keeps the
// window for the view to show again.
TEST_F(NarrationDialogTest, SpaceTogglesTheReadAndTheCloseBoxOnlyHides)
{
    Caret(1);
    for (wxWindow* control : {static_cast<wxWindow*>(dialog->GetSpeedChoice()),
                              static_cast<wxWindow*>(dialog->GetCharacterList())}) {
        wxKeyEvent space(wxEVT_KEY_DOWN);
        space.m_keyCode = WXK_SPACE;
        space.SetEventObject(control);
        NarrationDialog::OnControlKeyDown(space);
    }
    EXPECT_FALSE(dialog->IsPlaying()) << "started, then paused";
    EXPECT_EQ(TextsAndVoices(engine->Take()), (Said{{"Rain falls.", "c"}}));

    Play();
    ASSERT_TRUE(dialog->IsPlaying());
    wxCloseEvent close(wxEVT_CLOSE_WINDOW);
    close.SetCanVeto(true);
    dialog->OnClose(close);
    EXPECT_TRUE(close.GetVeto());
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_FALSE(dialog->IsPlaying());
    EXPECT_FALSE(engine->speaking);
}

TEST_F(NarrationDialogTest, AVoiceThatCannotBeSelectedLeavesTheReadWaiting)
{
    engine->refuse_voices = true;
    Caret(1);
    Play();
    EXPECT_TRUE(dialog->IsPlaying());
    EXPECT_FALSE(dialog->IsAwaiting());
    dialog->PollSpeech();
    EXPECT_EQ(dialog->GetCurrentParagraph(), Nth(1)) << "no advance without a text handed over";
    engine->refuse_voices = false;
    Press(&NarrationDialog::OnForward);
    EXPECT_EQ(TextsAndVoices(engine->Take()), (Said{{"JOHN  voice-over", "c"}}));
}

// The voice list of the engine: the default entry first, the voices that
// have a language, and the rule against a second " Desktop " voice.
TEST(NarrationVoices, ListStartsWithTheDefaultEntryAndDropsDesktopDuplicates)
{
    Narration empty(nullptr, std::make_unique<FakeSpeechEngine>());
    empty.LoadVoices();
    ASSERT_EQ(empty.voices.size(), 1u);
    EXPECT_EQ(empty.voices[0].name, "(Default)");
    EXPECT_EQ(empty.voices[0].language, "(All)");
    EXPECT_TRUE(IsDefaultVoiceInfo(empty.voices[0]));

    Narration narration(nullptr, std::make_unique<FakeSpeechEngine>(std::vector<SpeechVoice>{
                                     {"Vox", "en-us", 1, "v1"},
                                     {"Vox Desktop", "en-us", 1, "v2"},    // the other form is listed
                                     {"Solo Desktop", "en-gb", 2, "v3"},   // no other form
                                     {"Mute", "", 0, "v4"},                // no language
                                     {"", "de", 0, "v5"},                  // no name
                                     {"Ling", "xx-unknown", 0, "v6"}}));  // a language without a name
    narration.LoadVoices();
    std::vector<wxString> names;
    for (const VoiceInfo& v : narration.voices)
        names.push_back(v.name);
    EXPECT_EQ(names, (std::vector<wxString>{"(Default)", "Vox - en-us", "Solo Desktop - en-gb", "Ling - xx-unknown"}));
    EXPECT_EQ(narration.voices[1].language, "English (United States)");
    EXPECT_EQ(narration.voices[1].gender, 1);
    EXPECT_EQ(narration.voices[1].token, "v1");
    EXPECT_EQ(narration.voices[3].language, "");
    EXPECT_FALSE(IsDefaultVoiceInfo(narration.voices[1]));
}

// The real window, from the main window's menu, on the real synthesiser
// writing into memory.
class TableReadOnTheMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_dialogs = &GetViewDialogs();
        RegisterViewDialogs();
        frame = OpenMainFrameOnDisplay(previous_factory);
        const wxString path = MakeTestFolder() + "/read.orvane";
        {
            Document maker(frame, "maker");
            FillScreenplay(*maker.GetScreenplay(), TableScript());
            CharacterData john;
            john.name = "JOHN";
            maker.GetScreenplay()->character_data = {john};
            EXPECT_TRUE(maker.Save(path));
        }
        ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
    }
    void TearDown() override
    {
        frame->GetScreenplay()->SetModified(false);
        CloseMainFrameOnDisplay(frame, previous_factory);
        GlobalHook<ViewDialogs>::Set(previous_dialogs);
    }
    static void Settle()
    {
        for (int i = 0; i < 20; ++i) {
            wxMilliSleep(10);
            wxTheApp->Yield(true);
        }
    }

    ViewDialogs* previous_dialogs = nullptr;
    DocumentViewFactory previous_factory;
    MainFrame* frame = nullptr;
};

TEST_F(TableReadOnTheMainWindow, TheMenuCommandTwiceShowsOneWindowWhoseClicksReachTheDocument)
{
    for (int i = 0; i < 2; ++i) {
        wxCommandEvent command(wxEVT_MENU, ID_TABLE_READ);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
    }
    int windows = 0;
    NarrationDialog* dialog = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* found = dynamic_cast<NarrationDialog*>(window)) {
            ++windows;
            dialog = found;
        }
    }
    ASSERT_EQ(windows, 1);
    EXPECT_EQ(frame->GetScriptViewer()->GetNarration(), dialog);
    ASSERT_TRUE(dialog->IsShown());
    Settle();

    // JOHN's row, then the first installed voice under the mouse, then OK.
    wxListBox* characters = dialog->GetCharacterList();
    const int john = characters->FindString("JOHN");
    ASSERT_GT(john, 0);
    characters->SetSelection(john);
    wxCommandEvent select(wxEVT_LISTBOX, characters->GetId());
    select.SetEventObject(characters);
    select.SetInt(john);
    characters->GetEventHandler()->ProcessEvent(select);
    wxListBox* voices = dialog->GetVoiceList();
    ASSERT_GT(voices->GetCount(), 2u);
    wxUIActionSimulator sim;
    const wxRect list = voices->GetScreenRect();
    // Rows are about a line of text high; the second row is the first voice.
    const int row_height = voices->GetCharHeight() + 8;
    sim.MouseMove(list.x + 30, list.y + row_height + row_height / 2);
    sim.MouseClick();
    Settle();
    const int chosen = voices->GetSelection();
    ASSERT_GT(chosen, 0) << "a voice other than the default";
    const wxString voice = voices->GetString(static_cast<unsigned>(chosen));
    EXPECT_TRUE(dialog->IsChanged());

    wxWindow* ok = dialog->FindWindow(wxID_OK);
    ASSERT_NE(ok, nullptr);
    const wxRect button = ok->GetScreenRect();
    sim.MouseMove(button.x + button.width / 2, button.y + button.height / 2);
    sim.MouseClick();
    Settle();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(frame->GetScreenplay()->character_data[static_cast<size_t>(john - 1)].espeak_voice, voice);
    EXPECT_TRUE(frame->GetScreenplay()->character_data[static_cast<size_t>(john - 1)].retain);
    EXPECT_TRUE(frame->GetScreenplay()->IsModified());
    // The docked character list marks the character that now keeps a voice.
    constexpr int kCharactersPage = 1;
    auto* panel = dynamic_cast<ListPanel*>(frame->Panes().GetSidePage(kCharactersPage));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetList()->GetItemText(john - 1), wxString(wxUniChar(0x2022)) + "JOHN");
}

}  // namespace
