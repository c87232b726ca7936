// The notices of the document notebook's views: leaving a tab clears its
// notices, and in full screen (no tabs to see) a notice names the document
// whose tab became current.
#include "view/animationmanager.h"
#include "notebook_fixture.h"
#include "view/scriptviewer.h"

#include <wx/toplevel.h>

namespace {

wxString NoticeText(const AnimatedWindow* window)
{
    return static_cast<const AnimatedMessageBase*>(window)->GetText();
}

TEST_F(NotebookTest, LeavingATabClearsItsNoticesAndFullScreenNamesTheNewTab)
{
    AddDocument("First", {{Element::Action, "One."}});
    AddDocument("Second", {{Element::Action, "Two."}});
    ASSERT_EQ(notebook->GetSelection(), 1);
    ScriptViewer* second = notebook->GetCurrentScriptViewer();
    ASSERT_NE(second, nullptr);
    second->GetAnimations().ShowMessage("Saved.");
    ASSERT_EQ(second->GetAnimations().GetWindows().size(), 1u);

    notebook->SetSelection(0);
    EXPECT_TRUE(second->GetAnimations().GetWindows().empty());
    EXPECT_FALSE(second->GetAnimations().IsRunning());
    ScriptViewer* first = notebook->GetCurrentScriptViewer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->FindAnimations(), nullptr) << "no notice outside full screen";

    auto* frame = wxDynamicCast(main.frame, wxTopLevelWindow);
    ASSERT_NE(frame, nullptr);
    frame->ShowFullScreen(true);
    notebook->SetSelection(1);
    const std::vector<AnimatedWindow*>& notices = second->GetAnimations().GetWindows();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(NoticeText(notices[0]), notebook->GetPageText(1));
    frame->ShowFullScreen(false);
}

}  // namespace
