// RTF and Scrivener files through the real main window: the File menu's
// import and export commands, Save As with the ".rtf" extension, and
// opening a file or a project folder by its extension.
#include "app/commandids.h"
#include "app/filecommands.h"
#include "app/frame_commands_fixture.h"
#include "harness/modal_answers.h"
#include "interchange_helpers.h"
#include "view/scriptviewer.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

// Answers the next file dialog with the path.
void AnswerFile(ScopedModalAnswers& answers, const wxString& path)
{
    answers.AnswerNextDialog([path](wxDialog& dialog) {
        auto& files = dynamic_cast<wxFileDialog&>(dialog);
        files.Show();
        TakeChooserPath(files, path);
        files.Hide();
        return static_cast<int>(wxID_OK);
    });
}

class RTFWindowTest : public FrameCommandsFixture {
protected:
    // Scene headings are not numbered, so that an export asks nothing.
    void Unnumber()
    {
        for (ScriptStyle* style : frame->GetScreenplay()->styles)
            style->numbering = false;
    }
};

TEST_F(RTFWindowTest, ImportTypeAndExportThroughTheFileMenu)
{
    const wxString path = WriteTestFile("Letter.rtf", "{\\rtf1\\ansi\\pard INT. OFFICE - DAY\\par\n"
                                                      "\\pard She {\\b signs}.}");
    ScopedModalAnswers answers;
    AnswerFile(answers, path);
    ASSERT_TRUE(Run(ID_IMPORT_RTF));
    ASSERT_NE(frame->GetCurrentDocument(), nullptr);
    EXPECT_EQ(frame->GetCurrentDocument()->GetName(), "Letter");
    EXPECT_EQ(DescribeScript(*frame->GetScreenplay()),
              (std::vector<ElementText>{{kSceneHeading, "INT. OFFICE - DAY"}, {kAction, "She signs."}}));

    // The writer goes on typing after the imported script.
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    frame->Raise();
    view->SetFocus();
    SettleEvents();
    wxUIActionSimulator sim;
    sim.Char(WXK_END, wxMOD_CONTROL);
    sim.Text(" Done");
    SettleEvents();
    EXPECT_EQ(frame->GetScreenplay()->root->GetNext()->GetText(), "She signs. Done");

    Unnumber();
    const wxString exported = MakeTestFolder() + "/Letter.rtf";
    AnswerFile(answers, exported);
    ASSERT_TRUE(Run(ID_EXPORT_RTF));
    const wxString scrivener = MakeTestFolder() + "/Split.rtf";
    AnswerFile(answers, scrivener);
    ASSERT_TRUE(Run(ID_EXPORT_SCRIVENER));
    EXPECT_TRUE(answers.Messages().empty());
    const std::string rtf = ReadFileBytes(exported);
    EXPECT_NE(rtf.find(" She \\b signs\\b0 . Done\\par"), std::string::npos) << rtf;
    EXPECT_EQ(rtf.find("\\qc #\\par"), std::string::npos);
    EXPECT_NE(ReadFileBytes(scrivener).find(" She \\b signs"), std::string::npos);
}

TEST_F(RTFWindowTest, SaveAsRtfExportsAndProjectsOpenByExtension)
{
    ScopedModalAnswers answers;
    OpenNative("Pilot.orvane", {{Element::Action, "The door opens."}});
    Unnumber();
    Document* document = frame->GetCurrentDocument();
    ASSERT_NE(document, nullptr);
    const wxString target = MakeTestFolder() + "/Pilot.rtf";
    answers.AnswerNextMessage(wxID_OK);
    ASSERT_TRUE(document->SaveToChosenPath(target, false, false));
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_NE(answers.Messages()[0].message.Find("Rich Text Format (.rtf)"), wxNOT_FOUND);
    EXPECT_NE(ReadFileBytes(target).find("The door opens.\\par"), std::string::npos);

    // A project folder and a single file open through the readers of their
    // extensions.
    const wxString project = MakeTestFolder() + "/Novel.scriv";
    wxFileName::Mkdir(project + "/Files/Data/U1", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile(project + "/Novel.scrivx", "wb")
        .Write(wxString("<ScrivenerProject Version=\"2.0\"><Binder><BinderItem UUID=\"U1\" Type=\"Text\">"
                        "<Title>One</Title></BinderItem></Binder></ScrivenerProject>"));
    wxFFile(project + "/Files/Data/U1/content.rtf", "wb").Write(wxString("{\\rtf1\\pard EXT. PIER\\par}"));
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(project));
    EXPECT_EQ(frame->GetCurrentDocument()->GetName(), "Novel");
    EXPECT_EQ(frame->GetScreenplay()->root->GetText(), "EXT. PIER");
    // The export holds the title page first, then the script.
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(target));
    EXPECT_EQ(frame->GetCurrentDocument()->GetName(), "Pilot");
    const auto script = DescribeScript(*frame->GetScreenplay());
    ASSERT_GE(script.size(), 2u);
    EXPECT_EQ(script[script.size() - 2], ElementText(kAction, "The door opens."));
    EXPECT_EQ(answers.Messages().size(), 1u);
}

// Cancelling the choice of items is no failure to report.
TEST_F(RTFWindowTest, CancellingTheChoiceOfItemsSaysNothing)
{
    const wxString project = MakeTestFolder() + "/Two.scriv";
    wxFileName::Mkdir(project, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFFile(project + "/Two.scrivx", "wb")
        .Write(wxString("<ScrivenerProject><Binder><BinderItem ID=\"1\" Type=\"Text\"><Title>One</Title>"
                        "</BinderItem><BinderItem ID=\"2\" Type=\"Text\"><Title>Two</Title></BinderItem>"
                        "</Binder></ScrivenerProject>"));
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([](wxDialog&) { return static_cast<int>(wxID_CANCEL); });
    EXPECT_FALSE(frame->Panes().GetNotebook()->OpenDocument(project + "/Two.scrivx"));
    EXPECT_TRUE(answers.Messages().empty());
    EXPECT_EQ(frame->GetCurrentDocument(), nullptr);
}

}  // namespace
