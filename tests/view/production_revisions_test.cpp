// Alternates, scene versions, omitted scenes, dual dialogue and revision
// commands from the view: which command or dialog each entry reaches and
// which message refuses it.
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "view/productiondialogs.h"
#include "view_fixture.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

// Records which dialog the view asked for, and answers as told.
class RecordingDialogs : public ProductionDialogs {
public:
    RecordingDialogs() : m_previous(GlobalHook<ProductionDialogs>::Set(this)) {}
    ~RecordingDialogs() override { GlobalHook<ProductionDialogs>::Set(m_previous); }
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;

    void RunAltDialog(ScriptEditor&, Paragraph* p) override { calls.push_back({"alt", p}); }
    void RunSceneVersionDialog(ScriptEditor&, Paragraph* p) override { calls.push_back({"versions", p}); }
    void RunUnomitDialog(ScriptEditor&, Paragraph* p) override { calls.push_back({"unomit", p}); }
    bool RunRevisionDialog(ScriptEditor&) override
    {
        calls.push_back({"revisions", nullptr});
        return revision_ok;
    }
    bool RunModifyRevisionsDialog(Screenplay&, int& from, int& to) override
    {
        calls.push_back({"modify", nullptr});
        from = modify_from;
        to = modify_to;
        return modify_ok;
    }
    void RunSpellDialog(ScriptEditor&, const ScriptRange& range) override
    {
        calls.push_back({"spell", range.start.paragraph});
        spell_range = range;
    }
    void FindNextError(ScriptViewer&, bool) override { calls.push_back({"errors", nullptr}); }
    bool ConfirmResync() override { return true; }

    std::vector<std::pair<std::string, Paragraph*>> calls;
    bool revision_ok = true;
    bool modify_ok = true;
    int modify_from = 0;
    int modify_to = 0;
    ScriptRange spell_range;

private:
    ProductionDialogs* m_previous;
};

struct AltGuardCase {
    const char* name;
    std::function<void(ScriptViewer&)> run;
    const char* caption;
};

const AltGuardCase kAltGuards[] = {
    {"delete", [](ScriptViewer& v) { v.DeleteAlt(); }, "Delete Alt"},
    {"next", [](ScriptViewer& v) { v.NextPrevAlt(true); }, "Next Alt"},
    {"previous", [](ScriptViewer& v) { v.NextPrevAlt(false); }, "Previous Alt"},
    {"show", [](ScriptViewer& v) { v.ShowAlts(); }, "Show Alts"},
    {"edit", [](ScriptViewer& v) { v.EditAlts(); }, "Edit Alts"},
};

TEST(ViewAlts, CommandsThatNeedStoredAltsSayWhichKindIsMissing)
{
    for (const AltGuardCase& c : kAltGuards) {
        SCOPED_TRACE(c.name);
        ViewFixture f(SmallScript());
        RecordingDialogs dialogs;
        f.Nth(3)->InsertText(0, "We go now. // ");
        for (const auto& [n, message] : {std::pair<size_t, const char*>{3, "No unshown alts found for current element."},
                                         {6, "No alts found for current element."}}) {
            PlaceCaret(f, n, 0);
            ScopedModalAnswers answers;
            answers.AnswerNextMessage(wxID_OK);
            c.run(*f.view);
            ASSERT_EQ(answers.Messages().size(), 1u);
            EXPECT_EQ(answers.Messages()[0].message, message);
            EXPECT_EQ(answers.Messages()[0].caption, c.caption);
        }
        EXPECT_TRUE(dialogs.calls.empty());
        EXPECT_FALSE(f.script().IsModified());
    }
}

TEST(ViewAlts, AddNextAndDeleteSwitchTheStoredAltsOfTheCaretParagraph)
{
    ViewFixture f(SmallScript());
    RecordingDialogs dialogs;
    PlaceCaret(f, 3, 4);
    const wxString first = f.Nth(3)->GetText();
    f.view->AddAlt();
    ASSERT_FALSE(f.Nth(3)->Nested().alts.empty());
    f.view->EditAlts();
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0], std::make_pair(std::string("alt"), f.Nth(3)));
    f.view->NextPrevAlt(true);
    f.view->NextPrevAlt(false);
    EXPECT_EQ(f.Nth(3)->GetText(), first);
    f.view->DeleteAlt();
    EXPECT_TRUE(f.script().IsModified());
}

TEST(ViewAlts, SeparateAltsNeedsInlineAltsAndNoStoredOnes)
{
    ViewFixture f(SmallScript());
    PlaceCaret(f, 6, 0);
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        f.view->SeparateAlts();
        EXPECT_EQ(answers.Messages().at(0).message, "No inline alts found for current element.");
    }
    f.Nth(6)->InsertText(0, "Now. // ");
    f.view->SeparateAlts();
    EXPECT_FALSE(f.Nth(6)->Nested().alts.empty());
    f.Nth(6)->InsertText(0, "Go. // ");
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    f.view->SeparateAlts();
    EXPECT_EQ(answers.Messages().at(0).message,
              "Separate alts already exist for the current element.\n\nYou'll need to show them first before hiding.");
    EXPECT_EQ(answers.Messages().at(0).caption, "Separate Alts");
}

TEST(ViewScenes, SceneCommandsWorkOnTheHeadingAboveTheCaretAndOmitTwiceOpensUnomit)
{
    std::vector<FixtureParagraph> script = SmallScript();
    script.insert(script.begin(), {Element::Action, "Before any scene."});
    ViewFixture f(script);
    RecordingDialogs dialogs;
    for (const auto& [caption, run] :
         {std::pair<const char*, std::function<void()>>{"Scene Versions", [&] { f.view->SceneVersions(); }},
          {"Omit Scene", [&] { f.view->OmitScene(); }}}) {
        PlaceCaret(f, 0, 2);
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        run();
        EXPECT_EQ(answers.Messages().at(0).message, "No Scene Heading found at current position.");
        EXPECT_EQ(answers.Messages().at(0).caption, caption);
    }
    Paragraph* heading = f.Nth(1);
    PlaceCaret(f, 4, 1);
    f.view->SceneVersions();
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0], std::make_pair(std::string("versions"), heading));

    f.view->OmitScene();
    // The scene now stands aside in the heading that stays in its place.
    Paragraph* omitted = f.Nth(1);
    ASSERT_NE(omitted->Nested().omitted, nullptr);
    PlaceCaret(f, 1, 0);
    f.view->OmitScene();
    ASSERT_EQ(dialogs.calls.size(), 2u);
    EXPECT_EQ(dialogs.calls[1], std::make_pair(std::string("unomit"), omitted));
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    f.view->SceneVersions();
    EXPECT_EQ(answers.Messages().at(0).message, "Omitted scenes cannot have multiple versions");
}

TEST(ViewScenes, DualDialogueActsOnACharacterCueOnly)
{
    ViewFixture f(SmallScript());
    PlaceCaret(f, 3, 2);
    f.view->DualDialogue();
    EXPECT_FALSE(f.script().IsModified());
    PlaceCaret(f, 2, 2);
    f.view->DualDialogue();
    EXPECT_TRUE(f.Nth(2)->style->dualdialogue);
}

TEST(ViewRevisions, RevisionModeTogglesWithALevelAndOpensTheRevisionsDialogWithout)
{
    ViewFixture f(SmallScript());
    RecordingDialogs dialogs;
    f.view->RevisionMode();
    ASSERT_EQ(dialogs.calls.size(), 1u);
    EXPECT_EQ(dialogs.calls[0].first, "revisions");
    f.script().revision = 1;
    const bool before = f.script().revision_mode;
    f.view->RevisionMode();
    EXPECT_NE(f.script().revision_mode, before);
    EXPECT_EQ(dialogs.calls.size(), 1u);
}

TEST(ViewRevisions, ModifyRevisionsChangesLevelsOrAsksBeforeUnmarkingEverything)
{
    ViewFixture f(SmallScript());
    RecordingDialogs dialogs;
    f.script().revision = 2;
    for (size_t n : {1, 3}) {
        f.Nth(n)->GetLeaf(0)->EditFormat().revision = 1;
        f.Nth(n)->GetLeaf(0)->EditFormat().set_mask |= kStyleRevision;
    }
    // Level 1 to level 2.
    dialogs.modify_from = 1;
    dialogs.modify_to = 2;
    f.view->ModifyRevisions();
    EXPECT_EQ(f.Nth(1)->GetLeaf(0)->format->revision, 2u);

    // All to none: Cancel keeps everything.
    dialogs.modify_from = 0;
    dialogs.modify_to = 0;
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_CANCEL);
        f.view->ModifyRevisions();
        EXPECT_EQ(answers.Messages().at(0).caption, "Unmark Revisions");
    }
    EXPECT_EQ(f.Nth(3)->GetLeaf(0)->format->revision, 2u);
    PlaceCaret(f, 2, 1);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    f.view->ModifyRevisions();
    EXPECT_EQ(answers.Messages().at(0).message, "This will remove all existing revisions. Do you wish to do this?");
    EXPECT_EQ(f.Nth(1)->GetLeaf(0)->format->revision, 0u);
    EXPECT_EQ(f.Nth(3)->GetLeaf(0)->format->revision, 0u);
}

TEST(ViewRevisions, WithoutTheOtherWindowsTheDialogCommandsChangeNothing)
{
    ViewFixture f(SmallScript());
    PlaceCaret(f, 1, 0);
    f.view->Revisions();
    f.view->ModifyRevisions();
    f.view->SceneVersions();
    f.view->SpellCheck();
    EXPECT_FALSE(f.script().IsModified());
}

}  // namespace
