// Typing a scene into the real view window through the toolkit's own key
// events (wxUIActionSimulator on the virtual display), checked against the
// model and taken back through the undo history.
#include "harness/wx_test_environment.h"
#include "typed_scene.h"
#include "view_fixture.h"

#include <wx/app.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {


TEST(ScriptViewerTypingWindow, TypingASceneThroughTheToolkitFillsTheModelAndUndoTakesItBack)
{
    ViewFixture f({{Element::SceneHeading, ""}}, kViewPage, wxSize(900, 700));
    ScriptViewer& v = *f.view;
    v.SetCaretPosition(ScriptPosition(f.Nth(0), 0));
    f.frame->Raise();
    v.SetFocus();
    SettleEvents(10, 5);
    ASSERT_EQ(wxWindow::FindFocus(), &v);

    wxUIActionSimulator sim;
    const auto type = [&sim](const char* text) {
        sim.Text(text);
        SettleEvents(10, 5);
    };
    const auto key = [&sim](int code) {
        sim.Char(code);
        SettleEvents(10, 5);
    };
    TypeTheScene(type, key);
    EXPECT_EQ(Contents(f.script()), TypedScene());
    ExpectUndoTakesTheSceneBack(f.script());
}

}  // namespace
