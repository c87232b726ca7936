// The view's element, style, font, case, line, numbering and page-lock
// entries as a table of cases: which command each makes, with which
// arguments, and which guards refuse. The commands themselves are tested
// with the commands.
#include "commands/scriptcommandprocessor.h"
#include "commands/editor_of.h"
#include "commands/scripteditor.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "model/collaborationservices.h"
#include "view/scriptinputcontroller.h"
#include "view/viewdialogs.h"
#include "view_fixture.h"

#include <wx/choicdlg.h>
#include <wx/cmdproc.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Records what the view hands the dialogs and answers as told.
class FakeDialogs : public CancelledViewDialogs {
public:
    FakeDialogs() : m_previous(GlobalHook<ViewDialogs>::Set(this)) {}
    ~FakeDialogs() override { GlobalHook<ViewDialogs>::Set(m_previous); }

    bool ModifyStyle(wxWindow*, ScriptEditor&, int32_t index, ScriptStyle* prepared) override
    {
        style_calls.push_back(index);
        created = prepared != nullptr;
        if (prepared != nullptr && answer)
            prepared->name = "Insert";
        return answer;
    }
    bool ChooseFont(wxWindow*, ScriptStyle& format, const wxString& text, double, uint32_t mixed,
                    const ScriptStyle&) override
    {
        ++font_calls;
        preview = text;
        mixed_flags = mixed;
        if (!face.empty())
            format.font = face;
        if (size != 0)
            format.size = size;
        format.set_mask |= kStyleFace | kStyleSize;
        return answer;
    }

    bool answer = true;
    wxString face;
    int size = 0;
    std::vector<int32_t> style_calls;
    bool created = false;
    int font_calls = 0;
    wxString preview;
    uint32_t mixed_flags = 0;

private:
    ViewDialogs* m_previous;
};

// A session that is connected and refuses (or grants) the editing lock.
class FakeSession : public NoSession {
public:
    bool IsConnected() const override { return true; }
    bool LockForEditing() override
    {
        ++locks;
        return grant;
    }
    void UnlockForEditing() override { ++unlocks; }
    bool ConfirmResync() override { return resync; }
    void SendStyles() override { ++styles_sent; }

    bool grant = true;
    bool resync = true;
    int locks = 0;
    int unlocks = 0;
    int styles_sent = 0;
};

std::function<int(wxDialog&)> Choose(int index)
{
    return [index](wxDialog& dialog) {
        auto& chooser = dynamic_cast<wxSingleChoiceDialog&>(dialog);
        if (index >= 0)
            chooser.SetSelection(index);
        return wxID_OK;
    };
}

std::function<int(wxDialog&)> Enter(const wxString& text)
{
    return [text](wxDialog& dialog) {
        dynamic_cast<wxTextEntryDialog&>(dialog).SetValue(text);
        return wxID_OK;
    };
}

std::function<int(wxDialog&)> Answer(int id)
{
    return [id](wxDialog&) { return id; };
}

wxString LastCommandName(Screenplay& s)
{
    const wxCommand* command = EditorOf(s).Processor().GetCurrentCommand();
    return command != nullptr ? command->GetName() : wxString();
}

struct EntryFixture {
    explicit EntryFixture(const std::vector<FixtureParagraph>& paragraphs = SmallScript()) : f(paragraphs)
    {
        f.view->SetCollaboration(&session);
    }
    ~EntryFixture() { f.view->SetCollaboration(nullptr); }
    FakeDialogs dialogs;
    FakeSession session;
    ScopedModalAnswers answers;
    ViewFixture f;
};

struct EntryCase {
    const char* name;
    std::function<void(EntryFixture&)> setup;  // caret, state and answers
    std::function<void(ScriptViewer&)> entry;
    const char* command;  // "" for none
    std::function<void(EntryFixture&)> check;
};

void RunCases(const std::vector<EntryCase>& cases)
{
    for (const EntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        EntryFixture e;
        PlaceCaret(e.f, 1, 3);
        if (c.setup)
            c.setup(e);
        c.entry(*e.f.view);
        EXPECT_EQ(LastCommandName(e.f.script()), wxString(c.command));
        if (c.check)
            c.check(e);
        EXPECT_EQ(e.session.locks, e.session.unlocks + (e.session.grant ? 0 : e.session.locks));
    }
}

void Refuse(EntryFixture& e)
{
    e.session.grant = false;
}

TEST(ViewFormatEntries, EachEntryMakesItsCommandOrIsRefusedByItsGuards)
{
    RunCases({
        {"apply element: the chosen element for the caret's paragraph",
         [](EntryFixture& e) { e.answers.AnswerNextDialog(Choose(kTransition)); },
         [](ScriptViewer& v) { v.Input().ApplyElement(false, -1, -1); }, "Transition",
         [](EntryFixture& e) { EXPECT_TRUE(e.f.Nth(1)->style->IsBuiltinType(kTransition)); }},
        {"apply element refused by the lock", Refuse, [](ScriptViewer& v) { v.Input().ApplyElement(false, -1, -1); }, "",
         nullptr},
        {"modify style starts at the caret's element", nullptr, [](ScriptViewer& v) { v.ModifyStyle(); }, "",
         [](EntryFixture& e) {
             ASSERT_EQ(e.dialogs.style_calls.size(), 1u);
             EXPECT_EQ(e.dialogs.style_calls[0], kAction);
             EXPECT_FALSE(e.dialogs.created);
         }},
        {"modify style refused by the lock", Refuse, [](ScriptViewer& v) { v.ModifyStyle(); }, "",
         [](EntryFixture& e) { EXPECT_TRUE(e.dialogs.style_calls.empty()); }},
        {"delete element: the chooser lists only the writer's elements",
         [](EntryFixture& e) { e.answers.AnswerNextDialog(Answer(wxID_OK)); }, [](ScriptViewer& v) { v.DeleteElement(); },
         "", [](EntryFixture& e) { EXPECT_EQ(e.f.script().styles.size(), static_cast<size_t>(kBuiltinCount)); }},
        {"document font with a standard face makes one step",
         [](EntryFixture& e) {
             e.dialogs.face = "Courier Prime";
             e.dialogs.size = 12;
         },
         [](ScriptViewer& v) { v.DocumentFont(); }, "Change Document Font",
         [](EntryFixture& e) { EXPECT_EQ(wxString(e.f.script().styles[0]->font), "Courier Prime"); }},
        {"document font: a nonstandard size asks, and Cancel changes nothing",
         [](EntryFixture& e) {
             e.dialogs.face = "Courier Prime";
             e.dialogs.size = 13;
             e.answers.AnswerNextMessage(wxID_CANCEL);
         },
         [](ScriptViewer& v) { v.DocumentFont(); }, "",
         [](EntryFixture& e) { EXPECT_EQ(e.answers.Messages().at(0).caption, "Nonstandard Font"); }},
        {"document font refused by the lock", Refuse, [](ScriptViewer& v) { v.DocumentFont(); }, "",
         [](EntryFixture& e) { EXPECT_EQ(e.dialogs.font_calls, 0); }},
        {"font on a selection: the preview is its trimmed text",
         [](EntryFixture& e) {
             e.f.view->SetSelectionRange(ScriptRange(ScriptPosition(e.f.Nth(1), 0), ScriptPosition(e.f.Nth(1), 5)));
             e.dialogs.face = "Mono";
         },
         [](ScriptViewer& v) { v.ChooseFont(); }, "Font",
         [](EntryFixture& e) { EXPECT_EQ(e.dialogs.preview, "Rain"); }},
        {"font with no selection sets the typing format and makes no step", nullptr,
         [](ScriptViewer& v) { v.ChooseFont(); }, "",
         [](EntryFixture& e) {
             EXPECT_EQ(e.dialogs.font_calls, 1);
             EXPECT_NE(e.f.script().typing_format, nullptr);
         }},
        {"font over the whole script asks first; Cancel opens no dialog",
         [](EntryFixture& e) {
             Paragraph* last = e.f.Nth(7);
             e.f.view->SetSelectionRange(
                 ScriptRange(ScriptPosition(e.f.Nth(0), 0), ScriptPosition(last, last->GetLength())));
             e.answers.AnswerNextMessage(wxID_CANCEL);
         },
         [](ScriptViewer& v) { v.ChooseFont(); }, "",
         [](EntryFixture& e) {
             EXPECT_EQ(e.dialogs.font_calls, 0);
             EXPECT_EQ(e.answers.Messages().at(0).caption, "Change Entire Document Font");
         }},
        {"font refused by the lock", Refuse, [](ScriptViewer& v) { v.ChooseFont(); }, "",
         [](EntryFixture& e) { EXPECT_EQ(e.dialogs.font_calls, 0); }},
        {"change case: the word at the caret goes upper case", nullptr, [](ScriptViewer& v) { v.ChangeCase(0); },
         "Change Case", [](EntryFixture& e) { EXPECT_TRUE(e.f.Nth(1)->GetText().StartsWith("RAIN ")); }},
        {"change case over three paragraphs changes only the first one's part",
         [](EntryFixture& e) {
             e.f.view->SetSelectionRange(ScriptRange(ScriptPosition(e.f.Nth(1), 5), ScriptPosition(e.f.Nth(3), 4)));
         },
         [](ScriptViewer& v) { v.ChangeCase(0); }, "Change Case",
         [](EntryFixture& e) {
             EXPECT_TRUE(e.f.Nth(1)->GetText().StartsWith("Rain HAMMERS"));
             EXPECT_EQ(e.f.Nth(3)->GetText(), "We should have left an hour ago.");
             EXPECT_EQ(e.f.view->GetSelectionRange().end.paragraph, e.f.Nth(1));
         }},
        {"auto adjust lines: the third amount for all elements",
         [](EntryFixture& e) {
             e.answers.AnswerNextDialog(Choose(2));
             e.answers.AnswerNextDialog(Choose(0));
         },
         [](ScriptViewer& v) { v.AutoAdjustLines(); }, "Auto Adjust Lines", nullptr},
        {"auto adjust lines: Cancel in the element chooser",
         [](EntryFixture& e) {
             e.answers.AnswerNextDialog(Choose(2));
             e.answers.AnswerNextDialog(Answer(wxID_CANCEL));
         },
         [](ScriptViewer& v) { v.AutoAdjustLines(); }, "", nullptr},
    });
}

TEST(ViewFormatEntries, ANewElementReachesTheSessionAndStaysAfterUndo)
{
    EntryFixture e;
    PlaceCaret(e.f, 1, 0);
    e.f.editor().DoScriptStyle(kShot);
    const size_t before = e.f.script().styles.size();
    e.f.view->CreateStyle();
    ASSERT_EQ(e.f.script().styles.size(), before + 1);
    EXPECT_EQ(wxString(e.f.script().styles.back()->name), "Insert");
    EXPECT_TRUE(e.dialogs.created);
    EXPECT_EQ(e.dialogs.style_calls.at(0), static_cast<int32_t>(before));
    EXPECT_EQ(e.session.styles_sent, 1);
    ASSERT_TRUE(e.f.editor().Processor().Undo());
    EXPECT_EQ(e.f.script().styles.size(), before + 1);
}

TEST(ViewFormatEntries, ANewElementIsNotMadeWhenTheLockIsRefusedOrTheDialogCancelled)
{
    for (bool grant : {false, true}) {
        EntryFixture e;
        e.session.grant = grant;
        e.dialogs.answer = false;
        const size_t before = e.f.script().styles.size();
        e.f.view->CreateStyle();
        EXPECT_EQ(e.f.script().styles.size(), before);
        EXPECT_EQ(e.session.styles_sent, 0);
        EXPECT_EQ(e.dialogs.style_calls.size(), grant ? 1u : 0u);
    }
}

TEST(ViewFormatEntries, CaseKindOneCyclesUpperTitleLower)
{
    EntryFixture e({{Element::Action, "quiet rain"}});
    const char* expected[] = {"QUIET rain", "Quiet rain", "quiet rain"};
    for (const char* text : expected) {
        PlaceCaret(e.f, 0, 2);
        e.f.view->ChangeCase(1);
        EXPECT_EQ(e.f.Nth(0)->GetText(), text);
    }
}

std::vector<FixtureParagraph> NumberedScript()
{
    return {{Element::SceneHeading, "INT. KITCHEN - NIGHT"},
            {Element::Action, "Rain."},
            {Element::SceneHeading, "EXT. YARD - NIGHT"},
            {Element::Action, "Mud."}};
}

void SceneNumbers(EntryFixture& e, bool on, bool locked)
{
    e.f.script().styles[kSceneHeading]->numbering = on;
    e.f.script().styles[kSceneHeading]->number_locked = locked;
    PlaceCaret(e.f, 0, 0);
}

TEST(ViewNumberingEntries, EachEntryMakesItsCommandOrIsRefusedByItsGuards)
{
    struct Case {
        const char* name;
        bool on;
        bool locked;
        std::function<void(EntryFixture&)> answers;
        std::function<void(ScriptViewer&)> entry;
        const char* command;
        const char* message;  // caption of the refusal, "" for none
    };
    const Case cases[] = {
        {"lock scene numbers with numbering off", false, false, nullptr,
         [](ScriptViewer& v) { v.LockElementNumbers(1); }, "", "No Scene Heading Numbering"},
        {"lock scene numbers", true, false, nullptr, [](ScriptViewer& v) { v.LockElementNumbers(1); },
         "Lock Scene Heading Numbers", ""},
        {"edit a scene number while unlocked", true, false, nullptr,
         [](ScriptViewer& v) { v.EditElementNumber(1); }, "", "Scene Heading Numbers Not Locked"},
        {"edit a scene number: a cleared text stores one blank", true, true,
         [](EntryFixture& e) { e.answers.AnswerNextDialog(Enter("")); },
         [](ScriptViewer& v) { v.EditElementNumber(1); }, "Edit Number", ""},
        {"renumber scenes", true, true, [](EntryFixture& e) { e.answers.AnswerNextDialog(Enter(" 5A ")); },
         [](ScriptViewer& v) { v.RenumberElements(1); }, "Renumber Scene Heading Numbers", ""},
        {"relock or unlock: Cancel leaves the history alone", true, true,
         [](EntryFixture& e) { e.answers.AnswerNextDialog(Answer(wxID_CANCEL)); },
         [](ScriptViewer& v) { v.LockElementNumbers(1); }, "", ""},
        {"relock or unlock: Unlock", true, true, [](EntryFixture& e) { e.answers.AnswerNextDialog(Answer(wxID_NO)); },
         [](ScriptViewer& v) { v.LockElementNumbers(1); }, "Unlock Scene Heading Numbers", ""},
        {"edit a page number while pages are unlocked", true, false, nullptr,
         [](ScriptViewer& v) { v.EditPageNumber(); }, "", "Page Numbers Not Locked"},
        {"unlock the current page while pages are unlocked asks nothing", true, false, nullptr,
         [](ScriptViewer& v) { v.UnlockPage(); }, "", ""},
        {"lock page numbers", true, false, nullptr, [](ScriptViewer& v) { v.LockPageNumbers(); }, "Lock Page Numbers", ""},
        {"A-page revision on an all-digit page", true, false, [](EntryFixture& e) { e.answers.AnswerNextMessage(wxID_OK); },
         [](ScriptViewer& v) { v.APageRevision(); }, "", "A-Page Revision"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EntryFixture e(NumberedScript());
        SceneNumbers(e, c.on, c.locked);
        if (*c.message != '\0' && wxString(c.message) != "A-Page Revision")
            e.answers.AnswerNextMessage(wxID_OK);
        if (c.answers)
            c.answers(e);
        const wxString before = LastCommandName(e.f.script());
        c.entry(*e.f.view);
        const wxString after = LastCommandName(e.f.script());
        EXPECT_EQ(after == before ? wxString() : after, wxString(c.command));
        if (*c.message != '\0') {
            ASSERT_EQ(e.answers.Messages().size(), 1u);
            EXPECT_EQ(e.answers.Messages()[0].caption, c.message);
        }
    }
}

TEST(ViewNumberingEntries, AClearedNumberIsStoredAsOneBlankAndRenumberingTrimsTheText)
{
    EntryFixture e(NumberedScript());
    SceneNumbers(e, true, true);
    e.answers.AnswerNextDialog(Enter(""));
    e.f.view->EditElementNumber(1);
    EXPECT_EQ(e.f.Nth(0)->Extras().number, " ");
    e.answers.AnswerNextDialog(Enter(" 5A "));
    e.f.view->RenumberElements(1);
    EXPECT_EQ(e.f.Nth(0)->Extras().number, "5A");
    EXPECT_EQ(e.f.Nth(2)->Extras().number, "6");
}

TEST(ViewNumberingEntries, PageCommandsNeedTheLockAndAConfirmedResync)
{
    struct Case {
        bool grant;
        bool resync;
        bool locks_pages;
    };
    for (const Case& c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        EntryFixture e(NumberedScript());
        e.session.grant = c.grant;
        e.session.resync = c.resync;
        e.f.view->LockPageNumbers();
        EXPECT_EQ(e.f.script().pages_locked, c.locks_pages) << c.grant << c.resync;
    }
}

}  // namespace
