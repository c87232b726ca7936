#include "model/screenplay.h"

#include "fixtures/screenplay_builder.h"
#include "foundation/colours.h"
#include "model/paragraph.h"

#include <gtest/gtest.h>

namespace {

// A scene heading, an act break made from a user style, and a second scene.
class SceneFixture : public ::testing::Test {
protected:
    SceneFixture()
    {
        screenplay = std::make_unique<Screenplay>(&view);
        p = FillScreenplay(*screenplay, {{Element::SceneHeading, "INT. HOUSE - DAY"},
                                          {Element::Action, "Rain on the windows."},
                                          {Element::Action, "END OF ACT ONE"},
                                          {Element::Action, "The storm passes."},
                                          {Element::Character, "ANNA"},
                                          {Element::Dialogue, "It stopped."},
                                          {Element::SceneHeading, "EXT. GARDEN - NIGHT"},
                                          {Element::Action, "Puddles."}});
        auto* act_break = new ScriptStyle(screenplay.get(), 0);
        act_break->name = "Act Break";
        act_break->basestyle = "Action";
        act_break->actbreak = true;
        act_break->set_mask |= kStyleActBreak;
        screenplay->styles.push_back(act_break);
        p[2]->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*act_break); });
        const double fractions[] = {0.05, 0.25, 0.05, 0.5, 0.05, 0.1, 0.05, 0.01};
        for (size_t i = 0; i < p.size(); ++i)
            p[i]->page_fraction = fractions[i];
    }

    FakeViewer view;
    std::unique_ptr<Screenplay> screenplay;
    std::vector<Paragraph*> p;
};

TEST_F(SceneFixture, SceneStartLooksForHeadingsWhilePreviousSceneStartStopsAtActBreaks)
{
    EXPECT_TRUE(screenplay->StartsScene(p[0]));
    EXPECT_TRUE(screenplay->StartsScene(p[2]));
    EXPECT_FALSE(screenplay->StartsScene(p[3]));
    EXPECT_FALSE(screenplay->StartsScene(nullptr));

    EXPECT_EQ(screenplay->GetSceneStart(p[3]), p[0]);
    EXPECT_EQ(screenplay->GetPreviousSceneStart(p[3]), p[2]);
    EXPECT_EQ(screenplay->GetSceneStart(p[2]), p[2]);
    EXPECT_EQ(screenplay->GetSceneStart(nullptr), nullptr);
    EXPECT_EQ(screenplay->GetPreviousSceneStart(p[0]), nullptr);

    EXPECT_EQ(screenplay->GetSceneEnd(p[0]), p[1]);
    EXPECT_EQ(screenplay->GetSceneEnd(p[3]), p[5]);
    EXPECT_EQ(screenplay->GetSceneEnd(p[7]), p[7]);
    EXPECT_EQ(screenplay->GetNextSceneStart(p[0]), p[2]);
    EXPECT_EQ(screenplay->GetNextSceneHeading(p[0]), p[6]);
    EXPECT_EQ(screenplay->GetNextSceneStart(p[7]), nullptr);
    EXPECT_EQ(screenplay->FindNextElement(kCharacter, p[0]), p[4]);
    EXPECT_EQ(screenplay->FindNextElement(kShot, p[0]), nullptr);
    EXPECT_EQ(screenplay->GetLastParagraph(), p[7]);
    EXPECT_EQ(screenplay->GetLastParagraph(p[3]), p[7]);
}

TEST_F(SceneFixture, SceneRangeRunsToTheEndOfTheScene)
{
    const ScriptRange range = screenplay->GetSceneRange(p[3]);
    EXPECT_EQ(range.start, ScriptPosition(p[3], 0));
    EXPECT_EQ(range.end, ScriptPosition(p[5], 11));
    EXPECT_EQ(screenplay->GetSceneRange(p[7]).end, ScriptPosition(p[7], 8));
    EXPECT_EQ(screenplay->GetSceneRange(nullptr).start.paragraph, nullptr);
}

TEST_F(SceneFixture, SceneLengthAfterAnActBreakMeasuresTheSectionThatHoldsTheParagraph)
{
    // The section from the act break: 0.05 + 0.5 + 0.05 + 0.1 = 0.7 page.
    EXPECT_EQ(screenplay->GetSceneEighths(p[3]), 6u);
    EXPECT_EQ(screenplay->GetSceneEighths(p[5]), 6u);
    EXPECT_EQ(screenplay->GetSceneEighths(p[2]), 6u);
    // Before the act break: 0.05 + 0.25 = 0.3 page.
    EXPECT_EQ(screenplay->GetSceneEighths(p[1]), 2u);
}

TEST_F(SceneFixture, SceneLengthIsNeverBelowOneEighth)
{
    EXPECT_EQ(screenplay->GetSceneEighths(p[7]), 1u) << "0.06 page";
    EXPECT_EQ(screenplay->GetSceneEighths(nullptr), 1u);
    p[6]->page_fraction = 0.0;
    p[7]->page_fraction = 0.0;
    EXPECT_EQ(screenplay->GetSceneEighths(p[6]), 1u);
}

TEST_F(SceneFixture, StylesByNameIndexAndNumbering)
{
    EXPECT_EQ(screenplay->GetStyleByName("Dialogue"), screenplay->styles[kDialogue]);
    EXPECT_EQ(screenplay->GetStyleByName("dialogue"), screenplay->styles[kNormalText]);
    EXPECT_EQ(screenplay->GetStyleByName("No such style"), screenplay->styles[kNormalText]);
    EXPECT_EQ(screenplay->GetStyleIndex(screenplay->styles[kShot]), kShot);

    const ScriptStyle copy(*screenplay->styles[8]);
    EXPECT_EQ(screenplay->GetStyleIndex(&copy), 8);
    ScriptStyle other(copy);
    other.leftindent = 1;
    EXPECT_EQ(screenplay->GetStyleIndex(&other), -1);
    EXPECT_EQ(screenplay->GetStyleIndex(nullptr), -1);

    // A user style follows its base's counter unless told not to.
    EXPECT_EQ(screenplay->GetNumberingIndex(screenplay->styles[kSceneHeading]), kSceneHeading);
    EXPECT_EQ(screenplay->GetNumberingIndex(screenplay->styles[8]), kAction);
    screenplay->styles[8]->use_base_numbering = false;
    EXPECT_EQ(screenplay->GetNumberingIndex(screenplay->styles[8]), 8);
    EXPECT_EQ(screenplay->GetNumberingIndex(&other), 0);
}

TEST_F(SceneFixture, NumberingThroughUserStylesBasedOnEachOtherEnds)
{
    auto* a = new ScriptStyle(screenplay.get(), 0);
    a->name = "A";
    a->basestyle = "B";
    a->leftindent = 1;
    auto* b = new ScriptStyle(screenplay.get(), 0);
    b->name = "B";
    b->basestyle = "A";
    b->leftindent = 2;
    screenplay->styles.push_back(a);
    screenplay->styles.push_back(b);
    const int32_t index = screenplay->GetNumberingIndex(a);
    EXPECT_TRUE(index == 9 || index == 10) << index;
}

TEST_F(SceneFixture, ParagraphStyleAtAnEmptyPositionTakesTheCaret)
{
    ScriptPosition at(p[4], 2);
    EXPECT_EQ(screenplay->GetParagraphStyleAt(at), &p[4]->style.get());

    screenplay->edit.caret = ScriptPosition(p[5], 1);
    ScriptPosition empty;
    EXPECT_EQ(screenplay->GetParagraphStyleAt(empty), &p[5]->style.get());
    EXPECT_EQ(empty, screenplay->edit.caret);

    screenplay->edit.caret = ScriptPosition();
    ScriptPosition none;
    EXPECT_EQ(screenplay->GetParagraphStyleAt(none), &gDefaultScriptStyle);
}

TEST(CharacterFormatAt, TextTypedAtABoundaryContinuesThePrecedingRun)
{
    auto screenplay = BuildScreenplay({{Element::Action, "plain"}});
    Paragraph* p = screenplay->root;
    p->GetLeaf(0)->text = "bold";
    p->GetLeaf(0)->EditFormat().weight = kWeightBold;
    p->GetLeaf(0)->EditFormat().set_mask |= kStyleWeight | kStyleImage;
    TextLeaf plain;
    plain.text = " plain";
    p->AppendLeaf(plain);

    const ScriptStyle at_end_of_bold = screenplay->GetCharacterFormatAt(ScriptPosition(p, 4));
    EXPECT_EQ(at_end_of_bold.weight, kWeightBold);
    EXPECT_FALSE(at_end_of_bold.IsSet(kStyleImage)) << "the image bit is never typed on";
    EXPECT_EQ(screenplay->GetCharacterFormatAt(ScriptPosition(p, 5)).weight, kWeightNormal);
    EXPECT_EQ(screenplay->GetCharacterFormatAt(ScriptPosition(p, 0)).weight, kWeightBold);

    // An empty run at the position carries a pending format.
    TextLeaf pending;
    pending.EditFormat().slant = kSlantItalic;
    p->InsertLeaf(pending, 1);
    EXPECT_EQ(screenplay->GetCharacterFormatAt(ScriptPosition(p, 4)).slant, kSlantItalic);

    screenplay->typing_format = std::make_unique<ScriptStyle>();
    screenplay->typing_format->size = 20;
    EXPECT_EQ(screenplay->GetCharacterFormatAt(ScriptPosition(p, 4)).size, 20);
    EXPECT_EQ(screenplay->GetCharacterFormatAt(ScriptPosition()).size, 20);
    screenplay->typing_format.reset();
    EXPECT_EQ(screenplay->GetCharacterFormatAt(ScriptPosition()).set_mask, 0u);
}

TEST(FormatComparison, DifferenceBitsPerAttribute)
{
    struct Case {
        const char* what;
        void (*change)(ScriptStyle&);
        uint32_t bits;
    };
    const Case cases[] = {
        {"colour", [](ScriptStyle& s) { s.color = *wxRED; }, kStyleColour},
        {"alpha", [](ScriptStyle& s) { s.color = wxColour(0, 0, 0, 10); }, kStyleColour},
        {"no colour", [](ScriptStyle& s) { s.color = wxColour(); }, kStyleColour},
        {"background", [](ScriptStyle& s) { s.bgcolor = *wxYELLOW; }, kStyleBackground},
        {"face", [](ScriptStyle& s) { s.font = "Other"; }, kStyleFace},
        {"size", [](ScriptStyle& s) { s.size = 14; }, kStyleSize},
        {"weight", [](ScriptStyle& s) { s.weight = kWeightBold; }, kStyleWeight},
        {"slant", [](ScriptStyle& s) { s.slant = kSlantItalic; }, kStyleSlant},
        {"underline", [](ScriptStyle& s) { s.underline = 1; }, kStyleUnderline},
        {"link", [](ScriptStyle& s) { s.link = "https://example.org"; }, kStyleLink},
        {"tag label", [](ScriptStyle& s) { s.tag_label = "hat"; }, kStyleTag},
        {"tag category", [](ScriptStyle& s) { s.tag_category = "x"; }, kStyleTag},
        {"effects", [](ScriptStyle& s) { s.AddEffects(kEffectStrikethrough); }, kStyleEffects},
        {"revision", [](ScriptStyle& s) { s.revision = 2; }, kStyleRevision},
        {"indent only", [](ScriptStyle& s) { s.leftindent = 100; }, 0},
    };
    for (const Case& c : cases) {
        const ScriptStyle base(nullptr, 0);
        ScriptStyle changed(base);
        c.change(changed);
        EXPECT_EQ(Screenplay::GetFormatDifferences(changed, base), c.bits) << c.what;
    }
}

TEST(FormatComparison, MixedFlagsCoverTheRunsOfTheRange)
{
    auto screenplay = BuildScreenplay({{Element::Action, "one "}, {Element::Action, "three"}});
    Paragraph* first = screenplay->root;
    Paragraph* second = first->GetNext();
    TextLeaf bold;
    bold.text = "two";
    bold.EditFormat().weight = kWeightBold;
    first->AppendLeaf(bold);  // "one " + "two"
    TextLeaf red;
    red.text = "!";
    red.EditFormat().color = *wxRED;
    second->AppendLeaf(red);  // "three" + "!"

    struct Case {
        ScriptRange range;
        uint32_t bits;
    };
    const Case cases[] = {
        {ScriptRange(ScriptPosition(first, 0), ScriptPosition(first, 4)), 0},
        {ScriptRange(ScriptPosition(first, 0), ScriptPosition(first, 5)), kStyleWeight},
        {ScriptRange(ScriptPosition(first, 4), ScriptPosition(first, 7)), 0},
        {ScriptRange(ScriptPosition(first, 1), ScriptPosition(second, 2)), kStyleWeight},
        {ScriptRange(ScriptPosition(first, 1), ScriptPosition(second, 6)), kStyleWeight | kStyleColour},
        {ScriptRange(ScriptPosition(second, 0), ScriptPosition(second, 5)), 0},
        {ScriptRange(ScriptPosition(second, 2), ScriptPosition(second, 2)), 0},
        {ScriptRange(ScriptPosition(second, 2), ScriptPosition(first, 0)), 0},  // out of order
        {ScriptRange(ScriptPosition(), ScriptPosition(first, 2)), 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(screenplay->GetMixedFormatFlags(cases[i].range), cases[i].bits) << "case " << i;
}

TEST(RevisionQueries, NamesAndColoursByLevel)
{
    Screenplay screenplay(nullptr);
    screenplay.revision_names[2] = "Second draft";
    screenplay.revision_color_indices[2] = 5;
    EXPECT_EQ(screenplay.GetRevisionName(2), "Second draft");
    EXPECT_EQ(screenplay.GetRevisionName(50), GetRevisionColourName(0));
    EXPECT_EQ(screenplay.GetRevisionPageColour(2), GetRevisionColour(5));
    EXPECT_EQ(screenplay.GetRevisionTextColour(2), GetRevisionTextColourByIndex(5));
    EXPECT_EQ(screenplay.GetRevisionPageColour(50), GetRevisionColour(0));
    EXPECT_EQ(screenplay.GetRevisionTextColour(50), GetRevisionTextColourByIndex(0));
}

TEST(ListQueries, TagCategoriesAndCharacterDataAreFound)
{
    Screenplay screenplay(nullptr);
    EXPECT_EQ(screenplay.FindTagCategory("67605ea1-853a-4634-99e3-e870d54ac813"), 21);
    EXPECT_EQ(screenplay.FindTagCategory("67605EA1-853A-4634-99E3-E870D54AC813"), -1);
    EXPECT_EQ(screenplay.FindTagCategory(""), -1);

    CharacterData anna;
    anna.name = "ANNA";
    anna.gender = "female";
    screenplay.character_data.push_back(anna);
    EXPECT_EQ(screenplay.GetCharacterData("anna").gender, "female");
    const CharacterData none = screenplay.GetCharacterData("BEN");
    EXPECT_TRUE(none.name.empty());
    EXPECT_FALSE(none.retain);
    EXPECT_EQ(screenplay.GetDocument(), nullptr);
}

}  // namespace
