// The header and footer dialog: what it shows of the screenplay, the font
// choices it keeps until OK, and the one undoable step its OK submits,
// through its handlers, the real modal loop and the view.
#include "app/viewdialogset.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "fixtures/screenplay_builder.h"
#include "formatting/fontdialog.h"
#include "formatting/headerfooterdialog.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"
#include "harness/modal_simulation.h"
#include "model/screenplay.h"
#include "view/view_fixture.h"
#include "view/viewdialogs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/cmdproc.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/uiaction.h>

#include <gtest/gtest.h>

namespace {

using Line = HeaderFooterDialog::Line;

void PressHeaderFooterButton(wxDialog& dialog, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(event);
}

// Answers the next font dialog with a chosen face (the first installed one
// when no face begins so), 14 points and bold, through its OK button.
void ChooseFontInNextDialog(ScopedModalAnswers& answers, const wxString& face)
{
    answers.AnswerNextDialog([face](wxDialog& shown) {
        auto& fonts = dynamic_cast<FontDialog&>(shown);
        fonts.GetFaceField()->SetValue(face);
        if (fonts.GetFaceList()->GetSelection() == wxNOT_FOUND)
            fonts.GetFaceField()->SetValue(fonts.GetFaceList()->GetFace(0));
        fonts.GetSizeField()->SetValue("14");
        fonts.GetBoldBox()->Set3StateValue(wxCHK_CHECKED);
        PressHeaderFooterButton(fonts, wxID_OK);
        return fonts.GetReturnCode();
    });
}

TEST(HeaderFooterDialog, ShowsTheStoredValuesWithOddAlignmentsAsRight)
{
    auto s = BuildScreenplay({{Element::Action, "Rain."}});
    ScriptEditor s_editor(*s);
    s->page_header = "Page #";
    s->page_footer = "";
    s->header_alignment = 0;
    s->footer_alignment = 1;
    s->header_first_page = true;
    HeaderFooterDialog dialog(nullptr, s_editor);
    EXPECT_EQ(dialog.GetTitle(), "Header and Footer");
    EXPECT_EQ(dialog.GetTextField(Line::kHeader)->GetValue(), "Page #");
    EXPECT_TRUE(dialog.GetAlignButton(Line::kHeader, 3)->GetValue());
    EXPECT_TRUE(dialog.GetAlignButton(Line::kFooter, 1)->GetValue());
    EXPECT_FALSE(dialog.GetAlignButton(Line::kFooter, 3)->GetValue());
    EXPECT_TRUE(dialog.GetFirstPageBox(Line::kHeader)->GetValue());
    EXPECT_FALSE(dialog.GetFirstPageBox(Line::kFooter)->GetValue());

    // The groups are independent: left in the header leaves the footer.
    dialog.GetAlignButton(Line::kHeader, 2)->SetValue(true);
    dialog.GetAlignButton(Line::kFooter, 3)->SetValue(true);
    dialog.GetTextField(Line::kHeader)->ChangeValue("** - # - * @ ");
    PressHeaderFooterButton(dialog, wxID_OK);
    EXPECT_EQ(s->header_alignment, 2u);
    EXPECT_EQ(s->footer_alignment, 3u);
    EXPECT_EQ(s->page_header, "** - # - * @ ");
    EXPECT_EQ(s->page_footer, "");
    EXPECT_EQ(s_editor.Processor().GetCurrentCommand()->GetName(), "Header/Footer");
}

TEST(HeaderFooterDialog, OKWithNothingChangedIsOneStepThatUndoesToTheSameSettings)
{
    auto s = BuildScreenplay({{Element::Action, "Rain."}});
    ScriptEditor s_editor(*s);
    s->header_alignment = 7;
    const PageHeaderFooter before = s->GetHeaderFooter();
    {
        HeaderFooterDialog dialog(nullptr, s_editor);
        PressHeaderFooterButton(dialog, wxID_OK);
    }
    ASSERT_TRUE(s_editor.Processor().CanUndo());
    EXPECT_EQ(s_editor.Processor().GetCurrentCommand()->GetName(), "Header/Footer");
    EXPECT_EQ(s->header_alignment, 3u);
    s_editor.Processor().Undo();
    EXPECT_FALSE(s_editor.Processor().CanUndo());
    EXPECT_EQ(s->header_alignment, before.header_alignment);
    EXPECT_EQ(s->page_header, before.page_header);
    EXPECT_TRUE(s->header_style == before.header_style);
    EXPECT_TRUE(s->footer_style == before.footer_style);
}

TEST(HeaderFooterDialog, AChosenFontWaitsForOKAndReplacesAMissingFace)
{
    auto s = BuildScreenplay({{Element::Action, "Rain."}});
    ScriptEditor s_editor(*s);
    s->header_style.requested_font = "Gone Typewriter";
    const ScriptStyle before = s->header_style;
    ScopedModalAnswers answers;
    {
        HeaderFooterDialog dialog(nullptr, s_editor);
        ChooseFontInNextDialog(answers, "Sans");
        PressHeaderFooterButton(dialog, dialog.GetFontButton(Line::kHeader)->GetId());
        EXPECT_EQ(dialog.GetWorkingStyle(Line::kHeader).weight, kWeightBold);
        PressHeaderFooterButton(dialog, wxID_CANCEL);
    }
    EXPECT_TRUE(s->header_style == before);
    EXPECT_FALSE(s_editor.Processor().CanUndo());
    {
        // Without a new choice the missing face is kept.
        HeaderFooterDialog dialog(nullptr, s_editor);
        PressHeaderFooterButton(dialog, wxID_OK);
    }
    EXPECT_EQ(wxString(s->header_style.requested_font), "Gone Typewriter");
    {
        HeaderFooterDialog dialog(nullptr, s_editor);
        ChooseFontInNextDialog(answers, "Sans");
        PressHeaderFooterButton(dialog, dialog.GetFontButton(Line::kHeader)->GetId());
        PressHeaderFooterButton(dialog, wxID_OK);
    }
    EXPECT_TRUE(wxString(s->header_style.requested_font).empty());
    EXPECT_EQ(s->header_style.weight, kWeightBold);
    EXPECT_EQ(s->header_style.size, 14);
}

TEST(HeaderFooterDialog, ClicksAndTypingInTheRealModalLoopReachTheScreenplay)
{
    auto s = BuildScreenplay({{Element::Action, "Rain."}});
    ScriptEditor s_editor(*s);
    HeaderFooterDialog dialog(nullptr, s_editor);
    wxUIActionSimulator sim;
    const int result = RunWithSimulator(
        dialog, {[&] { sim.MouseMove(ScreenCentre(dialog.GetAlignButton(Line::kFooter, 2))); },
                 [&] { sim.MouseClick(); },
                 [&] {
                     dialog.GetTextField(Line::kFooter)->SetFocus();
                     dialog.GetTextField(Line::kFooter)->SelectAll();
                 },
                 [&] { sim.Text("Draft @"); },
                 [&] { sim.MouseMove(ScreenCentre(dialog.FindWindow(wxID_OK))); },
                 [&] { sim.MouseClick(); }});
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(s->footer_alignment, 2u);
    EXPECT_EQ(s->page_footer, "Draft @");
    EXPECT_EQ(s_editor.Processor().GetCurrentCommand()->GetName(), "Header/Footer");
}

TEST(HeaderFooterDialog, TheViewsCommandRunsItWhenTheProgramsDialogsAreRegistered)
{
    ViewFixture f({{Element::Action, "Rain."}});
    AppViewDialogs dialogs;
    ViewDialogs* previous = GlobalHook<ViewDialogs>::Set(&dialogs);
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog& shown) {
        auto& dialog = dynamic_cast<HeaderFooterDialog&>(shown);
        dialog.GetTextField(Line::kHeader)->ChangeValue("#.");
        PressHeaderFooterButton(dialog, wxID_OK);
        return wxID_OK;
    });
    f.view->HeaderFooter();
    GlobalHook<ViewDialogs>::Set(previous);
    EXPECT_EQ(f.script().page_header, "#.");
    EXPECT_EQ(f.editor().Processor().GetCurrentCommand()->GetName(), "Header/Footer");
}

}  // namespace
