#include "model/paragraph.h"
#include "model/screenplay.h"
#include "records/findspec.h"
#include "xml_fixtures.h"

#include <gtest/gtest.h>

namespace {

class FindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_made = FillScreenplay(m_screenplay, {{Element::Action, "Anna opens the door."},
                                               {Element::Character, "anna"},
                                               {Element::Dialogue, "It's me, ANNA."}});
    }
    DocumentViewer m_viewer;
    Screenplay m_screenplay{&m_viewer};
    std::vector<Paragraph*> m_made;
};

TEST_F(FindTest, CaseAndDisplayedCapitals)
{
    ScriptPosition at(m_made[0], 1);
    ASSERT_TRUE(m_screenplay.FindText("Anna", at));
    EXPECT_EQ(at, ScriptPosition(m_made[1], 0));

    FindSpec spec;
    spec.text = "ANNA";
    spec.match_case = true;
    at = ScriptPosition(m_made[0], 0);
    ASSERT_TRUE(m_screenplay.Find(spec, at));
    EXPECT_EQ(at, ScriptPosition(m_made[1], 0));  // the cue is shown in capitals
    spec.text = "anna";
    at = ScriptPosition(m_made[1], 0);
    EXPECT_FALSE(m_screenplay.Find(spec, at));
}

TEST_F(FindTest, QuotesWholeWordsElementsAndWrapping)
{
    FindSpec spec;
    spec.text = wxString::FromUTF8("it\xE2\x80\x99s");
    ScriptPosition at(m_made[0], 0);
    ASSERT_TRUE(m_screenplay.Find(spec, at));
    EXPECT_EQ(at, ScriptPosition(m_made[2], 0));

    spec.text = "the";
    spec.whole_words = true;
    spec.element = "Dialogue";
    at = ScriptPosition(m_made[0], 0);
    EXPECT_FALSE(m_screenplay.Find(spec, at));
    spec.element.clear();
    at = ScriptPosition(m_made[2], 3);
    ASSERT_TRUE(m_screenplay.Find(spec, at));  // wraps to the start
    EXPECT_EQ(at, ScriptPosition(m_made[0], 11));

    spec.forward = false;
    spec.text = "door";
    spec.whole_words = false;
    at = ScriptPosition(m_made[0], 0);
    ASSERT_TRUE(m_screenplay.Find(spec, at));  // wraps to the end, once
    EXPECT_EQ(at, ScriptPosition(m_made[0], 15));
    spec.text = "window";
    at = ScriptPosition(m_made[0], 0);
    EXPECT_FALSE(m_screenplay.Find(spec, at));
}

}  // namespace
