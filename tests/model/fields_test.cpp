#include "model/fields.h"

#include "foundation/charclass.h"
#include "layout_fake_viewer.h"
#include "model/pageinfo.h"

#include <gtest/gtest.h>

#include <wx/datetime.h>

namespace {

class FieldsTest : public ::testing::Test {
protected:
    FieldsTest() : now(7, wxDateTime::Mar, 2026, 10, 30)
    {
        page.pagenumber = 1;
        page.start = ScriptPosition(script.root, 0);
        viewer.document_name = "Lighthouse";
        script.navigator_pagetotal = 118;
    }

    wxString Expand(const wxString& text, const wxString& label = "12A")
    {
        return script.layout.ExpandFields(text, page, label, previous, &now);
    }

    FakeLayoutViewer viewer;
    Screenplay script{&viewer, &viewer};
    PageInfo page;
    const PageInfo* previous = nullptr;
    wxDateTime now;
};

// Two scenes: heading 7 with action, heading 8 with action and dialogue.
struct TwoScenes {
    explicit TwoScenes(Screenplay& script)
    {
        heading7 = script.root;
        SetParagraph(script, heading7, kSceneHeading, "int. lighthouse stairwell - night");
        heading7->SetNumberLabel("7");
        action7 = AddParagraph(script, heading7, kAction, "Rain.");
        heading8 = AddParagraph(script, action7, kSceneHeading, "EXT. CLIFF - NIGHT");
        heading8->SetNumberLabel("8");
        action8 = AddParagraph(script, heading8, kAction, "Wind.");
        dialogue = AddParagraph(script, action8, kDialogue, "Who's there?");
        dialogue->SetNumberLabel("D1");
    }
    Paragraph* heading7;
    Paragraph* action7;
    Paragraph* heading8;
    Paragraph* action8;
    Paragraph* dialogue;
};

}  // namespace

TEST(TakeZeroPadding, ReadsAZeroAndADigit)
{
    EXPECT_EQ(TakeZeroPadding("x:03", 2), 3);
    EXPECT_EQ(TakeZeroPadding("x:09y", 2), 9);
    EXPECT_EQ(TakeZeroPadding("x:00", 2), 0);
    EXPECT_EQ(TakeZeroPadding("x:0", 2), 0);    // no digit after it
    EXPECT_EQ(TakeZeroPadding("03", 0), 0);     // not at the start
    EXPECT_EQ(TakeZeroPadding("x:13", 2), 0);
}

TEST_F(FieldsTest, ShorthandsNamedFieldsAndDates)
{
    script.SetTitlePageField("Title", "The Keeper");
    script.SetTitlePageField("Author", "Ann Writer");
    script.SetTitlePageField("Draft", "");
    page.revision = 2;
    const wxString rev2 = script.GetRevisionName(2);
    const struct {
        const char* text;
        wxString expected;
    } cases[] = {
        {"Page #", "Page 12A"},
        {"Page \\#", "Page #"},
        {"{title} {Title} {TITLE}", "The Keeper The Keeper The Keeper"},
        {"by {writtenby}", "by Ann Writer"},
        {"{mm/dd/yyyy}", "03/07/2026"},
        {"{d-m-yy}", "7-3-26"},
        {"{xyz}", "{xyz}"},
        {"{weekday}", "week7ay"},
        {"**#", rev2 + "12A"},
        {"*", rev2},
        {"{pagecolor} {pagerev}", rev2 + " " + rev2},
        {"{page} of {pages}", "12A of 118"},
        {"{filename}", "Lighthouse"},
        {"{draft?, }end", "end"},
        {"@", now.Format("%x")},
        {"{date}", now.Format("%x")},
        {"open {title", "open {title"},
        {"{\\}title}", "The Keeper"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Expand(c.text), c.expected) << c.text;

    script.SetTitlePageField("Draft", "Blue Draft");
    EXPECT_EQ(Expand("{draft?, }end"), "Blue Draft, end");
    script.SetTitlePageField("Title", "The\nKeeper\n\nReturns");
    EXPECT_EQ(Expand("{title}"), "The Keeper Returns");

    // Revision 0 prints nothing for the colour but its name for pagerev.
    page.revision = 0;
    EXPECT_EQ(Expand("[{pagecolor}][*]"), "[][]");
    EXPECT_EQ(Expand("{pagerev}"), script.GetRevisionName(0));
}

TEST_F(FieldsTest, ElementNamesAreElementFieldsEvenByPrefix)
{
    TwoScenes scenes(script);
    EXPECT_EQ(Expand("{dialogue} {d}"), "D1 D1");
    EXPECT_EQ(Expand("[{transition}]"), "[]");  // an element that never occurs
}

TEST_F(FieldsTest, SceneNumberFieldGoesOnFromThePreviousPage)
{
    TwoScenes scenes(script);
    PageInfo first;
    first.pagenumber = 1;
    first.element_numbers.Reset(script.styles.size());
    first.element_numbers.SetLabel(kSceneHeading, "7");
    previous = &first;
    page.pagenumber = 2;

    page.start = ScriptPosition(scenes.action7, 0);
    EXPECT_EQ(Expand("{scene heading:03}"), "007");
    page.start = ScriptPosition(scenes.heading8, 0);
    EXPECT_EQ(Expand("{scene heading:03}"), "008");

    // The first page finds the first heading from its start.
    previous = nullptr;
    page.pagenumber = 1;
    page.start = ScriptPosition(scenes.heading7, 0);
    EXPECT_EQ(Expand("{Scene Heading:02}."), "07.");

    // Documents of older versions carried the zero fill after the brace.
    viewer.document_version = 40;
    EXPECT_EQ(Expand("{scene heading}03!"), "007!");
    viewer.document_version = 42;
    EXPECT_EQ(Expand("{scene heading}03!"), "703!");
}

TEST_F(FieldsTest, TextFieldIsCutToItsMaximumInCapitals)
{
    TwoScenes scenes(script);
    const wxString heading = UpperCase(scenes.heading7->GetText());
    ASSERT_TRUE(script.styles[kSceneHeading]->HasEffect(kEffectAllCaps));
    EXPECT_EQ(Expand("{\"scene heading\"<20}"), heading.Left(17) + "...");
    EXPECT_EQ(Expand("{\"scene heading\"}"), heading);
}
