// The real main window on the test display with the program's pictures
// from the source tree, its toolbar built from the setting given before
// the window opens.
#pragma once

#include "app/mainframe.h"
#include "app/mainframepanes.h"
#include "chrome/toolbarpanel.h"
#include "foundation/folders.h"
#include "harness/main_frame_on_display.h"
#include "harness/scoped_pref.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <memory>
#include <vector>

// The tools' command identifiers in order; 0 for a separator.
inline std::vector<int> ToolIds(const wxAuiToolBar& toolbar)
{
    std::vector<int> ids;
    for (size_t n = 0; n < toolbar.GetToolCount(); ++n) {
        const wxAuiToolBarItem* tool = toolbar.FindToolByIndex(static_cast<int>(n));
        ids.push_back(tool->GetKind() == wxITEM_SEPARATOR ? 0 : tool->GetId());
    }
    return ids;
}

class ToolbarFixture : public ::testing::Test {
protected:
    void TearDown() override { Close(); }

    // Opens the window with the toolbar setting.
    void Open(const wxString& setting = wxString())
    {
        previous_data = SetProgramDataFolder(SourceTreePath("resources"));
        stored = std::make_unique<ScopedPref>("Application window/Toolbar", setting);
        frame = OpenMainFrameOnDisplay(previous_factory);
    }
    void Close()
    {
        if (frame == nullptr)
            return;
        CloseMainFrameOnDisplay(frame, previous_factory);
        stored.reset();
        SetProgramDataFolder(previous_data);
    }

    VLToolBarPanel& Panel() { return *frame->Panes().GetToolBarPanel(); }
    VLToolBar& Tools() { return *Panel().GetToolBar(); }
    wxAuiPaneInfo& Pane() { return frame->Panes().GetAuiManager().GetPane("toolbar_panel"); }

    MainFrame* frame = nullptr;
    DocumentViewFactory previous_factory;
    wxString previous_data;
    std::unique_ptr<ScopedPref> stored;
};
