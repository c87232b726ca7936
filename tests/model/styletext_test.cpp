#include "model/styletext.h"

#include <gtest/gtest.h>

// A copy shares the text; changing either side later leaves the other as
// it was, whatever the order of copies and assignments.
TEST(StyleText, CopiesShareTheTextAndAssignmentNeverReachesAnotherCopy)
{
    StyleText face = wxString("Courier Prime");
    StyleText copy = face;
    EXPECT_EQ(&copy.str(), &face.str());
    copy = wxString("Liberation Mono");
    EXPECT_EQ(face, "Courier Prime");
    EXPECT_EQ(copy, "Liberation Mono");
    StyleText moved = std::move(copy);
    EXPECT_TRUE(copy.empty());
    EXPECT_EQ(moved, wxS("Liberation Mono"));
    // A text given its own text, or the text of a copy, keeps it.
    moved = moved.str();
    face = face;
    EXPECT_EQ(moved, "Liberation Mono");
    EXPECT_EQ(face, wxString("Courier Prime"));
    moved = face;
    face.clear();
    EXPECT_EQ(moved, "Courier Prime");
    EXPECT_TRUE(face.empty());
}

TEST(StyleText, ReadsAsAWxString)
{
    const StyleText empty = wxString();
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty, wxString());
    EXPECT_EQ(empty.str().length(), 0u);
    const StyleText name = "Scene Heading";
    const wxString& text = name;
    EXPECT_EQ(text, "Scene Heading");
    EXPECT_EQ(name + "!", "Scene Heading!");
    EXPECT_EQ(wxString::Format("[%s]", name), "[Scene Heading]");
    EXPECT_EQ(name.Lower(), "scene heading");
    EXPECT_TRUE(name.IsSameAs("SCENE HEADING", false));
    EXPECT_NE(name, StyleText("Action"));
    EXPECT_EQ(name, StyleText(wxString("Scene Heading")));
}
