// The themed pane art: its colours and caption button pictures are the
// ones the toolkit's own colour setter gives, made in one pass.
#include "chrome/dockart.h"
#include "foundation/theme.h"
#include "harness/scoped_pref.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cstring>
#include <vector>

namespace {

// The caption button pictures of a pane art, as pixels.
template <typename Art>
class DockArtPictures : public Art {
public:
    std::vector<wxImage> Pictures() const
    {
        std::vector<wxImage> images;
        for (const wxBitmapBundle* bundle :
             {&this->m_activeCloseBitmap, &this->m_inactiveCloseBitmap, &this->m_activePinBitmap,
              &this->m_inactivePinBitmap, &this->m_activeMaximizeBitmap,
              &this->m_inactiveMaximizeBitmap, &this->m_activeRestoreBitmap,
              &this->m_inactiveRestoreBitmap}) {
            images.push_back(bundle->GetBitmap(bundle->GetDefaultSize()).ConvertToImage());
        }
        return images;
    }
};

// The colours set one at a time through the toolkit's setter.
class ReferenceDockArt : public DockArtPictures<wxAuiDefaultDockArt> {
public:
    ReferenceDockArt()
    {
        const wxColour background = GetThemeBackgroundColour();
        for (int id : {wxAUI_DOCKART_BACKGROUND_COLOUR, wxAUI_DOCKART_SASH_COLOUR,
                       wxAUI_DOCKART_BORDER_COLOUR, wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR,
                       wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR})
            SetColour(id, background);
        SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR, GetThemeSecondaryBackgroundColour());
        SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR,
                  GetThemeSecondaryBackgroundColour());
        SetColour(wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR, GetThemeTextColour());
        SetColour(wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR, GetThemeTextColour());
    }
};

bool SamePixels(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize() || a.HasAlpha() != b.HasAlpha())
        return false;
    const size_t bytes = static_cast<size_t>(a.GetWidth()) * static_cast<size_t>(a.GetHeight());
    if (std::memcmp(a.GetData(), b.GetData(), bytes * 3) != 0)
        return false;
    return !a.HasAlpha() || std::memcmp(a.GetAlpha(), b.GetAlpha(), bytes) == 0;
}

TEST(VLDockArt, ThemeColoursAndPicturesMatchTheToolkitsSetter)
{
    const int ids[] = {wxAUI_DOCKART_BACKGROUND_COLOUR,
                       wxAUI_DOCKART_SASH_COLOUR,
                       wxAUI_DOCKART_BORDER_COLOUR,
                       wxAUI_DOCKART_INACTIVE_CAPTION_COLOUR,
                       wxAUI_DOCKART_INACTIVE_CAPTION_GRADIENT_COLOUR,
                       wxAUI_DOCKART_INACTIVE_CAPTION_TEXT_COLOUR,
                       wxAUI_DOCKART_ACTIVE_CAPTION_COLOUR,
                       wxAUI_DOCKART_ACTIVE_CAPTION_GRADIENT_COLOUR,
                       wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR,
                       wxAUI_DOCKART_GRIPPER_COLOUR};
    for (long theme : {kThemeDark, kThemeLight}) {
        ScopedPref setting("UI theme", theme);
        ReferenceDockArt reference;
        DockArtPictures<VLDockArtDefault> dark;
        DockArtPictures<VLDockArtLight> light;
        for (int id : ids) {
            EXPECT_EQ(dark.GetColour(id), reference.GetColour(id)) << theme << " colour " << id;
            EXPECT_EQ(light.GetColour(id), reference.GetColour(id)) << theme << " colour " << id;
        }
        EXPECT_EQ(dark.GetColour(wxAUI_DOCKART_ACTIVE_CAPTION_TEXT_COLOUR), GetThemeTextColour());
        const std::vector<wxImage> expected = reference.Pictures();
        const std::vector<wxImage> dark_pictures = dark.Pictures();
        const std::vector<wxImage> light_pictures = light.Pictures();
        ASSERT_EQ(dark_pictures.size(), expected.size());
        for (size_t n = 0; n < expected.size(); ++n) {
            EXPECT_TRUE(SamePixels(dark_pictures[n], expected[n])) << theme << " picture " << n;
            EXPECT_TRUE(SamePixels(light_pictures[n], expected[n])) << theme << " picture " << n;
        }
    }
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
