// The toolbar pane's buttons as the toolbar setting names them.
#include "chrome/toolbarpanel.h"
#include "harness/fake_main_window.h"
#include "harness/scoped_pref.h"

#include <gtest/gtest.h>
#include <wx/toolbar.h>

#include <vector>

namespace {

// The tools' command identifiers in order; 0 for a separator.
std::vector<int> ToolIds(const wxToolBar& toolbar)
{
    std::vector<int> ids;
    for (size_t n = 0; n < toolbar.GetToolsCount(); ++n) {
        const wxToolBarToolBase* tool = toolbar.GetToolByPos(static_cast<int>(n));
        ids.push_back(tool->IsSeparator() ? 0 : tool->GetId());
    }
    return ids;
}

TEST(VLToolBarPanel, ButtonsFollowTheSettingByIconFileName)
{
    FakeMainWindow main;
    const struct {
        const char* setting;
        std::vector<int> ids;
    } cases[] = {
        {"", {wxID_NEW, wxID_OPEN, wxID_SAVE, 0, wxID_UNDO, wxID_REDO}},
        {"disk.png//page.png", {wxID_SAVE, 0, wxID_NEW}},
        {"nothing.png/printer.png", {wxID_PRINT}},
        {"nothing.png", {}},
    };
    for (const auto& c : cases) {
        ScopedPref toolbar("Application window/Toolbar", c.setting);
        auto* panel = new VLToolBarPanel(main.frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0,
                                         "toolbar_panel");
        EXPECT_EQ(ToolIds(*panel->GetToolBar()), c.ids) << c.setting;
        panel->Destroy();
    }
    EXPECT_EQ(VLToolBarPanel::CommandIcons().at(wxID_SAVE), "disk.png");
}

}  // namespace
