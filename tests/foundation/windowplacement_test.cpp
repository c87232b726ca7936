// Where windows open: centred on their frame, beside what they point at,
// and a choice dialog that shows every choice, over its main window.
#include "foundation/windowplacement.h"
#include "harness/wx_test_environment.h"

#include <wx/choicdlg.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

const wxRect kScreen(0, 0, 1280, 1024);

TEST(WindowPlacement, CentredOnTheFrameAndKeptOnTheScreen)
{
    EXPECT_EQ(CentredOn(wxRect(100, 100, 800, 600), wxSize(200, 100), kScreen), wxPoint(400, 350));
    // A frame at the screen's edge: the window stays whole on the screen.
    EXPECT_EQ(CentredOn(wxRect(-300, 900, 400, 400), wxSize(300, 200), kScreen), wxPoint(0, 824));
}

TEST(WindowPlacement, BesideTheTargetNeverOverIt)
{
    struct Case {
        const char* where;
        wxRect target;
        wxPoint expected;
    };
    const Case cases[] = {
        {"room below", wxRect(500, 300, 200, 20), wxPoint(400, 320)},
        {"at the bottom: above", wxRect(500, 950, 200, 20), wxPoint(400, 650)},
        {"a tall target: to its right", wxRect(100, 0, 200, 1024), wxPoint(300, 362)},
        {"no room right: to its left", wxRect(900, 0, 380, 1024), wxPoint(500, 362)},
    };
    const wxSize size(400, 300);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const wxPoint at = BesideTarget(c.target, size, kScreen);
        EXPECT_EQ(at, c.expected);
        EXPECT_FALSE(wxRect(at, size).Intersects(c.target));
        EXPECT_TRUE(kScreen.Contains(wxRect(at, size)));
    }
}

// Seven long choices are all in sight, and the dialog stands centred on
// the window it belongs to; a long list scrolls.
TEST(WindowPlacement, AChoiceDialogShowsEveryChoiceCentredOnItsWindow)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(200, 150), wxSize(800, 600));
    frame->Show();
    SettleEvents();
    for (int count : {4, 7, 40}) {
        SCOPED_TRACE(count);
        wxArrayString choices;
        for (int i = 0; i < count; ++i)
            choices.Add(wxString::Format("Script order (incl. non-speaking) %d", i));
        wxSingleChoiceDialog dialog(frame, "Select the sort order:", "Cast Report", choices);
        PrepareChoiceDialog(dialog);
        const wxRect frame_rect = frame->GetScreenRect();
        const wxRect rect(dialog.GetPosition(), dialog.GetSize());
        EXPECT_LE(std::abs(rect.x + rect.width / 2 - (frame_rect.x + frame_rect.width / 2)), 2);
        EXPECT_LE(std::abs(rect.y + rect.height / 2 - (frame_rect.y + frame_rect.height / 2)), 2);
        wxListBox* list = nullptr;
        for (wxWindow* child : dialog.GetChildren())
            if (list == nullptr)
                list = dynamic_cast<wxListBox*>(child);
        ASSERT_NE(list, nullptr);
        const int row = list->GetCharHeight();
        const int shown = std::min(count, kChoiceRowsShown);
        EXPECT_GE(list->GetMinSize().y, shown * row) << "every choice in sight";
        EXPECT_LT(list->GetMinSize().y, (kChoiceRowsShown + 4) * row * 2) << "a long list scrolls";
        EXPECT_GE(list->GetMinSize().x, list->GetTextExtent(choices[0]).x);
        // The dialog is as tall as its contents: no strip under the buttons.
        EXPECT_EQ(dialog.GetClientSize().y, dialog.GetSizer()->CalcMin().y);
    }
    frame->Destroy();
}

}  // namespace

// A window manager that does not know a dialog's frame yet may show it at
// the screen's corner in a placeholder size; the dialog goes back, once, to
// where and how large it was placed. A later move (the writer's) stays.
TEST(WindowPlacement, ADialogShownElsewhereGoesBackOnce)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(100, 100), wxSize(800, 600));
    frame->Show();
    SettleEvents();
    auto* dialog = new wxDialog(frame, wxID_ANY, "Select", wxPoint(300, 250), wxSize(360, 300));
    {
        const KeptPlacement placement(*dialog);
        dialog->Show();
        // What the manager does as the dialog maps.
        dialog->SetSize(wxRect(0, 0, 4, 26));
        SettleEvents();
        EXPECT_EQ(dialog->GetPosition(), wxPoint(300, 250));
        EXPECT_EQ(dialog->GetSize(), wxSize(360, 300));
        dialog->Move(500, 400);
        SettleEvents();
        EXPECT_EQ(dialog->GetPosition(), wxPoint(500, 400)) << "moved after it showed";
    }
    // Hidden and shown again without a keeper: nothing holds it.
    dialog->Hide();
    dialog->Show();
    dialog->Move(20, 30);
    SettleEvents();
    EXPECT_EQ(dialog->GetPosition(), wxPoint(20, 30));
    dialog->Destroy();
    frame->Destroy();
    SettleEvents();
}

// A dialog the manager places itself at its own size (one without a
// position of its own cannot be told apart) stays where it was put.
TEST(WindowPlacement, ADialogTheManagerPlacedAtItsSizeStays)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Main", wxPoint(100, 100), wxSize(800, 600));
    frame->Show();
    SettleEvents();
    for (const wxPoint& at : {wxPoint(300, 250), wxDefaultPosition}) {
        auto* dialog = new wxDialog(frame, wxID_ANY, "Free", at, wxSize(360, 300));
        {
            const KeptPlacement placement(*dialog);
            dialog->Show();
            dialog->Move(10, 20);
            SettleEvents();
            EXPECT_EQ(dialog->GetPosition(), wxPoint(10, 20));
        }
        dialog->Destroy();
    }
    frame->Destroy();
    SettleEvents();
}
