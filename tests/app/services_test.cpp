// Every service the parts of the program reach each other through has an
// implementation once the program's start-up registrations are done and
// its main window is built: a service left without one would make a
// feature do nothing without a word. Test-only hooks (ModalTestHook) are
// not services of the program and are not listed.
#include "app/appservices.h"
#include "app/mainframe.h"
#include "app/mainwindowservices.h"
#include "app/nullpanes.h"
#include "documents/documentnotebook.h"
#include "documents/documentview.h"
#include "foundation/applog.h"
#include "foundation/dialoghost.h"
#include "foundation/globalhook.h"
#include "foundation/messagebox.h"
#include "foundation/testhook.h"
#include "harness/main_frame_on_display.h"
#include "harness/wx_test_environment.h"
#include "model/collaborationservices.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"
#include "view/productiondialogs.h"
#include "view/scriptviewer.h"
#include "view/viewdialogs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_view_dialogs = GlobalHook<ViewDialogs>::Get();
        m_production_dialogs = GlobalHook<ProductionDialogs>::Get();
        frame = OpenMainFrameOnDisplay(m_factory);
        // The start-up registrations, in the program's order they come
        // before the main window; none depends on it.
        RegisterApplicationServices();
    }
    void TearDown() override
    {
        CloseMainFrameOnDisplay(frame, m_factory);
        GlobalHook<ViewDialogs>::Set(m_view_dialogs);
        GlobalHook<ProductionDialogs>::Set(m_production_dialogs);
    }

    MainFrame* frame = nullptr;

private:
    DocumentViewFactory m_factory;
    ViewDialogs* m_view_dialogs = nullptr;
    ProductionDialogs* m_production_dialogs = nullptr;
};

struct Service {
    const char* name;
    std::function<bool(MainFrame&)> implemented;
};

}  // namespace

TEST_F(ServicesTest, EveryServiceHasAnImplementationOnceTheMainWindowIsBuilt)
{
    frame->Panes().GetNotebook()->NewUntitled();
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    const Service services[] = {
        // Global hooks.
        {"DialogHost", [](MainFrame&) { return GetDialogHost() != nullptr; }},
        {"MainWindowServices", [](MainFrame&) { return GetMainWindow() != nullptr; }},
        {"DocumentShell", [](MainFrame&) { return GlobalHook<DocumentShell>::Get() != nullptr; }},
        {"ViewDialogs", [](MainFrame&) { return GlobalHook<ViewDialogs>::Get() != nullptr; }},
        {"ProductionDialogs", [](MainFrame&) { return GlobalHook<ProductionDialogs>::Get() != nullptr; }},
        {"DocumentViewFactory", [](MainFrame&) { return static_cast<bool>(GetDocumentViewFactory()); }},
        // What the main window hands to its notebook and views.
        {"DocumentHost", [](MainFrame& f) { return f.Panes().GetNotebook()->GetDocumentHost() != nullptr; }},
        {"ViewHost", [view](MainFrame&) { return view->GetHost() != nullptr; }},
        // The navigator and the format panel are held by reference: the
        // main window always has one (a null stand-in until they are built).
        // What the model and the commands ask of the view and the session.
        {"ViewerServices", [view](MainFrame&) { return view->GetScreenplay().viewer != nullptr; }},
        {"CollaborationServices", [view](MainFrame&) { return !view->GetScreenplay().Session().IsConnected(); }},
    };
    for (const Service& service : services)
        EXPECT_TRUE(service.implemented(*frame)) << service.name << " has no implementation";

    // The hosts are the main window itself.
    EXPECT_EQ(GetDialogHost(), static_cast<DialogHost*>(frame));
    EXPECT_EQ(view->GetHost(), static_cast<ViewHost*>(frame));
}

// Answers every message box with OK, noting whether the current view's
// caret showed while the box was up.
class CaretWatchingAnswers : public ModalTestHook {
public:
    explicit CaretWatchingAnswers(ScriptViewer& view)
        : m_view(view), m_previous(GlobalHook<ModalTestHook>::Set(this))
    {
    }
    ~CaretWatchingAnswers() override { GlobalHook<ModalTestHook>::Set(m_previous); }
    int AnswerMessageBox(const MessageBoxRequest&) override
    {
        caret_shown_during.push_back(m_view.IsCaretVisible());
        return wxID_OK;
    }
    int RunModal(wxDialog&) override { return wxID_CANCEL; }

    std::vector<bool> caret_shown_during;

private:
    ScriptViewer& m_view;
    ModalTestHook* m_previous;
};

TEST_F(ServicesTest, AMessageBoxHidesTheCurrentViewsCaretWhileItIsUp)
{
    frame->Panes().GetNotebook()->NewUntitled();
    ScriptViewer* view = frame->GetScriptViewer();
    ASSERT_NE(view, nullptr);
    view->ShowCaret(true);
    ASSERT_TRUE(view->IsCaretVisible());
    CaretWatchingAnswers answers(*view);
    ShowMessageBox("Saved.", "Orvane", wxOK);
    EXPECT_EQ(answers.caret_shown_during, std::vector<bool>{false});
    EXPECT_TRUE(view->IsCaretVisible()) << "shown again once the box is gone";
}

// The panes not built yet say so in the log once, at their first use.
TEST(NullPanes, EachWritesOneLineAtItsFirstUse)
{
    ScopedEnv data_home("XDG_DATA_HOME", MakeTestFolder());
    ApplicationLog log;
    gApplicationLog = &log;
    NullNavigator navigator;
    NullFormatPanel format_panel;
    EXPECT_FALSE(navigator.WasUsed());
    navigator.SetCurrentRow(-1);
    navigator.Repopulate();
    EXPECT_EQ(navigator.GetCurrentParagraph(), nullptr);
    format_panel.ShowCurrentStyle();
    format_panel.ShowCurrentStyle();
    gApplicationLog = nullptr;
    EXPECT_TRUE(navigator.WasUsed());
    EXPECT_TRUE(format_panel.WasUsed());

    std::ifstream file(log.GetPath().ToStdString());
    std::stringstream text;
    text << file.rdbuf();
    const std::string lines = text.str();
    auto count = [&lines](const std::string& what) {
        size_t n = 0;
        for (size_t at = lines.find(what); at != std::string::npos; at = lines.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("scene navigator is not built yet"), 1u);
    EXPECT_EQ(count("format panel is not built yet"), 1u);
}
