// The keyboard on the real main window with a document open: where the
// focus goes when a document opens or its tab is chosen, the zoom keys
// keeping the caret in view, and every shortcut key of the menu bar
// reaching its command while the script view has the focus.
#include "app/commandids.h"
#include "app/mainframe.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "foundation/modaldialog.h"
#include "fixtures/screenplay_builder.h"
#include "frame_commands_fixture.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

void SettleKeys(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        wxMilliSleep(10);
        wxTheApp->Yield(true);
    }
}

Paragraph* NthParagraph(Screenplay& screenplay, size_t n)
{
    Paragraph* p = screenplay.root;
    for (size_t i = 0; i < n && p != nullptr; ++i)
        p = p->GetNext();
    return p;
}

class KeyboardWindowTest : public FrameCommandsFixture {
protected:
    void SetUp() override
    {
        saved_zoom = GetPrefs().GetDouble("Zoom");
        GetPrefs().SetDouble("Zoom", 1.0);
        FrameCommandsFixture::SetUp();
    }
    void TearDown() override
    {
        FrameCommandsFixture::TearDown();
        GetPrefs().SetDouble("Zoom", saved_zoom);
    }

    // Saves a generated script of the pages with the caret kept at the
    // paragraph's offset, as a writer leaves it when saving.
    wxString MakeScriptWithPosition(const wxString& name, int pages, size_t paragraph, int offset)
    {
        const wxString path = folder + "/" + name;
        Document document(frame, "maker");
        Screenplay& screenplay = *document.GetScreenplay();
        FillScreenplay(screenplay, GeneratedParagraphs(pages));
        ScriptViewer* view = ScriptViewerOfPage(document.GetView()->GetWindow());
        EXPECT_NE(view, nullptr);
        if (view != nullptr)
            view->SetCaretPosition(ScriptPosition(NthParagraph(screenplay, paragraph), offset));
        EXPECT_TRUE(document.Save(path));
        return path;
    }

    // Brings the window forward and waits for the focus to settle.
    void Activate()
    {
        frame->Raise();
        SettleKeys();
    }

    ScriptViewer& View()
    {
        ScriptViewer* view = frame->GetScriptViewer();
        EXPECT_NE(view, nullptr);
        return *view;
    }

    ScopedPref remember{"Remember position", true};
    double saved_zoom = 1.0;
};

TEST_F(KeyboardWindowTest, AnOpenedDocumentTakesTheKeysAtItsRememberedPosition)
{
    Activate();
    const wxString path = MakeScriptWithPosition("remembered.orvane", 12, 200, 3);
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
    SettleKeys();
    ScriptViewer& view = View();
    Screenplay& screenplay = view.GetScreenplay();
    Paragraph* remembered = NthParagraph(screenplay, 200);
    ASSERT_NE(remembered, nullptr);
    EXPECT_EQ(wxWindow::FindFocus(), &view);
    EXPECT_EQ(view.GetCaretPosition(), ScriptPosition(remembered, 3));
    EXPECT_TRUE(view.IsPositionVisible(view.GetCaretPosition()));

    // No click: the first key types at the remembered place.
    const wxString before = remembered->GetText();
    wxUIActionSimulator sim;
    sim.Char('q');
    SettleKeys();
    EXPECT_EQ(remembered->GetText(), before.Left(3) + "q" + before.Mid(3));
}

TEST_F(KeyboardWindowTest, ANewDocumentAndAChosenTabTakeTheKeys)
{
    Activate();
    ASSERT_TRUE(Run(wxID_NEW));
    SettleKeys();
    ScriptViewer& fresh = View();
    EXPECT_EQ(wxWindow::FindFocus(), &fresh);
    wxUIActionSimulator sim;
    sim.Text("int. hall");
    SettleKeys();
    EXPECT_EQ(fresh.GetScreenplay().root->GetText().Upper(), "INT. HALL");

    ASSERT_TRUE(Run(wxID_NEW));
    SettleKeys();
    ScriptViewer& second = View();
    ASSERT_NE(&second, &fresh);
    EXPECT_EQ(wxWindow::FindFocus(), &second);

    // Choosing the first tab again gives its view the keys.
    frame->Panes().GetNotebook()->SetSelection(0);
    SettleKeys();
    EXPECT_EQ(frame->GetScriptViewer(), &fresh);
    EXPECT_EQ(wxWindow::FindFocus(), &fresh);
    sim.Char(WXK_END);
    sim.Text("x");
    SettleKeys();
    EXPECT_EQ(fresh.GetScreenplay().root->GetText().Upper(), "INT. HALLX");
    EXPECT_EQ(second.GetScreenplay().root->GetText(), "");
}

TEST_F(KeyboardWindowTest, ZoomKeysKeepTheCaretInView)
{
    Activate();
    const wxString path = MakeScriptWithPosition("zoom.orvane", 12, 0, 0);
    ASSERT_TRUE(frame->Panes().GetNotebook()->OpenDocument(path));
    SettleKeys();
    ScriptViewer& view = View();
    Screenplay& screenplay = view.GetScreenplay();
    screenplay.paginator->Finish();
    // The caret low on a page well into the script, shown at 100 %.
    view.GoToPosition(ScriptPosition(NthParagraph(screenplay, 160), 0));
    view.SetFocus();
    SettleKeys();
    ASSERT_TRUE(view.IsPositionVisible(view.GetCaretPosition()));

    struct Step {
        int key;
        int modifiers;
        double zoom;
    };
    const Step steps[] = {
        {'=', wxMOD_CONTROL, 1.25},
        {'=', wxMOD_CONTROL, 1.5},
        {'=', wxMOD_CONTROL, 1.75},
        {'-', wxMOD_CONTROL, 1.5},
        {'-', wxMOD_CONTROL, 1.25},
        {'-', wxMOD_CONTROL, 1.0},
        {'-', wxMOD_CONTROL, 0.75},
        {'-', wxMOD_CONTROL, 0.5},
    };
    wxUIActionSimulator sim;
    for (const Step& step : steps) {
        sim.Char(step.key, step.modifiers);
        SettleKeys();
        EXPECT_DOUBLE_EQ(view.GetZoom(), step.zoom) << step.zoom;
        EXPECT_TRUE(view.IsPositionVisible(view.GetCaretPosition())) << "at zoom " << step.zoom;
    }
}

// A menu item with a shortcut key, found by walking the bar.
struct ShortcutItem {
    wxString path;
    int id;
    int key;
    int modifiers;  // wxMOD_ bits for the simulator
};

void CollectShortcutItems(wxMenu& menu, const wxString& path, std::vector<ShortcutItem>& items)
{
    for (wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator())
            continue;
        const wxString name = path + " > " + item->GetItemLabelText();
        if (item->IsSubMenu()) {
            CollectShortcutItems(*item->GetSubMenu(), name, items);
            continue;
        }
        const std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
        if (!accel)
            continue;
        int modifiers = 0;
        if ((accel->GetFlags() & wxACCEL_CTRL) != 0)
            modifiers |= wxMOD_CONTROL;
        if ((accel->GetFlags() & wxACCEL_ALT) != 0)
            modifiers |= wxMOD_ALT;
        if ((accel->GetFlags() & wxACCEL_SHIFT) != 0)
            modifiers |= wxMOD_SHIFT;
        items.push_back({name, item->GetId(), accel->GetKeyCode(), modifiers});
    }
}

TEST_F(KeyboardWindowTest, EveryMenuShortcutKeyReachesItsCommandFromTheScriptView)
{
    // Commands are caught at the frame and not run, so that no dialog
    // opens; any that gets through anyway is cancelled.
    ScopedModalAnswers answers;
    Activate();
    ASSERT_TRUE(Run(wxID_NEW));
    SettleKeys();
    ScriptViewer& view = View();
    wxUIActionSimulator sim;
    sim.Text("int. hall");
    SettleKeys();
    const wxString typed = view.GetScreenplay().root->GetText();
    ASSERT_FALSE(typed.empty());

    wxMenuBar& bar = *frame->GetMenuBar();
    std::vector<ShortcutItem> items;
    for (size_t n = 0; n < bar.GetMenuCount(); ++n)
        CollectShortcutItems(*bar.GetMenu(n), bar.GetMenuLabelText(n), items);
    ASSERT_GT(items.size(), 80u);

    std::vector<int> seen;
    const auto record = [&seen](wxCommandEvent& event) { seen.push_back(event.GetId()); };
    for (const ShortcutItem& item : items)
        frame->Bind(wxEVT_MENU, record, item.id);

    std::vector<std::string> lost;
    for (const ShortcutItem& item : items) {
        // Whether an item is enabled depends on the document's state; the
        // key must reach the command whenever it is.
        bar.Enable(item.id, true);
        if (wxWindow::FindFocus() != &view) {
            view.SetFocus();
            SettleKeys();
        }
        ASSERT_EQ(wxWindow::FindFocus(), &view) << item.path;
        seen.clear();
        sim.Char(item.key, item.modifiers);
        for (int i = 0; i < 40 && seen.empty(); ++i)
            SettleKeys(1);
        SettleKeys(2);
        if (seen != std::vector<int>{item.id}) {
            wxString got;
            for (const int id : seen)
                got << " " << id;
            lost.push_back((item.path + " (" + wxAcceleratorEntry(0, item.key, 0).ToString() + " mods " +
                            wxString::Format("%d", item.modifiers) + ") gave:" + got)
                               .ToStdString(wxConvUTF8));
        }
    }
    EXPECT_TRUE(lost.empty()) << ::testing::PrintToString(lost);
    // The keys belonged to the menus: nothing was typed into the script.
    EXPECT_EQ(view.GetScreenplay().root->GetText(), typed);
    EXPECT_EQ(view.GetScreenplay().root->GetNext(), nullptr);
}

}  // namespace

// A window manager may stack the main window over the dialog it runs (the
// backup reminder of a first start is shown before the maximised main
// window is mapped): activating the main window brings the running modal
// dialog back to the front.
TEST_F(KeyboardWindowTest, ActivatingTheMainWindowBringsItsModalDialogBack)
{
    int raises = 0;
    frame->Bind(EVT_RAISE_MODAL_DIALOG, [&raises](wxCommandEvent& event) {
        ++raises;
        event.Skip();
    });
    wxDialog dialog(frame, wxID_ANY, "Reminder");
    ScopedModalAnswers answers;
    answers.AnswerNextDialog([this](wxDialog& shown) {
        shown.CallAfter([this, &shown] {
            wxActivateEvent activate(wxEVT_ACTIVATE, true, frame->GetId());
            activate.SetEventObject(frame);
            frame->GetEventHandler()->ProcessEvent(activate);
            SettleKeys();
            shown.EndModal(wxID_OK);
        });
        return shown.ShowModal();
    });
    ShowModalDialog(frame, &dialog);
    EXPECT_GE(raises, 1);
}
