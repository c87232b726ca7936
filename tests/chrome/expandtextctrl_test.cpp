// The growing text control: one line high when empty, a line more for
// every line of text (wrapped lines too), no higher than ten lines, and
// smaller again when lines go.
#include "chrome/expandtextctrl.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/sizer.h>

namespace {

class ExpandTextCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "chat", wxPoint(40, 40), wxSize(300, 500));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        text = new ExpandTextCtrl(frame, 6005, wxString(), wxDefaultPosition, wxSize(200, -1), wxTE_PROCESS_ENTER);
        sizer->Add(text, 0, wxALL, 5);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
    }
    void TearDown() override { delete frame; }

    int Height() const { return text->GetMinSize().y; }

    wxFrame* frame = nullptr;
    ExpandTextCtrl* text = nullptr;
};

TEST_F(ExpandTextCtrlTest, GrowsALinePerLineUpToTenAndShrinksBack)
{
    const int one = Height();
    ASSERT_GT(one, 0);
    text->SetValue("first\nsecond");
    const int line = Height() - one;
    ASSERT_GT(line, 0);
    text->SetValue("first\nsecond\nthird\nfourth");
    EXPECT_EQ(Height(), one + 3 * line);

    // A line wider than the control wraps and counts as the lines it makes.
    text->SetValue("word and more words that will not fit on one line of the chat box");
    EXPECT_GT(Height(), one);

    wxString many;
    for (int i = 0; i < 30; ++i)
        many += wxString::Format("line %d\n", i);
    text->SetValue(many);
    EXPECT_EQ(Height(), text->GetMaximumHeight());

    text->SetValue(wxString());
    EXPECT_EQ(Height(), one);
}

TEST_F(ExpandTextCtrlTest, AppendingPutsTheInsertionPointAtTheEndAndGrows)
{
    const int one = Height();
    text->AppendText("hello");
    text->AppendText("\nthere");
    EXPECT_EQ(text->GetValue(), "hello\nthere");
    EXPECT_EQ(text->GetInsertionPoint(), text->GetLastPosition());
    EXPECT_GT(Height(), one);
}

}  // namespace
