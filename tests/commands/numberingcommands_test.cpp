#include "command_fixture.h"
#include "commands/numberingcommands.h"
#include "commands/scripteditor.h"
#include "model/paginator.h"

#include <wx/cmdproc.h>

#include <string>
#include <vector>

namespace {

// Scenes with action between them; the scene headings are numbered.
struct NumberedScript : CommandScript {
    explicit NumberedScript(int scenes, Element between = Element::Action)
        : CommandScript(Paragraphs(scenes, between))
    {
        scene().numbering = true;
        scene().number_start = "1";
        scene().set_mask |= kStyleNumbering;
    }
    static std::vector<FixtureParagraph> Paragraphs(int scenes, Element between)
    {
        std::vector<FixtureParagraph> paragraphs;
        for (int i = 0; i < scenes; ++i) {
            paragraphs.push_back({Element::SceneHeading, "INT. ROOM " + std::to_string(i) + " - DAY"});
            paragraphs.push_back({between, "Something happens."});
        }
        return paragraphs;
    }
    ScriptStyle& scene() { return *script->styles[kSceneHeading]; }
    Paragraph* Scene(size_t k) { return Para(2 * k); }
    std::vector<std::string> SceneNumbers()
    {
        std::vector<std::string> numbers;
        for (Paragraph* p : ChainOf(script->root)) {
            if (p->style->IsBuiltinType(kSceneHeading))
                numbers.push_back(p->Extras().number.str().utf8_string());
        }
        return numbers;
    }
    void SetSceneNumbers(const std::vector<std::string>& numbers)
    {
        for (size_t k = 0; k < numbers.size(); ++k)
            Scene(k)->SetNumber(wxString::FromUTF8(numbers[k]));
    }
};

using Numbers = std::vector<std::string>;

}  // namespace

TEST(NumberingCommands, FirstLockNumbersEveryParagraphAndUndoUnlocksAgain)
{
    NumberedScript script(4);
    ExpectExactUndoRedo(*script, [&] { return script.script_editor.DoLockElement(kSceneHeading, false); });
    EXPECT_EQ(script.SceneNumbers(), (Numbers{"1", "2", "3", "4"}));
    EXPECT_TRUE(script.scene().number_locked);
    EXPECT_EQ(script.script_editor.Processor().GetCurrentCommand()->GetName(), "Lock Scene Heading Numbers");
    EXPECT_TRUE(script->IsModified());
    script.script_editor.Processor().Undo();
    EXPECT_EQ(script.SceneNumbers(), (Numbers{"", "", "", ""}));
    EXPECT_FALSE(script.scene().number_locked);
}

TEST(NumberingCommands, FirstLockStartsWithTheStartTextAndRestartsAfterTheResetElement)
{
    NumberedScript script(3, Element::Transition);
    script.scene().number_start = "7";
    script.scene().number_reset_after = kTransition;
    ASSERT_TRUE(script.script_editor.DoLockElement(kSceneHeading, false));
    // Each transition between scenes restarts the count after "0".
    EXPECT_EQ(script.SceneNumbers(), (Numbers{"7", "1", "1"}));

    NumberedScript plain(3, Element::Transition);
    plain.scene().number_start = "7";
    ASSERT_TRUE(plain.script_editor.DoLockElement(kSceneHeading, false));
    EXPECT_EQ(plain.SceneNumbers(), (Numbers{"7", "8", "9"}));
}

TEST(NumberingCommands, LockOfAnElementWithoutParagraphsOnlyLocksIt)
{
    NumberedScript script(2);
    const Numbers before = script.SceneNumbers();
    ASSERT_FALSE(script->styles[kShot]->IsSet(kStyleNumbering));
    // The lock is written with the style, and gone again after the undo.
    ExpectExactUndoRedo(*script, [&] { return script.script_editor.DoLockElement(kShot, false); });
    EXPECT_TRUE(script->styles[kShot]->number_locked);
    EXPECT_TRUE(script->styles[kShot]->IsSet(kStyleNumbering));
    EXPECT_EQ(script.SceneNumbers(), before);
    script.script_editor.Processor().Undo();
    EXPECT_FALSE(script->styles[kShot]->IsSet(kStyleNumbering));
}

TEST(NumberingCommands, RelockNumbersOnlyParagraphsWithoutANumberAndUndoClearsExactlyThose)
{
    NumberedScript script(6);
    script.scene().number_locked = true;
    script.SetSceneNumbers({"", "4", "", "5", "", "9"});
    ExpectExactUndoRedo(*script, [&] { return script.script_editor.DoLockElement(kSceneHeading, true); });
    EXPECT_EQ(script.script_editor.Processor().GetCurrentCommand()->GetName(), "Relock Scene Heading Numbers");
    // Before the first stored number nothing is numbered; between stored
    // numbers the new one fits in between.
    EXPECT_EQ(script.SceneNumbers(), (Numbers{"", "4", "4A", "5", "6", "9"}));
    script.script_editor.Processor().Undo();
    EXPECT_EQ(script.SceneNumbers(), (Numbers{"", "4", "", "5", "", "9"}));
    EXPECT_TRUE(script.scene().number_locked);
}

TEST(NumberingCommands, UndoOfAFirstLockKeepsNumbersStoredBeforeIt)
{
    // A document may carry stored numbers for an element that is not
    // locked; undoing the lock must give that document back.
    NumberedScript script(3);
    script.SetSceneNumbers({"", "10", ""});
    ExpectExactUndoRedo(*script, [&] { return script.script_editor.DoLockElement(kSceneHeading, false); });
    EXPECT_EQ(script.SceneNumbers(), (Numbers{"1", "10", "11"}));
    script.script_editor.Processor().Undo();
    EXPECT_EQ(script.SceneNumbers(), (Numbers{"", "10", ""}));
}

TEST(NumberingCommands, UnlockClearsEveryNumberAndUndoPutsThemBackInOrder)
{
    NumberedScript script(4);
    script.scene().number_locked = true;
    script.SetSceneNumbers({"1", "1A", "", "3"});
    ExpectExactUndoRedo(*script, [&] { return script.script_editor.DoUnlockElement(kSceneHeading); });
    EXPECT_EQ(script.SceneNumbers(), (Numbers{"", "", "", ""}));
    EXPECT_FALSE(script.scene().number_locked);
    script.script_editor.Processor().Undo();
    EXPECT_EQ(script.SceneNumbers(), (Numbers{"1", "1A", "", "3"}));
    EXPECT_TRUE(script.scene().number_locked);
}

TEST(NumberingCommands, RenumberGivesTheStartTextThenTheFollowingIntegers)
{
    struct Case {
        const char* start;
        size_t from_scene;
        Numbers expected;
    };
    const std::vector<Case> cases = {
        {"5", 0, {"5", "6", "7", "8"}},
        {"12A", 0, {"12A", "13", "14", "15"}},
        {"A", 0, {"A", "1", "2", "3"}},
        {" +20", 0, {" +20", "21", "22", "23"}},
        {"-3", 0, {"-3", "1", "2", "3"}},
        {"30", 2, {"1", "2", "30", "31"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        NumberedScript script(4);
        script.scene().number_locked = true;
        script.SetSceneNumbers({"1", "2", "3", "4"});
        ExpectExactUndoRedo(*script, [&] {
            return script.script_editor.DoRenumberElements(kSceneHeading, script.Scene(c.from_scene), c.start);
        });
        EXPECT_EQ(script.SceneNumbers(), c.expected);
    }
}

TEST(NumberingCommands, RenumberFromAParagraphOfAnotherElementStartsAtTheNextOfTheElement)
{
    NumberedScript script(3);
    script.scene().number_locked = true;
    script.SetSceneNumbers({"1", "2", "3"});
    ASSERT_TRUE(script.script_editor.DoRenumberElements(kSceneHeading, script.Para(1), "8"));
    EXPECT_EQ(script.SceneNumbers(), (Numbers{"1", "8", "9"}));
    EXPECT_EQ(script.script_editor.Processor().GetCurrentCommand()->GetName(), "Renumber Scene Heading Numbers");
}

TEST(NumberingCommands, EditNumberSetsOrRemovesOneStoredNumber)
{
    NumberedScript script(3);
    script.scene().number_locked = true;
    script.SetSceneNumbers({"1", "2", "3"});
    ExpectExactUndoRedo(*script, [&] { return script.script_editor.DoEditElementNumber(script.Scene(1), "2B"); });
    EXPECT_EQ(script.SceneNumbers(), (Numbers{"1", "2B", "3"}));
    EXPECT_EQ(script.script_editor.Processor().GetCurrentCommand()->GetName(), "Edit Number");
    ExpectExactUndoRedo(*script, [&] { return script.script_editor.DoEditElementNumber(script.Scene(2), ""); });
    EXPECT_EQ(script.SceneNumbers(), (Numbers{"1", "2B", ""}));
}

TEST(NumberingCommands, ElementNumberingWritesAndRestoresTheRulesOfEachListedStyle)
{
    NumberedScript script(2);
    const ScriptStyle scene_before = script.scene();
    const ScriptStyle shot_before = *script->styles[kShot];
    NumberingInfo scene = NumberingInfo::From(script.scene(), kSceneHeading);
    scene.numbering = false;
    scene.autoomit = true;
    scene.number_start = "100";
    scene.number_format = "(#)";
    scene.number_reset_after = kTransition;
    scene.omitted_text = "GONE";
    scene.number_mode = kNumberModeAB2;
    scene.number_position = 1;
    NumberingInfo shot;
    shot.style_index = kShot;
    shot.numbering = true;
    shot.use_base_numbering = true;
    shot.number_start = "A";
    ExpectExactUndoRedo(*script, [&] {
        return script.script_editor.DoElementNumbering({scene, shot}, "Element Numbering");
    });
    EXPECT_EQ(script.script_editor.Processor().GetCurrentCommand()->GetName(), "Element Numbering");
    const ScriptStyle& changed = script.scene();
    EXPECT_FALSE(changed.numbering);
    EXPECT_TRUE(changed.autoomit);
    EXPECT_EQ(changed.number_start, "100");
    EXPECT_EQ(changed.number_format, "(#)");
    EXPECT_EQ(changed.number_reset_after, static_cast<uint32_t>(kTransition));
    EXPECT_EQ(changed.omitted_text, "GONE");
    EXPECT_EQ(changed.number_mode, static_cast<uint32_t>(kNumberModeAB2));
    EXPECT_EQ(changed.number_position, 1);
    EXPECT_TRUE(script->styles[kShot]->IsSet(kStyleNumbering));
    EXPECT_TRUE(script->styles[kShot]->use_base_numbering);
    script.script_editor.Processor().Undo();
    EXPECT_EQ(script.scene(), scene_before);
    EXPECT_EQ(script->styles[kShot]->number_start, shot_before.number_start);
    EXPECT_EQ(script->styles[kShot]->numbering, shot_before.numbering);
}

TEST(NumberingCommands, BuildersSubmitNothingWhenThereIsNothingToDo)
{
    NumberedScript script(2);
    struct Case {
        const char* what;
        bool locked;
        std::function<bool(NumberedScript&)> submit;
    };
    const std::vector<Case> cases = {
        {"lock outside the styles", false, [](NumberedScript& s) { return s.script_editor.DoLockElement(99, true); }},
        {"negative index", false, [](NumberedScript& s) { return s.script_editor.DoLockElement(-1, true); }},
        {"lock of a locked element", true,
         [](NumberedScript& s) { return s.script_editor.DoLockElement(kSceneHeading, false); }},
        {"unlock of an unlocked element", false,
         [](NumberedScript& s) { return s.script_editor.DoUnlockElement(kSceneHeading); }},
        {"renumber of an unlocked element", false,
         [](NumberedScript& s) { return s.script_editor.DoRenumberElements(kSceneHeading, s.Scene(0), "1"); }},
        {"renumber without a start", true,
         [](NumberedScript& s) { return s.script_editor.DoRenumberElements(kSceneHeading, nullptr, "1"); }},
        {"edit without a paragraph", true,
         [](NumberedScript& s) { return s.script_editor.DoEditElementNumber(nullptr, "1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.scene().number_locked = c.locked;
        const int changes = script.script_editor.Processor().GetChangeCount();
        EXPECT_FALSE(c.submit(script));
        EXPECT_EQ(script.script_editor.Processor().GetChangeCount(), changes);
        EXPECT_FALSE(script.script_editor.CanUndo());
    }
}

TEST(NumberingCommands, UndoOfWholeDocumentNumberChangesIsRefusedDuringASession)
{
    struct Case {
        const char* what;
        std::function<bool(NumberedScript&)> submit;
    };
    const std::vector<Case> cases = {
        {"lock", [](NumberedScript& s) { return s.script_editor.DoLockElement(kSceneHeading, true); }},
        {"unlock", [](NumberedScript& s) { return s.script_editor.DoUnlockElement(kSceneHeading); }},
        {"renumber", [](NumberedScript& s) { return s.script_editor.DoRenumberElements(kSceneHeading, s.Scene(0), "5"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NumberedScript script(3);
        script.scene().number_locked = true;
        script.SetSceneNumbers({"1", "", "3"});
        FakeSession session;
        session.refuse_undo = true;
        script->session = &session;
        ASSERT_TRUE(c.submit(script));
        const wxString after = DocumentXml(*script);
        EXPECT_FALSE(script.script_editor.Processor().Undo());
        EXPECT_EQ(DocumentXml(*script), after);
        script->session = nullptr;
    }
}

TEST(NumberingCommands, EditNumberAsksTheCollaborationCheckOnUndoAndRedo)
{
    NumberedScript script(2);
    script.scene().number_locked = true;
    FakeSession session;
    script->session = &session;
    ASSERT_TRUE(script.script_editor.DoEditElementNumber(script.Scene(1), "7"));
    EXPECT_EQ(session.checks, 0);
    session.allow = false;
    EXPECT_FALSE(script.script_editor.Processor().Undo());
    EXPECT_EQ(session.checks, 1);
    EXPECT_TRUE(session.last_check_undoing);
    EXPECT_EQ(session.touched, std::vector<Paragraph*>{script.Scene(1)});
    EXPECT_EQ(script.Scene(1)->Extras().number, "7");
    session.allow = true;
    EXPECT_TRUE(script.script_editor.Processor().Undo());
    EXPECT_EQ(script.Scene(1)->Extras().number, "");
    script->session = nullptr;
}

TEST(NumberingCommands, AWritersOwnElementIsLockedAndUnlockedExactly)
{
    NumberedScript script(2);
    auto* insert = new ScriptStyle(script.script.get(), 0);
    insert->name = "Insert";
    insert->SetBaseStyle(*script->styles[kAction]);
    insert->numbering = true;
    insert->use_base_numbering = false;  // a counter of its own
    insert->number_start = "1";
    insert->set_mask |= kStyleName | kStyleNumbering;
    script->styles.push_back(insert);
    const int32_t index = static_cast<int32_t>(script->styles.size()) - 1;
    for (size_t k : {1u, 3u})
        script.Para(k)->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*insert); });
    ExpectExactUndoRedo(*script, [&] { return script.script_editor.DoLockElement(index, false); });
    EXPECT_EQ(script.Para(1)->Extras().number, "1");
    EXPECT_EQ(script.Para(3)->Extras().number, "2");
    ExpectExactUndoRedo(*script, [&] { return script.script_editor.DoUnlockElement(index); });
    EXPECT_EQ(script.Para(1)->Extras().number, "");
    EXPECT_EQ(script.Para(3)->Extras().number, "");
}
