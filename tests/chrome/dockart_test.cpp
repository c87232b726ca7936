// The themed pane art: sashes and inactive captions shaded from the theme's
// background by scheme, no caption buttons, and which panes share a dock.
#include "chrome/dockart.h"
#include "foundation/colours.h"
#include "foundation/theme.h"
#include "harness/scoped_pref.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/settings.h>

#include <utility>

namespace {

TEST(VLDockArt, SchemesShadeSashesAndCaptionsFromTheThemeAndDrawNoPaneButtons)
{
    for (long theme : {kThemeDark, kThemeLight}) {
        ScopedPref setting("UI theme", theme);
        const wxColour background = GetThemeBackgroundColour();
        const wxColour text = ScaleColourBrightness(GetThemeDockBackgroundColour(), 75);
        VLDockArtDefault dark;
        VLDockArtLight light;
        for (const auto& [art, shade] : {std::pair<VLDockArt*, double>{&dark, 110}, {&light, 90}}) {
            SCOPED_TRACE(shade);
            EXPECT_EQ(art->GetColour(wxAUI_DOCKART_BACKGROUND_COLOUR), background);
            EXPECT_EQ(art->GetColour(wxAUI_DOCKART_BORDER_COLOUR), background);
            EXPECT_EQ(art->GetColour(wxAUI_DOCKART_GRIPPER_COLOUR), background);
            EXPECT_EQ(art->GetColour(wxAUI_DOCKART_SASH_COLOUR), ScaleColourBrightness(background, shade));
            EXPECT_EQ(art->GetColour(wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR), ScaleColourBrightness(background, shade));
            EXPECT_EQ(art->GetColour(wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR),
                      ScaleColourBrightness(background, shade));
            EXPECT_EQ(art->GetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR), text);
            // The active caption keeps the system's colours.
            EXPECT_EQ(art->GetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR),
                      wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT));
        }
    }

    // A pane asking for every caption button gets none drawn.
    wxBitmap bitmap(40, 40, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    VLDockArtDefault art;
    wxAuiPaneInfo pane;
    pane.CloseButton().MaximizeButton().PinButton();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "art");
    for (int button : {wxAUI_BUTTON_CLOSE, wxAUI_BUTTON_MAXIMIZE_RESTORE, wxAUI_BUTTON_PIN})
        art.DrawPaneButton(dc, frame, button, wxAUI_BUTTON_STATE_HOVER, wxRect(0, 0, 40, 40), pane);
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y), 3 * 255) << x << "," << y;
    }
    frame->Destroy();
}

TEST(VLAuiManagerDocks, PanesShareADockOnlyOnTheSameSideLayerAndRow)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Docks", wxPoint(0, 0), wxSize(600, 400));
    VLAuiManager manager(frame);
    manager.AddPane(new wxWindow(frame, wxID_ANY), wxAuiPaneInfo().Name("centre").CentrePane());
    manager.AddPane(new wxWindow(frame, wxID_ANY), wxAuiPaneInfo().Name("a").Right().Row(0));
    manager.AddPane(new wxWindow(frame, wxID_ANY), wxAuiPaneInfo().Name("b").Right().Row(0));
    manager.AddPane(new wxWindow(frame, wxID_ANY), wxAuiPaneInfo().Name("c").Right().Row(1));
    manager.AddPane(new wxWindow(frame, wxID_ANY), wxAuiPaneInfo().Name("d").Left().Row(0));
    EXPECT_TRUE(manager.PanesInSameDock("a", "b"));
    EXPECT_FALSE(manager.PanesInSameDock("a", "c")) << "another row";
    EXPECT_FALSE(manager.PanesInSameDock("a", "d")) << "another side";
    EXPECT_FALSE(manager.PanesInSameDock("a", "nowhere"));
    manager.UnInit();
    frame->Destroy();
}

TEST(VLAuiManagerLayout, ALayoutIsCurrentUntilThePanesOrTheFrameSizeChange)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Layout", wxPoint(0, 0), wxSize(600, 400));
    auto* centre = new wxWindow(frame, wxID_ANY);
    auto* side = new wxWindow(frame, wxID_ANY);
    VLAuiManager manager(frame);
    manager.AddPane(centre, wxAuiPaneInfo().Name("centre").CentrePane());
    manager.AddPane(side, wxAuiPaneInfo().Name("side").Right().BestSize(120, 200));
    EXPECT_FALSE(manager.IsLayoutCurrent()) << "never laid out";
    manager.Update();
    EXPECT_TRUE(manager.IsLayoutCurrent());

    manager.GetPane("side").Hide();
    EXPECT_FALSE(manager.IsLayoutCurrent()) << "a pane was hidden";
    manager.Update();
    EXPECT_TRUE(manager.IsLayoutCurrent());

    frame->SetClientSize(500, 300);
    EXPECT_FALSE(manager.IsLayoutCurrent()) << "the frame was resized";
    manager.Update();
    EXPECT_TRUE(manager.IsLayoutCurrent());

    manager.UnInit();
    frame->Destroy();
}

}  // namespace
