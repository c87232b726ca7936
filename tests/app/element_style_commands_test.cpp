// The element style commands of the Format menu on the real main window:
// each reaches the current view's dialog, and none acts without a document.
#include "app/commandids.h"
#include "app/mainframe.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "fixtures/screenplay_builder.h"
#include "foundation/globalhook.h"
#include "harness/main_frame_on_display.h"
#include "harness/modal_answers.h"
#include "harness/wx_test_environment.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "view/scriptviewer.h"
#include "view/viewdialogs.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>

#include <string>
#include <vector>

namespace {

// Records which dialog the view asked for; the create form is accepted.
class ElementStyleDialogs : public CancelledViewDialogs {
public:
    bool ModifyStyle(wxWindow*, ScriptEditor&, int32_t index, ScriptStyle* prepared) override
    {
        asked.push_back(prepared != nullptr ? "create " + std::to_string(index) : "modify");
        return prepared != nullptr;
    }
    void Reformat(wxWindow*, ScriptEditor&, Paragraph* start) override
    {
        asked.push_back(start != nullptr ? "reformat" : "reformat without start");
    }
    std::vector<std::string> asked;
};

class ElementStyleCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_dialogs = GlobalHook<ViewDialogs>::Set(&dialogs);
        frame = OpenMainFrameOnDisplay(previous_factory);
    }
    void TearDown() override
    {
        GlobalHook<ViewDialogs>::Set(previous_dialogs);
        CloseMainFrameOnDisplay(frame, previous_factory);
    }
    void Send(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        frame->ProcessWindowEvent(command);
    }

    DocumentViewFactory previous_factory;
    ViewDialogs* previous_dialogs = nullptr;
    ElementStyleDialogs dialogs;
    MainFrame* frame = nullptr;
};

TEST_F(ElementStyleCommandsTest, EachCommandReachesTheViewsDialogAndNoneActsWithoutADocument)
{
    for (const int id : {ID_QUICK_REFORMAT, ID_MODIFY_ELEMENT, ID_CREATE_ELEMENT, ID_DELETE_ELEMENT})
        Send(id);
    EXPECT_TRUE(dialogs.asked.empty());

    frame->Panes().GetNotebook()->NewUntitled();
    ASSERT_NE(frame->GetScriptViewer(), nullptr);
    Screenplay& script = frame->GetScriptViewer()->GetScreenplay();
    FillScreenplay(script, {{Element::Action, "Rain."}});
    const size_t styles = script.styles.size();

    Send(ID_QUICK_REFORMAT);
    Send(ID_MODIFY_ELEMENT);
    Send(ID_CREATE_ELEMENT);
    EXPECT_EQ(dialogs.asked,
              (std::vector<std::string>{"reformat", "modify", "create " + std::to_string(styles)}));
    ASSERT_EQ(script.styles.size(), styles + 1);
    EXPECT_EQ(script.styles.back()->name, "New Element");

    // Delete Element offers the writer's own elements and deletes the one
    // chosen.
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([&](wxDialog& dialog) {
        auto* chooser = dynamic_cast<wxSingleChoiceDialog*>(&dialog);
        if (chooser == nullptr)
            return static_cast<int>(wxID_CANCEL);
        chooser->SetSelection(0);
        return static_cast<int>(wxID_OK);
    });
    Send(ID_DELETE_ELEMENT);
    EXPECT_EQ(script.styles.size(), styles);
}

}  // namespace
