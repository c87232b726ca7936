// The program's HTML view: its context menu follows the selection, Copy and
// Select All work, a resize keeps the reader's place, and a horizontal
// wheel scrolls neither the view nor the font dialog's list of faces.
#include "chrome/vlhtmlwindow.h"
#include "formatting/fontdialog.h"
#include "harness/raw_pointer.h"
#include "clipboard_text.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>

namespace {

wxString LongPage()
{
    wxString page = "<html><body>";
    for (int i = 0; i < 200; ++i)
        page += wxString::Format("<p>Line %d of a long page that wraps when the view is narrow.</p>", i);
    return page + "</body></html>";
}

class VLHtmlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "html", wxPoint(30, 30), wxSize(500, 400));
        view = new VLHtmlWindow(frame, 6002, wxDefaultPosition, wxDefaultSize, wxHW_SCROLLBAR_AUTO,
                                "Report document");
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(view, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        SettleEvents();
    }
    void TearDown() override { delete frame; }

    int ViewTop() const
    {
        int x = 0;
        int y = 0;
        view->GetViewStart(&x, &y);
        return y;
    }

    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(view);
        view->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame = nullptr;
    VLHtmlWindow* view = nullptr;
};

TEST_F(VLHtmlWindowTest, ContextMenuOffersCopyOnlyForSelectedText)
{
    view->SetPage("<p>Some words to select.</p>");
    auto menu = view->CreateContextMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 5u);
    const int ids[] = {wxID_CUT, wxID_COPY, wxID_PASTE, wxID_SEPARATOR, wxID_SELECTALL};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(menu->FindItemByPosition(i)->GetId(), ids[i]) << i;
    EXPECT_FALSE(menu->IsEnabled(wxID_CUT));
    EXPECT_FALSE(menu->IsEnabled(wxID_COPY));
    EXPECT_FALSE(menu->IsEnabled(wxID_PASTE));
    EXPECT_TRUE(menu->IsEnabled(wxID_SELECTALL));
    EXPECT_EQ(menu->GetLabel(wxID_SELECTALL), "Select &All");

    Command(wxID_SELECTALL);
    EXPECT_EQ(view->SelectionToText().Strip(wxString::both), "Some words to select.");
    menu = view->CreateContextMenu();
    EXPECT_TRUE(menu->IsEnabled(wxID_COPY));
    EXPECT_FALSE(menu->IsEnabled(wxID_CUT));
    EXPECT_FALSE(menu->IsEnabled(wxID_PASTE));
}

TEST_F(VLHtmlWindowTest, CopyPutsTheSelectionOnTheClipboard)
{
    view->SetPage("<p>Copied text</p>");
    Command(wxID_SELECTALL);
    Command(wxID_COPY);
    EXPECT_EQ(TrimmedClipboardText(), "Copied text");
}

TEST_F(VLHtmlWindowTest, ResizeKeepsTheVerticalPlace)
{
    view->SetPage(LongPage());
    SettleEvents();
    view->Scroll(0, 60);
    ASSERT_EQ(ViewTop(), 60);
    for (const wxSize size : {wxSize(300, 400), wxSize(700, 300), wxSize(450, 500)}) {
        frame->SetSize(size);
        frame->Layout();
        SettleEvents();
        EXPECT_EQ(ViewTop(), 60) << size.x << "x" << size.y;
    }
}

TEST_F(VLHtmlWindowTest, WheelRuleDropsOnlyHorizontalMovement)
{
    for (const bool vertical : {true, false}) {
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelAxis = vertical ? wxMOUSE_WHEEL_VERTICAL : wxMOUSE_WHEEL_HORIZONTAL;
        view->OnMouseWheel(wheel);
        EXPECT_EQ(wheel.GetSkipped(), vertical) << "passed on only when vertical";
    }
}

// Wheel notches through the X server onto the real windows: the vertical
// one scrolls, the horizontal one leaves both positions where they were.
TEST_F(VLHtmlWindowTest, RealHorizontalWheelScrollsNeitherTheViewNorTheFontList)
{
    RawPointer pointer;
    ASSERT_TRUE(pointer.IsOpen());
    view->SetPage("<table width=\"2000\"><tr><td>" + LongPage() + "</td></tr></table>");
    SettleEvents();
    pointer.MoveTo(view->GetScreenRect().GetPosition() + wxPoint(100, 100));
    SettleEvents();
    pointer.WheelNotch(false);
    SettleEvents();
    int x = 0;
    int y = 0;
    view->GetViewStart(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    pointer.WheelNotch(true);
    SettleEvents();
    EXPECT_GT(ViewTop(), 0);

    view->Hide();
    auto* list = new FontHtmlListBox(frame, wxID_ANY, wxPoint(0, 0), wxSize(200, 120), 0, "Fonts");
    wxArrayString faces;
    for (int i = 0; i < 60; ++i)
        faces.Add(wxString::Format("Face %02d", i));
    list->SetFaces(faces);
    SettleEvents();
    pointer.MoveTo(list->GetScreenRect().GetPosition() + wxPoint(50, 50));
    SettleEvents();
    pointer.WheelNotch(false);
    SettleEvents();
    EXPECT_EQ(list->GetVisibleRowsBegin(), 0u);
    pointer.WheelNotch(true);
    SettleEvents();
    EXPECT_GT(list->GetVisibleRowsBegin(), 0u);
}

}  // namespace
