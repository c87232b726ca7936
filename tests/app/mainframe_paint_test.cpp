// What the real main window shows around its documents: the window behind
// a modal question keeps painting, and the navigator's page line follows
// the document left shown when a tab closes.
#include "app/mainframe.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "fixtures/screenplay_builder.h"
#include "frame_commands_fixture.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "navigation/navigatorstatus.h"
#include "view/scriptviewer.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <functional>

namespace {

// Answers message boxes after running a check while the question is up.
class AnswersWithCheck : public ScopedModalAnswers {
public:
    int AnswerMessageBox(const MessageBoxRequest& box) override
    {
        if (check)
            check();
        return ScopedModalAnswers::AnswerMessageBox(box);
    }
    std::function<void()> check;
};

class MainFramePaintTest : public FrameCommandsFixture {
protected:
    Document* OpenGenerated(const wxString& name, int pages)
    {
        const wxString path = folder + "/" + name;
        {
            Document maker(frame, "maker");
            FillScreenplay(*maker.GetScreenplay(), GeneratedParagraphs(pages));
            EXPECT_TRUE(maker.Save(path));
        }
        EXPECT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
        return frame->GetCurrentDocument();
    }

    ScriptViewer& ShownView()
    {
        ScriptViewer* view = frame->GetScriptViewer();
        EXPECT_NE(view, nullptr);
        view->GetScreenplay().paginator->Finish();
        frame->Raise();
        view->SetFocus();
        view->Refresh(false);
        view->Update();
        SettleEvents();
        return *view;
    }

    wxString PageLine() const { return frame->Panes().GetNavigatorPageLine()->GetLabelText(); }
};

// Another window passes over the main window while the save question is
// up: the view it uncovered paints again instead of staying black.
TEST_F(MainFramePaintTest, TheWindowBehindASaveQuestionKeepsPainting)
{
    OpenGenerated("one.orvane", 2);
    Document* second = OpenGenerated("two.orvane", 2);
    ScriptViewer& view = ShownView();
    second->SetModified(true);

    AnswersWithCheck answers;
    bool checked = false;
    answers.check = [&] {
        checked = true;
        EXPECT_FALSE(frame->IsFrozen());
        int paints = 0;
        const auto count = [&paints](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        };
        view.Bind(wxEVT_PAINT, count);
        auto* cover = new wxFrame(nullptr, wxID_ANY, "cover", view.ClientToScreen(wxPoint(0, 0)),
                                  view.GetClientSize(), wxBORDER_NONE | wxFRAME_NO_TASKBAR);
        cover->Show();
        SettleEvents();
        cover->Destroy();
        for (int i = 0; i < 3; ++i)
            SettleEvents();
        view.Unbind(wxEVT_PAINT, count);
        EXPECT_GT(paints, 0);
    };
    answers.AnswerNextMessage(wxID_CANCEL);
    Run(wxID_CLOSE);
    EXPECT_TRUE(checked);
    EXPECT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 2u);
    second->SetModified(false);
}

// Ctrl+W closes the shown tab: the page line then speaks of the document
// left shown, and is empty once no document is left.
TEST_F(MainFramePaintTest, ClosingATabShowsTheNextDocumentsPageOrClearsThePageLine)
{
    OpenGenerated("short.orvane", 1);
    OpenGenerated("long.orvane", 6);
    ScriptViewer& long_view = ShownView();
    const uint32_t total = long_view.GetScreenplay().pagecount;
    ASSERT_GT(total, 3u);
    long_view.SetScrollPosition(long_view.GetScrollX(), long_view.TotalPagesHeight(2) + 10);
    long_view.Refresh(false);
    long_view.Update();
    SettleEvents();
    ASSERT_TRUE(PageLine().StartsWith("Page 3 of")) << PageLine();

    wxUIActionSimulator sim;
    sim.Char('w', wxMOD_CONTROL);
    SettleEvents();
    ASSERT_EQ(frame->Panes().GetNotebook()->GetPageCount(), 1u);
    ScriptViewer& short_view = ShownView();
    EXPECT_EQ(PageLine(), PageStatusText(short_view));
    EXPECT_EQ(PageLine(), wxString::Format("Page 1 of %u", short_view.GetScreenplay().pagecount));

    sim.Char('w', wxMOD_CONTROL);
    SettleEvents();
    ASSERT_TRUE(frame->Panes().GetNotebook()->IsEmptyPageShown());
    EXPECT_EQ(PageLine(), wxString());
}

}  // namespace
