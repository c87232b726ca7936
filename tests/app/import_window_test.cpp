// An imported script in the real main window: what the writer types after
// it, driven through the input simulator.
#include "frame_commands_fixture.h"

#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "view/scriptviewer.h"

#include <wx/app.h>
#include <wx/file.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

class ImportWindowTest : public FrameCommandsFixture {};

// The imported script ends with its own last element, so a scene heading
// typed after it at the end of the script is recognised as one.
TEST_F(ImportWindowTest, AHeadingTypedAfterAnImportedScriptIsASceneHeading)
{
    const wxString path = folder + "/Heist.fountain";
    ASSERT_TRUE(wxFile(path, wxFile::write)
                    .Write(wxString("Title: Heist\nAuthor: Jo Doe\n\nINT. VAULT - NIGHT\n\nThe lock clicks.\n")));
    ScopedModalAnswers answers;
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    frame->Raise();
    view->SetFocus();
    SettleEvents();
    wxUIActionSimulator sim;
    sim.Char(WXK_END, wxMOD_CONTROL);
    sim.Char(WXK_RETURN);
    sim.Text("INT. HOUSE - DAY");
    SettleEvents();
    const Screenplay& script = *frame->GetScreenplay();
    std::vector<const Paragraph*> paragraphs;
    for (const Paragraph* p = script.root; p != nullptr; p = p->GetNext())
        paragraphs.push_back(p);
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(paragraphs[1]->GetText(), "The lock clicks.");
    EXPECT_EQ(paragraphs[2]->GetText(), "INT. HOUSE - DAY");
    EXPECT_TRUE(paragraphs[2]->style->IsBuiltinType(kSceneHeading));
    EXPECT_EQ(script.GetTitlePageField("Title"), "Heist");
}

}  // namespace
