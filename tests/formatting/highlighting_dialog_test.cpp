// The element highlighting dialog: what it lists of the script, how its
// choices colour the working rules, and the one undoable step its OK hands
// the coloured rules to; through its handlers, the real modal loop, the
// view's command and the print dialog's configure button.
#include "app/viewdialogset.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "fixtures/screenplay_builder.h"
#include "formatting/highlightingdialog.h"
#include "foundation/colours.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "model/screenplay.h"
#include "printing/printdialog.h"
#include "view/view_fixture.h"
#include "view/viewdialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/colordlg.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace {

const wxString kBullet = wxString(wxUniChar(0x2022));

HighlightRule HighlightingRule(int32_t type, const wxString& text, const wxColour& colour)
{
    HighlightRule rule;
    rule.type = type;
    rule.text = text;
    rule.colour = colour;
    return rule;
}

std::unique_ptr<Screenplay> JohnAndMary()
{
    return BuildScreenplay({{Element::SceneHeading, "INT. KITCHEN - NIGHT  "},
                            {Element::Character, "JOHN (V.O.)"},
                            {Element::Dialogue, "Hello."},
                            {Element::Character, "Mary"},
                            {Element::Dialogue, "Hi."},
                            {Element::Character, "John"},
                            {Element::Dialogue, "Again."},
                            {Element::SceneHeading, "EXT. YARD - DAY"}});
}

std::vector<wxString> Items(const wxChoice* choice)
{
    std::vector<wxString> items;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        items.push_back(choice->GetString(i));
    return items;
}

// Selects an item and raises the choice's event, as a pick does.
void PickHighlightingItem(wxChoice* choice, int item)
{
    choice->SetSelection(item);
    wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
    event.SetEventObject(choice);
    event.SetInt(item);
    choice->GetEventHandler()->ProcessEvent(event);
}

void ClickHighlightingBox(wxCheckBox* box, bool on)
{
    box->SetValue(on);
    wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
    event.SetEventObject(box);
    event.SetInt(on ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(event);
}

void PressHighlightingButton(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

TEST(ConfigureHighlighting, ListsEveryNameAndHeadingOnceWithoutColourAndOKWithoutColoursStoresNoRules)
{
    auto s = JohnAndMary();
    ScriptEditor s_editor(*s);
    ConfigureHighlighting dialog(nullptr, s_editor, true);
    EXPECT_EQ(dialog.GetTitle(), "Configure Element Highlighting");
    EXPECT_EQ(dialog.GetName(), "Configure Element Highlighting dialog");
    EXPECT_EQ(Items(dialog.GetCharacterChoice()), (std::vector<wxString>{"JOHN", "MARY"}));
    EXPECT_EQ(Items(dialog.GetLocationChoice()),
              (std::vector<wxString>{"EXT. YARD - DAY", "INT. KITCHEN - NIGHT"}));
    EXPECT_EQ(dialog.GetCharacterChoice()->GetSelection(), 0);
    EXPECT_EQ(dialog.GetCharacterColourChoice()->GetCount(), 10u);
    EXPECT_EQ(dialog.GetCharacterColourChoice()->GetString(1), "Yellow");
    EXPECT_EQ(dialog.GetCharacterColourChoice()->GetString(9), "Custom");
    EXPECT_EQ(dialog.GetCharacterColourChoice()->GetSelection(), ConfigureHighlighting::kNoColourItem);
    EXPECT_FALSE(dialog.GetOtherChoice()->IsEnabled());
    EXPECT_FALSE(dialog.GetOtherColourChoice()->IsEnabled());

    PressHighlightingButton(dialog.FindWindow(wxID_OK));
    EXPECT_TRUE(s->highlight_rules.empty());
    ASSERT_TRUE(s_editor.Processor().CanUndo());
    EXPECT_EQ(s_editor.Processor().GetCurrentCommand()->GetName(), "Configure Highlighting");
}

TEST(ConfigureHighlighting, PickedColoursBecomeRulesInOneUndoableStep)
{
    auto s = JohnAndMary();
    ScriptEditor s_editor(*s);
    {
        ConfigureHighlighting dialog(nullptr, s_editor, true);
        PickHighlightingItem(dialog.GetCharacterChoice(), 1);  // MARY
        PickHighlightingItem(dialog.GetCharacterColourChoice(), 7);  // Red
        EXPECT_EQ(dialog.GetCharacterChoice()->GetString(1), kBullet + "MARY");
        PickHighlightingItem(dialog.GetLocationChoice(), 1);  // INT. KITCHEN - NIGHT
        PickHighlightingItem(dialog.GetLocationColourChoice(), 2);  // Green
        // Back on JOHN the colour choice shows that JOHN has none.
        PickHighlightingItem(dialog.GetCharacterChoice(), 0);
        EXPECT_EQ(dialog.GetCharacterColourChoice()->GetSelection(), 0);
        PickHighlightingItem(dialog.GetCharacterChoice(), 1);
        EXPECT_EQ(dialog.GetCharacterColourChoice()->GetSelection(), 7);
        PressHighlightingButton(dialog.FindWindow(wxID_OK));
    }
    ASSERT_EQ(s->highlight_rules.size(), 2u);
    EXPECT_EQ(s->highlight_rules[0].text, "INT. KITCHEN - NIGHT");
    EXPECT_EQ(s->highlight_rules[0].type, HighlightRule::kSceneHeadings);
    EXPECT_TRUE(ColoursEqual(s->highlight_rules[0].colour, GetHighlightColour(1)));
    EXPECT_EQ(s->highlight_rules[1].text, "MARY");
    EXPECT_EQ(s->highlight_rules[1].type, HighlightRule::kCharacterCues);
    EXPECT_TRUE(ColoursEqual(s->highlight_rules[1].colour, GetHighlightColour(6)));
    s_editor.Processor().Undo();
    EXPECT_TRUE(s->highlight_rules.empty());
    s_editor.Processor().Redo();
    EXPECT_EQ(s->highlight_rules.size(), 2u);
}

TEST(ConfigureHighlighting, RulesTheScriptNoLongerMatchesGoOnOKAndStayOnCancel)
{
    auto s = JohnAndMary();
    ScriptEditor s_editor(*s);
    const std::vector<HighlightRule> stored = {
        HighlightingRule(HighlightRule::kCharacterCues, "JOHN", GetHighlightColour(0)),
        HighlightingRule(HighlightRule::kCharacterCues, "GONE", GetHighlightColour(1)),
        HighlightingRule(HighlightRule::kOther, "MARY", GetHighlightColour(2)),
        HighlightingRule(HighlightRule::kCharacterCues, "john", GetHighlightColour(3))};
    s->highlight_rules = stored;
    {
        ConfigureHighlighting dialog(nullptr, s_editor, false);
        EXPECT_EQ(Items(dialog.GetCharacterChoice()), (std::vector<wxString>{kBullet + "JOHN", "MARY"}));
        EXPECT_EQ(dialog.GetCharacterColourChoice()->GetSelection(), 1);  // Yellow
        EXPECT_EQ(dialog.GetOtherChoice()->GetCount(), 0u);
        PressHighlightingButton(dialog.FindWindow(wxID_CANCEL));
    }
    EXPECT_EQ(s->highlight_rules.size(), stored.size());
    {
        ConfigureHighlighting dialog(nullptr, s_editor, false);
        PressHighlightingButton(dialog.FindWindow(wxID_OK));
    }
    ASSERT_EQ(s->highlight_rules.size(), 1u);
    EXPECT_EQ(s->highlight_rules[0].text, "JOHN");
    EXPECT_TRUE(ColoursEqual(s->highlight_rules[0].colour, GetHighlightColour(0)));
}

TEST(ConfigureHighlighting, CustomColourFollowsTheColourDialogAndAKnownColourShowsItsName)
{
    auto s = JohnAndMary();
    ScriptEditor s_editor(*s);
    // A colour picked through Custom that is one of the eight.
    s->highlight_rules = {HighlightingRule(HighlightRule::kCharacterCues, "JOHN", wxColour("#00FFFF"))};
    ScopedModalAnswers answers;
    ConfigureHighlighting dialog(nullptr, s_editor, true);
    EXPECT_EQ(dialog.GetCharacterColourChoice()->GetSelection(), 3);  // Cyan

    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& chooser = dynamic_cast<wxColourDialog&>(shown);
        EXPECT_EQ(chooser.GetTitle(), "Color");
        EXPECT_TRUE(ColoursEqual(chooser.GetColourData().GetColour(), wxColour("#00FFFF")));
        return wxID_CANCEL;
    });
    PickHighlightingItem(dialog.GetCharacterColourChoice(), ConfigureHighlighting::kCustomColourItem);
    EXPECT_EQ(dialog.GetCharacterChoice()->GetString(0), "JOHN");
    EXPECT_FALSE(dialog.GetRules()[0].colour.IsOk());

    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& chooser = dynamic_cast<wxColourDialog&>(shown);
        chooser.GetColourData().SetColour(wxColour(10, 20, 30));
        return wxID_OK;
    });
    PickHighlightingItem(dialog.GetCharacterColourChoice(), ConfigureHighlighting::kCustomColourItem);
    EXPECT_EQ(dialog.GetCharacterChoice()->GetString(0), kBullet + "JOHN");
    PickHighlightingItem(dialog.GetCharacterChoice(), 0);
    EXPECT_EQ(dialog.GetCharacterColourChoice()->GetSelection(), ConfigureHighlighting::kCustomColourItem);
    PressHighlightingButton(dialog.FindWindow(wxID_OK));
    ASSERT_EQ(s->highlight_rules.size(), 1u);
    EXPECT_TRUE(ColoursEqual(s->highlight_rules[0].colour, wxColour(10, 20, 30)));
}

TEST(ConfigureHighlighting, ResetAllAsksFirstAndCancelOnTheDialogStillKeepsTheRules)
{
    auto s = JohnAndMary();
    ScriptEditor s_editor(*s);
    s->highlight_rules = {HighlightingRule(HighlightRule::kCharacterCues, "MARY", GetHighlightColour(4))};
    ScopedModalAnswers answers;
    {
        ConfigureHighlighting dialog(nullptr, s_editor, true);
        answers.AnswerNextMessage(wxID_CANCEL);
        PressHighlightingButton(dialog.GetResetButton());
        EXPECT_EQ(Items(dialog.GetCharacterChoice()), (std::vector<wxString>{"JOHN", kBullet + "MARY"}));
        answers.AnswerNextMessage(wxID_OK);
        PressHighlightingButton(dialog.GetResetButton());
        EXPECT_EQ(Items(dialog.GetCharacterChoice()), (std::vector<wxString>{"JOHN", "MARY"}));
        ASSERT_EQ(answers.Messages().size(), 2u);
        EXPECT_EQ(answers.Messages()[0].message, "Remove all current highlighting rules?");
        EXPECT_EQ(answers.Messages()[0].caption, "Reset Highlighting");
        PressHighlightingButton(dialog.FindWindow(wxID_CANCEL));
    }
    ASSERT_EQ(s->highlight_rules.size(), 1u);
    EXPECT_FALSE(s_editor.Processor().CanUndo());
}

TEST(ConfigureHighlighting, ClearedBoxDisablesTheListsYetOKStillHandsTheRulesOver)
{
    auto s = JohnAndMary();
    ScriptEditor s_editor(*s);
    ConfigureHighlighting dialog(nullptr, s_editor, true);
    EXPECT_TRUE(dialog.GetCharacterChoice()->IsEnabled());
    EXPECT_TRUE(dialog.GetResetButton()->IsEnabled());
    PickHighlightingItem(dialog.GetCharacterColourChoice(), 5);
    ClickHighlightingBox(dialog.GetEnableCheckBox(), false);
    for (wxWindow* w : {static_cast<wxWindow*>(dialog.GetCharacterChoice()), static_cast<wxWindow*>(dialog.GetCharacterColourChoice()),
                        static_cast<wxWindow*>(dialog.GetLocationChoice()), static_cast<wxWindow*>(dialog.GetLocationColourChoice()),
                        static_cast<wxWindow*>(dialog.GetOtherChoice()), static_cast<wxWindow*>(dialog.GetResetButton())})
        EXPECT_FALSE(w->IsEnabled()) << w->GetName();
    ClickHighlightingBox(dialog.GetEnableCheckBox(), true);
    EXPECT_TRUE(dialog.GetLocationColourChoice()->IsEnabled());
    EXPECT_FALSE(dialog.GetOtherChoice()->IsEnabled());
    ClickHighlightingBox(dialog.GetEnableCheckBox(), false);
    PressHighlightingButton(dialog.FindWindow(wxID_OK));
    ASSERT_EQ(s->highlight_rules.size(), 1u);
    EXPECT_EQ(s->highlight_rules[0].text, "JOHN");
}

TEST(ConfigureHighlighting, ClicksInTheRealModalLoopReachTheScreenplay)
{
    auto s = JohnAndMary();
    ScriptEditor s_editor(*s);
    ConfigureHighlighting dialog(nullptr, s_editor, false);
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(
        dialog, {[&] { sim.MouseMove(ScreenCentre(dialog.GetEnableCheckBox())); },
                 [&] { sim.MouseClick(); },
                 [&] { PickHighlightingItem(dialog.GetCharacterColourChoice(), 8); },
                 [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                 [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(dialog.GetEnableCheckBox()->GetValue());
    ASSERT_EQ(s->highlight_rules.size(), 1u);
    EXPECT_TRUE(ColoursEqual(s->highlight_rules[0].colour, GetHighlightColour(7)));
}

TEST(ConfigureHighlighting, TheViewTakesTheBoxOnOKAndThePrintDialogWhateverTheResult)
{
    ViewFixture f({{Element::Character, "MARA"}, {Element::Dialogue, "Rain."}});
    AppViewDialogs dialogs;
    ViewDialogs* previous = GlobalHook<ViewDialogs>::Set(&dialogs);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& dialog = dynamic_cast<ConfigureHighlighting&>(shown);
        EXPECT_FALSE(dialog.GetEnableCheckBox()->GetValue());
        ClickHighlightingBox(dialog.GetEnableCheckBox(), true);
        PickHighlightingItem(dialog.GetCharacterColourChoice(), 1);
        PressHighlightingButton(dialog.FindWindow(wxID_OK));
        return wxID_OK;
    });
    f.view->ConfigureHighlighting();
    EXPECT_TRUE(f.view->IsHighlighting());
    ASSERT_EQ(f.script().highlight_rules.size(), 1u);
    EXPECT_EQ(f.script().highlight_rules[0].text, "MARA");

    PrintDialog print(f.frame, f.editor(), "Print", false);
    EXPECT_FALSE(print.GetPrintOptions().element_highlighting);
    EXPECT_FALSE(print.GetConfigureHighlightingButton()->IsEnabled());
    ClickHighlightingBox(print.GetElementHighlightingBox(), true);
    EXPECT_TRUE(print.GetConfigureHighlightingButton()->IsEnabled());
    EXPECT_TRUE(print.GetPrintOptions().element_highlighting);
    // Opened ticked; cleared there and cancelled, it still clears the option.
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& dialog = dynamic_cast<ConfigureHighlighting&>(shown);
        EXPECT_TRUE(dialog.GetEnableCheckBox()->GetValue());
        ClickHighlightingBox(dialog.GetEnableCheckBox(), false);
        return wxID_CANCEL;
    });
    PressHighlightingButton(print.GetConfigureHighlightingButton());
    EXPECT_FALSE(print.GetPrintOptions().element_highlighting);
    EXPECT_FALSE(print.GetConfigureHighlightingButton()->IsEnabled());
    EXPECT_EQ(f.script().highlight_rules.size(), 1u);
    GlobalHook<ViewDialogs>::Set(previous);
}

}  // namespace
