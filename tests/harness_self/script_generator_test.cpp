#include "fixtures/script_generator.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(ScriptGenerator, SamePageCountGivesTheSameScript)
{
    const auto a = GenerateScript(10);
    const auto b = GenerateScript(10);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].element, b[i].element);
        EXPECT_EQ(a[i].text, b[i].text);
    }
}

TEST(ScriptGenerator, FillsTheRequestedPagesInFeatureFilmProportions)
{
    const auto script = GenerateScript(120);
    long lines = 0;
    std::map<GeneratedElement, int> counts;
    for (const auto& paragraph : script) {
        lines += EstimateLines(paragraph);
        ++counts[paragraph.element];
        EXPECT_FALSE(paragraph.text.empty());
    }
    EXPECT_GE(lines, 120 * 54);
    EXPECT_LT(lines, 121 * 54);
    EXPECT_EQ(script.front().element, GeneratedElement::SceneHeading);
    // Roughly one scene per one to two pages, dialogue as common as cues,
    // a transition now and then.
    EXPECT_GT(counts[GeneratedElement::SceneHeading], 50);
    EXPECT_LT(counts[GeneratedElement::SceneHeading], 200);
    EXPECT_EQ(counts[GeneratedElement::Character], counts[GeneratedElement::Dialogue]);
    EXPECT_GT(counts[GeneratedElement::Parenthetical], 0);
    EXPECT_GT(counts[GeneratedElement::Transition], 0);
    EXPECT_GT(counts[GeneratedElement::Action], counts[GeneratedElement::SceneHeading]);
}

}  // namespace
