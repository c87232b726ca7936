// The program's tab art on the real document notebook: tabs with a close
// button are narrower than the library makes them, the active tab is
// filled lighter than the others, and a document shared with other
// writers has its tab tinted halfway to dark red.
#include "app/frame_commands_fixture.h"
#include "chrome/tabart.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/theme.h"
#include "model/collaborationservices.h"
#include "view/scriptviewer.h"

#include <wx/aui/auibook.h>
#include <wx/dcmemory.h>

namespace {

class SharedSession : public NoSession {
public:
    bool IsConnected() const override { return true; }
};

using TabArtTest = ResourceFrameCommandsFixture;

TEST_F(TabArtTest, TabsAreNarrowerWithTheirCloseButtonAndTheActiveOneIsLighter)
{
    OpenNative("one.orvane", {{Element::SceneHeading, "INT. ONE - DAY"}});
    VLTabArtDefault art;
    wxAuiGenericTabArt library;
    wxBitmap bitmap(400, 40);
    wxMemoryDC dc(bitmap);
    dc.SetFont(frame->GetFont());
    art.SetNormalFont(dc.GetFont());
    library.SetNormalFont(dc.GetFont());
    int ours_extent = 0;
    int library_extent = 0;
    const wxSize ours = art.GetTabSize(dc, frame, "Script", wxBitmapBundle(), false, wxAUI_BUTTON_STATE_NORMAL,
                                       &ours_extent);
    const wxSize theirs = library.GetTabSize(dc, frame, "Script", wxBitmapBundle(), false,
                                             wxAUI_BUTTON_STATE_NORMAL, &library_extent);
    const int narrower = static_cast<int>(4 * GetDisplayScaleFactor());
    EXPECT_EQ(ours.x, theirs.x - narrower);
    EXPECT_EQ(ours_extent, library_extent - narrower);
    EXPECT_EQ(art.GetTabSize(dc, frame, "Script", wxBitmapBundle(), false, wxAUI_BUTTON_STATE_HIDDEN, nullptr).x,
              library.GetTabSize(dc, frame, "Script", wxBitmapBundle(), false, wxAUI_BUTTON_STATE_HIDDEN,
                                 &library_extent).x);

    // The fill of an active tab and of another one, inside their outline.
    art.SetSizingInfo(wxSize(400, 40), 2, frame);
    wxAuiNotebookPage page;
    page.caption = "Script";
    page.window = frame->GetScriptViewer();
    const wxColour base = GetThemeBackgroundColour();
    for (const bool active : {true, false}) {
        page.active = active;
        wxRect tab;
        wxRect button;
        int extent = 0;
        art.DrawTab(dc, frame, page, wxRect(0, 0, 200, 36), wxAUI_BUTTON_STATE_HIDDEN, &tab, &button, &extent);
        wxColour pixel;
        ASSERT_TRUE(dc.GetPixel(tab.x + 3, tab.y + tab.height / 2 + 4, &pixel));
        const wxColour expected = ScaleColourBrightness(base, active ? 125 : 105);
        EXPECT_NEAR(pixel.Red(), expected.Red(), 1) << active;
        EXPECT_NEAR(pixel.Green(), expected.Green(), 1) << active;
        EXPECT_NEAR(pixel.Blue(), expected.Blue(), 1) << active;
    }
    dc.SelectObject(wxNullBitmap);
}

TEST_F(TabArtTest, ASharedDocumentsTabIsTintedTowardsDarkRed)
{
    OpenNative("shared.orvane", {{Element::SceneHeading, "INT. SHARED - DAY"}});
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    VLTabArtLight art;
    wxAuiNotebookPage page;
    page.window = view;
    const wxColour base = GetThemeBackgroundColour();
    EXPECT_EQ(art.TabColour(page), base);
    SharedSession session;
    view->SetCollaboration(&session);
    EXPECT_EQ(art.TabColour(page), BlendColours(base, wxColour(128, 0, 0), 0.5));
    view->SetCollaboration(nullptr);
    page.window = frame;  // not a script view
    EXPECT_EQ(art.TabColour(page), base);
}

}  // namespace
