// The format dialogs and tool windows the view starts: what each is
// started with, what the view hands on afterwards, and which guards
// refuse.
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "model/collaborationservices.h"
#include "prefs/prefs.h"
#include "view/viewdialogs.h"
#include "view_fixture.h"

#include <wx/choicdlg.h>
#include <wx/cmdproc.h>
#include <wx/frame.h>

#include <gtest/gtest.h>

namespace {

class ToolDialogs : public CancelledViewDialogs {
public:
    ToolDialogs() : m_previous(GlobalHook<ViewDialogs>::Set(this)) {}
    ~ToolDialogs() override { GlobalHook<ViewDialogs>::Set(m_previous); }

    int PageNumbering(wxWindow*, ScriptEditor&) override
    {
        calls.push_back("PageNumbering");
        return page_numbering_result;
    }
    void HeaderFooter(wxWindow*, ScriptEditor&) override { calls.push_back("HeaderFooter"); }
    void MoreContinued(wxWindow*, ScriptEditor&) override { calls.push_back("MoreContinued"); }
    void Numbering(wxWindow*, ScriptEditor&, int element) override
    {
        calls.push_back(wxString::Format("Numbering %d", element));
    }
    void Reformat(wxWindow*, ScriptEditor&, Paragraph* start) override
    {
        calls.push_back("Reformat");
        reformat_start = start;
    }
    bool PageLayout(wxWindow*, Screenplay&, PageLayoutSettings& settings) override
    {
        calls.push_back("PageLayout");
        settings.margin_left += 100;
        return answer;
    }
    bool ConfigureHighlighting(wxWindow*, ScriptEditor&, bool& enabled) override
    {
        calls.push_back("Highlighting");
        enabled = highlight;
        return answer;
    }
    bool EditFountain(wxWindow*, ScriptEditor&, const ScriptRange& range, const wxString& text,
                      wxRect& placement) override
    {
        fountain_range = range;
        fountain_text = text;
        placement = wxRect(11, 22, 333, 444);
        return answer;
    }
    bool ChangeCharacterName(wxWindow*, Screenplay&, wxString& current, wxString& renamed) override
    {
        calls.push_back("ChangeName " + current + "/" + renamed);
        current = "MARA";
        renamed = "MARISA";
        return answer;
    }
    wxWindow* CreateDialogueTuner(wxWindow*, Screenplay&, const wxString& name) override
    {
        calls.push_back("Tuner " + name);
        return NewFrame();
    }
    wxWindow* CreateNarration(wxWindow*, ScriptViewer&) override
    {
        calls.push_back("Narration");
        return NewFrame();
    }
    wxWindow* CreateTagging(wxWindow*, ScriptEditor&) override
    {
        calls.push_back("Tagging");
        return NewFrame();
    }

    static wxWindow* NewFrame() { return new wxFrame(nullptr, wxID_ANY, "Tool"); }

    bool answer = true;
    bool highlight = true;
    int page_numbering_result = wxID_OK;
    std::vector<wxString> calls;
    Paragraph* reformat_start = nullptr;
    ScriptRange fountain_range;
    wxString fountain_text;

private:
    ViewDialogs* m_previous;
};

class RefusingSession : public NoSession {
public:
    bool IsConnected() const override { return true; }
    bool LockForEditing() override { return false; }
};

struct ToolFixture {
    ToolFixture() : f(SmallScript()) {}
    ToolDialogs dialogs;
    ScopedModalAnswers answers;
    ViewFixture f;
};

TEST(ViewToolEntries, DialogsThatSubmitTheirOwnChangeAreStartedAsTheirMenuCommandsAsk)
{
    ToolFixture t;
    PlaceCaret(t.f, 2, 1);
    t.f.view->MoreContinued();
    t.f.view->HeaderFooter();
    t.f.view->ElementNumbering(1);
    t.f.view->ElementNumbering(-1);
    t.f.view->Reformat();
    EXPECT_EQ(t.dialogs.calls, (std::vector<wxString>{"MoreContinued", "HeaderFooter", "Numbering 1",
                                                      "Numbering -1", "Reformat"}));
    EXPECT_EQ(t.dialogs.reformat_start, t.f.Nth(2));
}

TEST(ViewToolEntries, TheLockGuardRefusesEveryDialogThatChangesTheDocument)
{
    ToolFixture t;
    RefusingSession session;
    t.f.view->SetCollaboration(&session);
    t.f.view->MoreContinued();
    t.f.view->HeaderFooter();
    t.f.view->PageLayout();
    t.f.view->PageNumbering();
    t.f.view->ElementNumbering(1);
    t.f.view->Reformat();
    t.f.view->ChangeCharacterName("", "");
    EXPECT_TRUE(t.dialogs.calls.empty());
    t.f.view->SetCollaboration(nullptr);
}

TEST(ViewToolEntries, PageLayoutSubmitsTheEditedRecordAsOneStep)
{
    ToolFixture t;
    const int32_t before = t.f.script().margin_left;
    t.f.view->PageLayout();
    EXPECT_EQ(t.f.script().margin_left, before + 100);
    EXPECT_EQ(t.f.editor().Processor().GetCurrentCommand()->GetName(), "Page Layout");
    t.dialogs.answer = false;
    t.f.view->PageLayout();
    EXPECT_EQ(t.f.script().margin_left, before + 100);
}

TEST(ViewToolEntries, PageNumberingOpensHeaderAndFooterOnlyThroughItsButton)
{
    for (int result : {wxID_OK, wxID_CANCEL, wxID_SETUP}) {
        ToolFixture t;
        t.dialogs.page_numbering_result = result;
        t.f.view->PageNumbering();
        const bool both = result == wxID_SETUP;
        EXPECT_EQ(t.dialogs.calls.size(), both ? 2u : 1u) << result;
        if (both) {
            EXPECT_EQ(t.dialogs.calls[1], "HeaderFooter");
        }
    }
}

TEST(ViewToolEntries, HighlightingTakesTheBoxStateOnlyOnOk)
{
    ToolFixture t;
    t.dialogs.answer = false;
    t.f.view->ConfigureHighlighting();
    EXPECT_FALSE(t.f.view->IsHighlighting());
    t.dialogs.answer = true;
    t.f.view->ConfigureHighlighting();
    EXPECT_TRUE(t.f.view->IsHighlighting());
}

TEST(ViewToolEntries, EditAsFountainWidensToTheWholeDialogueBlockAndKeepsThePlaceOnOk)
{
    struct Case {
        const char* name;
        size_t caret;  // or the selection's last paragraph
        bool select;
        size_t first;
        size_t last;
    };
    // 2 MARA, 3 dialogue, 4 JONAH, 5 (quietly), 6 dialogue.
    const Case cases[] = {{"caret in a dialogue line", 6, false, 4, 6},
                          {"caret in a parenthetical", 5, false, 4, 6},
                          {"caret on a cue after dialogue", 4, false, 2, 6},
                          {"selection ending on a cue", 4, true, 1, 6},
                          {"selection ending in a parenthetical", 5, true, 1, 6},
                          {"caret in an action", 1, false, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolFixture t;
        PlaceCaret(t.f, c.caret, 1);
        if (c.select)
            t.f.view->SetSelectionRange(ScriptRange(ScriptPosition(t.f.Nth(1), 2), ScriptPosition(t.f.Nth(c.caret), 2)));
        t.f.view->EditFountain();
        EXPECT_EQ(t.dialogs.fountain_range.start.paragraph, t.f.Nth(c.first));
        EXPECT_EQ(t.dialogs.fountain_range.start.offset, 0);
        EXPECT_EQ(t.dialogs.fountain_range.end.paragraph, t.f.Nth(c.last));
        EXPECT_EQ(t.f.view->GetSelectionRange().end.paragraph, t.f.Nth(c.last));
        EXPECT_FALSE(t.dialogs.fountain_text.empty());
        EXPECT_EQ(GetPrefs().GetInt("Fountain editor/Width"), 333);
    }
}

TEST(ViewToolEntries, EditAsFountainOpensNothingWithoutACaretOrOnAnEmptyLine)
{
    ScopedPref width("Fountain editor/Width", -1);
    ToolFixture t;
    t.f.view->SetSelectionRange(ScriptRange());
    t.f.view->SetCaretPosition(ScriptPosition());
    t.f.view->EditFountain();
    EXPECT_FALSE(t.dialogs.fountain_range.start.IsValid());

    ViewFixture empty({{Element::Action, "Rain."}, {Element::Action, ""}});
    PlaceCaret(empty, 1, 0);
    empty.view->EditFountain();
    EXPECT_FALSE(t.dialogs.fountain_range.start.IsValid());
    EXPECT_EQ(GetPrefs().GetInt("Fountain editor/Width"), -1);
}

TEST(ViewToolEntries, ChangeCharacterNameSubmitsTheDialogsTwoNames)
{
    ToolFixture t;
    t.answers.AnswerNextMessage(wxID_OK);  // how many were changed
    t.f.view->ChangeCharacterName("MARA", "");
    ASSERT_EQ(t.dialogs.calls.size(), 1u);
    EXPECT_EQ(t.dialogs.calls[0], "ChangeName MARA/");
    EXPECT_EQ(t.f.Nth(2)->GetText(), "MARISA");
    EXPECT_EQ(t.f.editor().Processor().GetCurrentCommand()->GetName(), "Change Character Name");
}

TEST(ViewToolEntries, TableReadAndTaggingWindowsAreMadeOnceAndShownAgain)
{
    ToolFixture t;
    t.f.view->Narrate();
    wxWindow* narration = t.f.view->GetNarration();
    ASSERT_NE(narration, nullptr);
    narration->Hide();
    t.f.view->Narrate();
    EXPECT_EQ(t.f.view->GetNarration(), narration);
    EXPECT_TRUE(narration->IsShown());
    t.f.view->Tagging();
    t.f.view->Tagging();
    EXPECT_EQ(t.dialogs.calls, (std::vector<wxString>{"Narration", "Tagging"}));
}

TEST(ViewToolEntries, DialogueTunerListsTheSpeakersOrSaysThereIsNoDialogue)
{
    {
        ToolFixture t;
        t.answers.AnswerNextDialog([](wxDialog& dialog) {
            auto& chooser = dynamic_cast<wxSingleChoiceDialog&>(dialog);
            chooser.SetSelection(1);
            return wxID_OK;
        });
        t.f.view->DialogueTuner();
        EXPECT_EQ(t.dialogs.calls, (std::vector<wxString>{"Tuner MARA"}));
        EXPECT_NE(t.f.view->GetDialogueTuner(), nullptr);
    }
    ViewFixture f({{Element::Action, "Silence."}});
    ToolDialogs dialogs;
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    f.view->DialogueTuner();
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "No dialogue found.");
    EXPECT_EQ(f.view->GetDialogueTuner(), nullptr);
}

}  // namespace
