// Every formatting dialog that submits its own command, run on one real
// screenplay in a script view: OK changes the document body, and one Undo
// gives back exactly the document body from before, one Redo exactly the
// one after.
#include "commands/command_fixture.h"
#include "commands/scriptcommandprocessor.h"
#include "commands/scripteditor.h"
#include "formatting/dialog_events.h"
#include "formatting/headerfooterdialog.h"
#include "formatting/highlightingdialog.h"
#include "formatting/morecontinueddialog.h"
#include "formatting/numberingdialog.h"
#include "formatting/pagenumberdialog.h"
#include "formatting/reformatdialog.h"
#include "model/screenplay.h"
#include "view/view_fixture.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/cmdproc.h>
#include <wx/radiobut.h>
#include <wx/regex.h>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct DialogRun {
    const char* dialog;
    const char* command;
    std::function<void(ViewFixture&)> run;
    // Where the caret stands before the dialog opens, when the dialog
    // moves it (the caret is saved with the document).
    int caret_paragraph = 0;
};

TEST(FormattingDialogs, OKIsOneStepThatUndoAndRedoTurnIntoTheExactDocumentBodies)
{
    const std::vector<DialogRun> runs = {
        {"MORE and CONT'D", "More and Continued",
         [](ViewFixture& f) {
             MoreContinuedDialog dialog(f.frame, f.editor());
             dialog.GetMoreField()->ChangeValue("(MORE TO COME)");
             Click(dialog.GetScenesBox(), true);
             dialog.GetNumberingBox()->SetValue(false);
             PressButton(dialog.FindWindow(wxID_OK));
         }},
        {"scene numbering", "Scene Numbering",
         [](ViewFixture& f) {
             NumberingDialog dialog(f.frame, f.editor(), kSceneHeading);
             Click(dialog.GetShowBox(), true);
             Pick(dialog.GetModeChoice(), 1);
             dialog.GetStartField()->ChangeValue("12A");
             dialog.GetFormatField()->ChangeValue("\\##");
             Click(dialog.GetRightBox(), true);
             PressButton(dialog.FindWindow(wxID_OK));
         }},
        {"element numbering", "Element Numbering",
         [](ViewFixture& f) {
             NumberingDialog dialog(f.frame, f.editor(), -1);
             Pick(dialog.GetElementChoice(), kDialogue - 2);
             Click(dialog.GetShowBox(), true);
             dialog.GetStartField()->ChangeValue("3");
             dialog.GetFormatField()->ChangeValue("#.");
             PressButton(dialog.FindWindow(wxID_OK));
         }},
        {"page numbering", "Page Numbering",
         [](ViewFixture& f) {
             PageNumberDialog dialog(f.frame, f.editor());
             Pick(dialog.GetModeChoice(), 3);
             dialog.GetStartField()->ChangeValue("7");
             PressButton(dialog.FindWindow(wxID_OK));
         }},
        {"header and footer", "Header/Footer",
         [](ViewFixture& f) {
             HeaderFooterDialog dialog(f.frame, f.editor());
             dialog.GetTextField(HeaderFooterDialog::kHeader)->ChangeValue("Draft ** - # - @");
             dialog.GetAlignButton(HeaderFooterDialog::kFooter, 1)->SetValue(true);
             Click(dialog.GetFirstPageBox(HeaderFooterDialog::kHeader), true);
             PressButton(dialog.FindWindow(wxID_OK));
         }},
        {"element highlighting", "Configure Highlighting",
         [](ViewFixture& f) {
             ConfigureHighlighting dialog(f.frame, f.editor(), true);
             Pick(dialog.GetCharacterChoice(), 0);
             Pick(dialog.GetCharacterColourChoice(), 3);
             Pick(dialog.GetLocationChoice(), 0);
             Pick(dialog.GetLocationColourChoice(), 1);
             PressButton(dialog.FindWindow(wxID_OK));
         }},
        {"reformat", "",
         [](ViewFixture& f) {
             ReformatDialog dialog(f.frame, f.editor(), f.Nth(1));
             dialog.ShowParagraph();
             // Position 5 is the element of style index 6, Transition.
             PressButton(dialog.GetElementButtons()[5]);
         },
         1},
    };
    for (const DialogRun& run : runs) {
        SCOPED_TRACE(run.dialog);
        ViewFixture f({{Element::SceneHeading, "INT. BARN - NIGHT"},
                       {Element::Action, "Rain hammers the roof."},
                       {Element::Character, "MARA (V.O.)"},
                       {Element::Dialogue, "We wait."},
                       {Element::Character, "JOHN"},
                       {Element::Dialogue, "For what?"}});
        f.view->SetCaretPosition(ScriptPosition(f.Nth(static_cast<size_t>(run.caret_paragraph)), 0));
        const wxString before = DocumentXml(f.script());
        run.run(f);
        f.editor().EndTyping(false, false);
        ASSERT_TRUE(f.editor().Processor().CanUndo());
        if (*run.command != '\0') {
            EXPECT_EQ(f.editor().Processor().GetCurrentCommand()->GetName(), run.command);
        }
        const wxString after = DocumentXml(f.script());
        EXPECT_NE(after, before);
        ASSERT_TRUE(f.editor().Processor().Undo());
        EXPECT_EQ(DocumentXml(f.script()), before);
        EXPECT_FALSE(f.editor().Processor().CanUndo());
        ASSERT_TRUE(f.editor().Processor().Redo());
        // The reformat dialog moves the caret on after its command; Redo
        // leaves it where the command put it.
        EXPECT_EQ(WithoutCaret(DocumentXml(f.script())), WithoutCaret(after));
    }
}

}  // namespace
