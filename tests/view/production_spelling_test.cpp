// The document password and the spelling commands of the view: what each
// asks, which list a word goes to, and which guards refuse a correction.
#include "model/spelling.h"
#include "model/spellthread.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "fixtures/test_dictionary.h"
#include "foundation/globalhook.h"
#include "foundation/messagebox.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "view/productiondialogs.h"
#include "view_fixture.h"

#include <wx/app.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

namespace {

// A view whose script holds "recieve" (misspelled, offsets 2 to 8) in its
// action paragraph, checked against a tiny dictionary.
struct SpellingView : ViewFixture {
    SpellingView() : ViewFixture(SmallScript())
    {
        script().spelling_interface->ChangeDictionary(
            WriteTestDictionary("xx_VIEW", {"I", "receive", "relieve", "recede", "it"}));
        Paragraph* p = Nth(1);
        p->ClearText();
        p->InsertText(0, "I recieve it");
        p->SetMisspellings({{2, 8}});
        script().SetModified(false);
    }
    wxArrayString Suggestions() { return script().spelling_interface->GetSuggestions("recieve"); }
};

TEST(ViewPassword, SettingAPasswordWarnsOnceAndCancelKeepsTheOldOne)
{
    ViewFixture f(SmallScript());
    f.document.password = "old";
    f.document.hint = "the old one";
    f.document.password_answers = {{"n3w", "new hint"}};
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_CANCEL);
        f.view->DocumentPassword();
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].caption, "Document Password Set");
        EXPECT_TRUE(answers.Messages()[0].style & wxICON_WARNING);
    }
    EXPECT_EQ(f.document.password, "old");
    EXPECT_EQ(f.document.hint, "the old one");
    EXPECT_FALSE(f.document.modified);
    ASSERT_EQ(f.document.password_captions.size(), 1u);
    EXPECT_EQ(f.document.password_captions[0], "Document Password");

    f.document.password_answers = {{"n3w", "new hint"}};
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        f.view->DocumentPassword();
    }
    EXPECT_EQ(f.document.password, "n3w");
    EXPECT_TRUE(f.document.modified);

    // Clearing it asks nothing; closing the dialog otherwise changes nothing.
    f.document.modified = false;
    f.document.password_answers = {{"", "still a hint"}};
    f.view->DocumentPassword();
    EXPECT_EQ(f.document.password, "");
    EXPECT_EQ(f.document.hint, "still a hint");
    EXPECT_TRUE(f.document.modified);
    f.document.modified = false;
    f.view->DocumentPassword();
    EXPECT_FALSE(f.document.modified);
}

// The background check works in idle time, with no command: a misspelt
// word is marked by itself, and turning the setting off clears the marks.
void RunIdleTimes()
{
    for (int i = 0; i < 50 && wxTheApp->ProcessIdle(); ++i) {
    }
}

TEST(ViewSpelling, IdleTimeMarksMisspelledWordsAndFollowsTheSetting)
{
    ScopedPref checking("Spell checking", true);
    SpellingView f;
    Paragraph* p = f.Nth(1);
    p->SetMisspellings({});
    f.script().spelling_thread->MarkDirty(f.script().root, false);
    f.Paint();
    RunIdleTimes();
    ASSERT_EQ(p->Extras().misspellings.size(), 1u);
    EXPECT_EQ(p->Extras().misspellings[0].first, 2);
    EXPECT_EQ(p->Extras().misspellings[0].last, 8);

    GetPrefs().SetBool("Spell checking", false);
    RunIdleTimes();
    EXPECT_TRUE(p->Extras().misspellings.empty());
}

// Loading the dictionary at the first check costs as much as drawing a
// page: a view on screen shows its document before the check starts.
TEST(ViewSpelling, TheBackgroundCheckWaitsForTheShownViewsFirstPaint)
{
    ScopedPref checking("Spell checking", true);
    SpellingView f;
    ASSERT_TRUE(f.view->IsShownOnScreen());
    Paragraph* p = f.Nth(1);
    p->SetMisspellings({});
    f.script().spelling_thread->MarkDirty(f.script().root, false);
    RunIdleTimes();
    EXPECT_TRUE(p->Extras().misspellings.empty());
    f.Paint();
    RunIdleTimes();
    EXPECT_EQ(p->Extras().misspellings.size(), 1u);
}

TEST(ViewSpelling, ASuggestionReplacesTheWordAsOneCorrectSpellingStep)
{
    SpellingView f;
    f.view->m_suggestions = f.Suggestions();
    ASSERT_GE(f.view->m_suggestions.size(), 1u);
    PlaceCaret(f, 1, 4);
    const wxString chosen = f.view->m_suggestions[0];
    f.view->SpellingChange(0);
    EXPECT_EQ(f.Nth(1)->GetText(), "I " + chosen + " it");
    ASSERT_NE(f.editor().Processor().GetCurrentCommand(), nullptr);
    EXPECT_EQ(f.editor().Processor().GetCurrentCommand()->GetName(), "Correct Spelling");
}

struct SuggestionGuardCase {
    const char* name;
    int caret;       // offset in the paragraph
    int index;
    bool stale_list;
};

TEST(ViewSpelling, SuggestionIsAppliedOnlyWithinTheListAndWhileTheListBelongsToTheWord)
{
    const SuggestionGuardCase cases[] = {
        {"index past the list", 4, 5, false},
        {"negative index", 4, -1, false},
        {"list of another word", 4, 0, true},
        {"caret just after the word", 9, 0, false},
        {"caret before the word", 1, 0, false},
    };
    for (const SuggestionGuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        SpellingView f;
        f.view->m_suggestions = f.Suggestions();
        if (c.stale_list)
            f.view->m_suggestions = MakeStringArray("wrong", "worse");
        f.view->m_suggestions.resize(std::min<size_t>(f.view->m_suggestions.size(), 5));
        PlaceCaret(f, 1, c.caret);
        f.view->SpellingChange(c.index);
        EXPECT_EQ(f.Nth(1)->GetText(), "I recieve it");
        EXPECT_FALSE(f.script().IsModified());
    }
}

TEST(ViewSpelling, IgnoreAndLearnPutTheWordIntoTheirListAndRecheckEverything)
{
    SpellingView f;
    PlaceCaret(f, 1, 3);
    f.Nth(5)->spelling_checked = true;
    f.view->IgnoreSpelling();
    ASSERT_EQ(f.script().ignored.size(), 1u);
    EXPECT_EQ(f.script().ignored[0], "recieve");
    EXPECT_TRUE(f.Nth(1)->Extras().misspellings.empty());
    EXPECT_FALSE(f.Nth(5)->spelling_checked) << "every paragraph is checked again";
    EXPECT_TRUE(f.script().IsModified());
    // Ignoring the same word again lists it twice.
    f.Nth(1)->SetMisspellings({{2, 8}});
    f.view->IgnoreSpelling();
    EXPECT_EQ(f.script().ignored.size(), 2u);

    f.Nth(1)->SetMisspellings({{2, 8}});
    f.view->SpellingLearn(f.script().user_dictionary);
    EXPECT_NE(f.script().user_dictionary.Index("recieve"), wxNOT_FOUND);

    // Nothing at a place without misspelling.
    PlaceCaret(f, 1, 0);
    f.view->SpellingLearn(f.script().user_dictionary);
    EXPECT_EQ(f.script().user_dictionary.size(), 1u);
}

TEST(ViewSpelling, LearnGloballyWritesTheGlobalDictionaryAtOnce)
{
    SpellingView f;
    PlaceCaret(f, 1, 3);
    f.view->SpellingLearn(GetGlobalDictionary());
    EXPECT_TRUE(f.script().IsModified());
    wxString text;
    ASSERT_TRUE(wxFFile(GetGlobalDictionaryPath()).ReadAll(&text));
    EXPECT_TRUE(text.Contains("recieve\r\n"));
    GetGlobalDictionary().Remove("recieve");
    WriteGlobalDictionary();
}

TEST(ViewSpelling, AFailedWriteOfTheGlobalDictionarySaysSo)
{
    SpellingView f;
    // A folder where the file should go makes the write fail.
    const wxString path = GetGlobalDictionaryPath();
    wxRemoveFile(path);
    ASSERT_TRUE(wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL));
    PlaceCaret(f, 1, 3);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        f.view->SpellingLearn(GetGlobalDictionary());
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_TRUE(answers.Messages()[0].message.Contains(path));
        EXPECT_EQ(answers.Messages()[0].caption, "Learn Spelling Globally");
    }
    // The word still counts as learned for the running process.
    EXPECT_NE(GetGlobalDictionary().Index("recieve"), wxNOT_FOUND);
    EXPECT_TRUE(f.script().spelling_interface->CheckWord("recieve"));
    GetGlobalDictionary().Remove("recieve");
    wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
}

TEST(ViewSpelling, CheckSpellingStartsAtTheSelectionTheCaretWordOrTheScriptStart)
{
    struct Recorder : ProductionDialogs {
        void RunAltDialog(ScriptEditor&, Paragraph*) override {}
        void RunSceneVersionDialog(ScriptEditor&, Paragraph*) override {}
        void RunUnomitDialog(ScriptEditor&, Paragraph*) override {}
        bool RunRevisionDialog(ScriptEditor&) override { return false; }
        bool RunModifyRevisionsDialog(Screenplay&, int&, int&) override { return false; }
        void RunSpellDialog(ScriptEditor&, const ScriptRange& r) override { range = r; }
        void FindNextError(ScriptViewer&, bool) override {}
        bool ConfirmResync() override { return false; }
        ScriptRange range;
    } recorder;
    ProductionDialogs* previous = GlobalHook<ProductionDialogs>::Set(&recorder);
    SpellingView f;
    const ScriptRange selection(ScriptPosition(f.Nth(3), 2), ScriptPosition(f.Nth(3), 6));
    f.view->SetSelectionRange(selection);
    f.view->SpellCheck();
    EXPECT_EQ(recorder.range.start, selection.start);
    EXPECT_EQ(recorder.range.end, selection.end);
    PlaceCaret(f, 1, 5);
    f.view->SpellCheck();
    EXPECT_EQ(recorder.range.start, ScriptPosition(f.Nth(1), 2));
    f.view->SetCaretPosition(ScriptPosition());
    f.view->SetSelectionRange(ScriptRange());
    f.view->SpellCheck();
    EXPECT_EQ(recorder.range.start, ScriptPosition(f.Nth(0), 0));
    GlobalHook<ProductionDialogs>::Set(previous);
}

}  // namespace
