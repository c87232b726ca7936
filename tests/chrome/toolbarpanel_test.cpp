// The toolbar pane's orientation and sizes as it is docked, shares a dock
// and floats, on the real main window.
#include "chrome/toolbarart.h"
#include "chrome/dockart.h"
#include "toolbar_fixture.h"

#include <wx/aui/floatpane.h>

namespace {

using ToolbarPaneTest = ToolbarFixture;

TEST_F(ToolbarPaneTest, DockedAloneAtASideTheToolbarTurnsVertical)
{
    Open();
    VLAuiManager& aui = frame->Panes().GetAuiManager();
    // The notebooks go to the other side, the toolbar alone to the left.
    aui.GetPane("format_notebook").Right().Row(0);
    aui.GetPane("navigator_notebook").Right().Row(0);
    Pane().Left().Layer(0).Row(0);
    Panel().OnDockResult(Pane());
    aui.Update();
    EXPECT_EQ(Panel().GetOrientation(), wxVERTICAL);
    EXPECT_TRUE(Pane().HasGripperTop());
    EXPECT_EQ(Pane().best_size, Panel().GetToolbarSize(wxVERTICAL));
    EXPECT_GT(Pane().best_size.y, Pane().best_size.x);

    // At the top, or beside a notebook at a side, it is horizontal again.
    Pane().Top();
    Panel().OnDockResult(Pane());
    EXPECT_EQ(Panel().GetOrientation(), wxHORIZONTAL);
    EXPECT_FALSE(Pane().HasGripperTop());
    Pane().Right().Row(0);
    Panel().OnDockResult(Pane());
    EXPECT_EQ(Panel().GetOrientation(), wxHORIZONTAL);
}

TEST_F(ToolbarPaneTest, SharingADockTheToolbarIsNoWiderThanTheNotebook)
{
    Open();
    frame->SetClientSize(900, 600);
    VLAuiManager& aui = frame->Panes().GetAuiManager();
    aui.Update();
    SettleEvents();
    wxAuiPaneInfo& format = aui.GetPane("format_notebook");
    ASSERT_GT(format.rect.width, 0);
    const wxSize size = Panel().GetPaneSize(Pane(), wxHORIZONTAL);
    EXPECT_LE(size.x, format.rect.width);
    EXPECT_LE(size.x, Panel().GetClientSize().x);
    EXPECT_LT(size.x, Tools().GetUnwrappedSize().x);

    // The drag hint of a toolbar alone spans the client width.
    wxAuiPaneInfo hint = Pane();
    hint.name = "__HINT__";
    hint.Top().Row(5);
    EXPECT_EQ(Panel().GetPaneSize(hint, wxHORIZONTAL).x, frame->GetClientSize().x);
}

TEST_F(ToolbarPaneTest, DockProportionFollowsTheNotebooksItShares)
{
    Open();
    VLAuiManager& aui = frame->Panes().GetAuiManager();
    aui.GetPane("format_notebook").dock_proportion = 100000;
    aui.GetPane("navigator_notebook").dock_proportion = 100000;
    Panel().UpdateDockProportion();
    const int height = Panel().lastToolSize.y;
    const int available = frame->GetClientSize().y - height;
    EXPECT_EQ(Pane().dock_proportion, static_cast<int>(200000LL * height / available));
    Pane().Top().Row(3);
    Panel().UpdateDockProportion();
    EXPECT_EQ(Pane().dock_proportion, 1);
}

TEST_F(ToolbarPaneTest, FloatingTheToolbarIsOneRowInAFrameWithoutCaption)
{
    Open();
    frame->Raise();
    VLAuiManager& aui = frame->Panes().GetAuiManager();
    Pane().Left().Row(4);
    Panel().OnDockResult(Pane());
    aui.Update();
    ASSERT_EQ(Panel().GetOrientation(), wxVERTICAL);
    Pane().Float().FloatingPosition(frame->GetPosition() + wxPoint(40, 40));
    aui.Update();
    SettleEvents(20);
    auto* floating = dynamic_cast<wxAuiFloatingFrame*>(Panel().GetParent());
    ASSERT_NE(floating, nullptr);
    EXPECT_EQ(Panel().GetOrientation(), wxHORIZONTAL);
    EXPECT_FALSE(floating->HasFlag(wxCAPTION));
    EXPECT_NE(dynamic_cast<VLDockArt*>(floating->GetAuiManager().GetArtProvider()), nullptr);
    EXPECT_LE(floating->GetClientSize().x, frame->GetSize().x);
    EXPECT_GE(floating->GetPosition().x, 0);
    // Docked again, it lays out as before.
    Pane().Dock().Right().Row(1);
    aui.Update();
    SettleEvents();
    EXPECT_EQ(Panel().GetParent(), frame);
}

TEST_F(ToolbarPaneTest, SizesOfAPanelNotLaidOutYetLeaveTheToolbarAlone)
{
    Open();
    SettleEvents();
    const wxSize before = Tools().GetSize();
    ASSERT_GT(before.y, 1);
    // GTK hands out such sizes while the frame is realised; fitting the
    // toolbar to them once left it without height for good.
    for (const wxSize size : {wxSize(0, 34), wxSize(0, 0), wxSize(1, 1)}) {
        Panel().SetSize(size);
        wxSizeEvent event(size, Panel().GetId());
        event.SetEventObject(&Panel());
        Panel().GetEventHandler()->ProcessEvent(event);
    }
    EXPECT_EQ(Tools().GetSize(), before);
    frame->Panes().GetAuiManager().Update();
    SettleEvents();
    EXPECT_EQ(Tools().GetSize().y, before.y);
}

TEST(ToolbarArt, OverflowButtonIsNarrowerAtOrdinaryScale)
{
    wxAuiGenericToolBarArt plain;
    VLToolBarArtProvider art;
    EXPECT_EQ(art.GetElementSize(wxAUI_TBART_OVERFLOW_SIZE),
              static_cast<int>(plain.GetElementSize(wxAUI_TBART_OVERFLOW_SIZE) * 0.75));
    std::unique_ptr<wxAuiToolBarArt> copy(art.Clone());
    EXPECT_NE(dynamic_cast<VLToolBarArtProvider*>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetElementSize(wxAUI_TBART_OVERFLOW_SIZE),
              art.GetElementSize(wxAUI_TBART_OVERFLOW_SIZE));
}

}  // namespace
