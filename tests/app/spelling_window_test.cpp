// Spelling as the writer types in the running program: a misspelt word
// typed through the toolkit is marked by the background check once the
// program has had its idle time, or at once when the writer leaves its
// paragraph, with the system's Hunspell dictionary.
#include "frame_commands_fixture.h"
#include "foundation/folders.h"
#include "harness/scoped_pref.h"
#include "view/scriptviewer.h"
#include "view/typingtimer.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <vector>

namespace {

class SpellingWindowTest : public FrameCommandsFixture {
protected:
    // Lets the program run its event loop, idle time included, for about
    // the milliseconds given or until done() holds.
    template <typename Done>
    bool RunFor(int milliseconds, Done done)
    {
        for (int elapsed = 0; elapsed < milliseconds && !done(); elapsed += 10) {
            wxMilliSleep(10);
            wxTheApp->Yield(true);
            wxTheApp->ProcessIdle();
        }
        return done();
    }

    void SetUp() override
    {
        FrameCommandsFixture::SetUp();
        previous_folders = SetSystemDictionaryFolders(StandardSystemDictionaryFolders());
    }
    void TearDown() override
    {
        SetSystemDictionaryFolders(previous_folders);
        FrameCommandsFixture::TearDown();
    }

    std::vector<wxString> previous_folders;
    ScopedPref checking{"Spell checking", true};
    ScopedPref language{"Default language", "en_US"};
};

TEST_F(SpellingWindowTest, AMisspeltWordTypedIsMarkedAtIdleTimeAndOnLeavingItsParagraph)
{
    wxString aff;
    wxString dic;
    ASSERT_TRUE(FindDictionaryFiles("en_US", aff, dic)) << "the system's en_US Hunspell dictionary is missing";
    frame->Raise();
    RunFor(100, [] { return false; });
    ASSERT_TRUE(Run(wxID_NEW));
    RunFor(100, [] { return false; });
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(wxWindow::FindFocus(), view);
    Screenplay& script = view->GetScreenplay();

    wxUIActionSimulator sim;
    sim.Text("the dog sleeps recieve ");
    Paragraph* typed = script.root;
    ASSERT_TRUE(RunFor(2000, [&] { return typed->GetText().Lower() == "the dog sleeps recieve "; }))
        << typed->GetText();
    ASSERT_TRUE(RunFor(1000, [&] { return !typed->Extras().misspellings.empty(); }));
    ASSERT_EQ(typed->Extras().misspellings.size(), 1u);
    EXPECT_EQ(typed->Extras().misspellings[0].first, 15);
    EXPECT_EQ(typed->Extras().misspellings[0].last, 21);

    // A word left at the caret when the typing run ran out waits, unmarked,
    // while the caret stays at it; leaving its paragraph marks it at once.
    sim.Char(WXK_RETURN);
    sim.Text("a wrod");
    ASSERT_TRUE(RunFor(2000, [&] {
        return typed->GetNext() != nullptr && typed->GetNext()->GetText().Lower() == "a wrod";
    }));
    Paragraph* waiting = typed->GetNext();
    view->GetTypingTimer().Stop();
    view->GetTypingTimer().Notify();
    RunFor(300, [] { return false; });
    ASSERT_TRUE(waiting->Extras().misspellings.empty());
    sim.Char(WXK_UP);
    ASSERT_TRUE(RunFor(1000, [&] { return !waiting->Extras().misspellings.empty(); }));
    EXPECT_EQ(waiting->Extras().misspellings[0].first, 2);
    EXPECT_EQ(waiting->Extras().misspellings[0].last, 5);
}

}  // namespace
