#include "model/charformat.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const wxColour kBlack(0, 0, 0);
const wxColour kWhite(255, 255, 255);
const wxColour kRed(255, 0, 0);

// A format sample as the character commands build it: defaults, with only
// the bits of the attributes to apply.
ScriptStyle Sample(uint32_t bits, const std::function<void(ScriptStyle&)>& values)
{
    ScriptStyle sample;
    values(sample);
    sample.set_mask = bits;
    return sample;
}

struct ApplyCase {
    const char* what;
    std::function<void(ScriptStyle&)> target;  // the run's format before
    ScriptStyle sample;
    std::function<void(const ScriptStyle&)> check;
};

TEST(CharacterFormat, AppliesEachAttributeByItsRule)
{
    const auto none = [](ScriptStyle&) {};
    const std::vector<ApplyCase> cases = {
        {"bold on plain", none, Sample(kStyleWeight, [](ScriptStyle& s) { s.weight = kWeightBold; }),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.weight, kWeightBold);
             EXPECT_TRUE(t.IsSet(kStyleWeight));
         }},
        {"bold on bold leaves the bit as it was",
         [](ScriptStyle& t) { t.weight = kWeightBold; },
         Sample(kStyleWeight, [](ScriptStyle& s) { s.weight = kWeightBold; }),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.weight, kWeightBold);
             EXPECT_FALSE(t.IsSet(kStyleWeight));
         }},
        {"any other weight is normal, unset",
         [](ScriptStyle& t) {
             t.weight = kWeightBold;
             t.set_mask |= kStyleWeight;
         },
         Sample(kStyleWeight, [](ScriptStyle& s) { s.weight = static_cast<ScriptFontWeight>(600); }),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.weight, kWeightNormal);
             EXPECT_FALSE(t.IsSet(kStyleWeight));
         }},
        {"italic", none, Sample(kStyleSlant, [](ScriptStyle& s) { s.slant = kSlantItalic; }),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.slant, kSlantItalic);
             EXPECT_TRUE(t.IsSet(kStyleSlant));
         }},
        {"upright removes italic",
         [](ScriptStyle& t) {
             t.slant = kSlantItalic;
             t.set_mask |= kStyleSlant;
         },
         Sample(kStyleSlant, [](ScriptStyle&) {}),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.slant, kSlantUpright);
             EXPECT_FALSE(t.IsSet(kStyleSlant));
         }},
        {"underline and its removal", none,
         Sample(kStyleUnderline, [](ScriptStyle& s) { s.underline = 1; }),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.underline, 1);
             EXPECT_TRUE(t.IsSet(kStyleUnderline));
         }},
        {"size 0 clears", [](ScriptStyle& t) { t.set_mask |= kStyleSize; },
         Sample(kStyleSize, [](ScriptStyle& s) { s.size = 0; }),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.size, 0);
             EXPECT_FALSE(t.IsSet(kStyleSize));
         }},
        {"a new size", none, Sample(kStyleSize, [](ScriptStyle& s) { s.size = 14; }),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.size, 14);
             EXPECT_TRUE(t.IsSet(kStyleSize));
         }},
        {"empty face clears", [](ScriptStyle& t) { t.SetFaceName("Face"); },
         Sample(kStyleFace, [](ScriptStyle& s) { s.font.clear(); }),
         [](const ScriptStyle& t) {
             EXPECT_TRUE(t.font.empty());
             EXPECT_FALSE(t.IsSet(kStyleFace));
         }},
        {"black on black clears the colour", [](ScriptStyle& t) { t.SetTextColour(kBlack); },
         Sample(kStyleColour, [](ScriptStyle& s) { s.color = kBlack; }),
         [](const ScriptStyle& t) { EXPECT_FALSE(t.IsSet(kStyleColour)); }},
        {"red on red changes nothing", [](ScriptStyle& t) { t.color = kRed; },
         Sample(kStyleColour, [](ScriptStyle& s) { s.color = kRed; }),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.color, kRed);
             EXPECT_FALSE(t.IsSet(kStyleColour));
         }},
        {"red on black", none, Sample(kStyleColour, [](ScriptStyle& s) { s.color = kRed; }),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.color, kRed);
             EXPECT_TRUE(t.IsSet(kStyleColour));
         }},
        {"the null colour takes the colour away", [](ScriptStyle& t) { t.SetTextColour(kRed); },
         Sample(kStyleColour, [](ScriptStyle& s) { s.color = wxColour(); }),
         [](const ScriptStyle& t) {
             EXPECT_FALSE(t.color.IsOk());
             EXPECT_FALSE(t.IsSet(kStyleColour));
         }},
        {"white background on white clears", [](ScriptStyle& t) { t.SetBackgroundColour(kWhite); },
         Sample(kStyleBackground, [](ScriptStyle& s) { s.bgcolor = kWhite; }),
         [](const ScriptStyle& t) { EXPECT_FALSE(t.IsSet(kStyleBackground)); }},
        {"a highlight", none, Sample(kStyleBackground, [](ScriptStyle& s) { s.bgcolor = kRed; }),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.bgcolor, kRed);
             EXPECT_TRUE(t.IsSet(kStyleBackground));
         }},
        {"untagging",
         [](ScriptStyle& t) {
             t.tag_label = "Hat";
             t.tag_category = "uuid";
             t.set_mask |= kStyleTag;
         },
         Sample(kStyleTag, [](ScriptStyle&) {}),
         [](const ScriptStyle& t) {
             EXPECT_TRUE(t.tag_label.empty());
             EXPECT_TRUE(t.tag_category.empty());
             EXPECT_FALSE(t.IsSet(kStyleTag));
         }},
        {"a tag needs both texts", none, Sample(kStyleTag, [](ScriptStyle& s) { s.tag_label = "Hat"; }),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.tag_label, "Hat");
             EXPECT_FALSE(t.IsSet(kStyleTag));
         }},
        {"a link", none, Sample(kStyleLink, [](ScriptStyle& s) { s.link = "https://example.org"; }),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.link, "https://example.org");
             EXPECT_TRUE(t.IsSet(kStyleLink));
         }},
        {"revision 0 and its author removed",
         [](ScriptStyle& t) {
             t.SetRevision(3);
             t.revision_by = "Ann";
             t.set_mask |= kStyleRevisionBy;
         },
         Sample(kStyleRevision | kStyleRevisionBy, [](ScriptStyle&) {}),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.revision, 0u);
             EXPECT_TRUE(t.revision_by.empty());
             EXPECT_FALSE(t.IsSet(kStyleRevision | kStyleRevisionBy));
         }},
        {"attributes the sample does not set stay",
         [](ScriptStyle& t) {
             t.SetTextColour(kRed);
             t.weight = kWeightBold;
             t.set_mask |= kStyleWeight;
         },
         Sample(kStyleSize, [](ScriptStyle& s) { s.size = 14; }),
         [](const ScriptStyle& t) {
             EXPECT_EQ(t.color, kRed);
             EXPECT_EQ(t.weight, kWeightBold);
             EXPECT_TRUE(t.IsSet(kStyleColour | kStyleWeight));
         }},
    };
    for (const ApplyCase& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptStyle target;
        c.target(target);
        ApplyCharacterFormat(target, c.sample, 0, false);
        c.check(target);
    }
}

TEST(CharacterFormat, StrikethroughToggles)
{
    ScriptStyle on;
    on.AddEffects(kEffectStrikethrough);
    ScriptStyle off;
    off.set_mask = kStyleEffects;

    ScriptStyle run;
    run.AddEffects(kEffectAllCaps);
    ApplyCharacterFormat(run, on, kEffectStrikethrough, false);
    EXPECT_EQ(run.effects, kEffectAllCaps | kEffectStrikethrough);
    EXPECT_EQ(run.effects_set, run.effects);
    ApplyCharacterFormat(run, off, kEffectStrikethrough, false);
    EXPECT_EQ(run.effects, static_cast<uint64_t>(kEffectAllCaps));
    EXPECT_TRUE(run.IsSet(kStyleEffects));  // all capitals is still there

    ScriptStyle struck;
    ApplyCharacterFormat(struck, on, kEffectStrikethrough, false);
    EXPECT_TRUE(struck.IsSet(kStyleEffects));
    ApplyCharacterFormat(struck, off, kEffectStrikethrough, false);
    EXPECT_EQ(struck.effects, 0u);
    EXPECT_FALSE(struck.IsSet(kStyleEffects));
}

TEST(CharacterFormat, OtherCommandsNeverTouchTheEffects)
{
    ScriptStyle on;
    on.AddEffects(kEffectStrikethrough);
    ScriptStyle run;
    ApplyCharacterFormat(run, on, 0, false);
    EXPECT_EQ(run.effects, 0u);
    ApplyCharacterFormat(run, on, kEffectStrikethrough, true);
    EXPECT_EQ(run.effects, 0u);
    EXPECT_FALSE(run.IsSet(kStyleEffects));
}

TEST(CharacterFormat, ASampleAppliedToItselfKeepsItsValues)
{
    ScriptStyle format;
    format.weight = kWeightBold;
    format.SetTextColour(kRed);
    format.set_mask |= kStyleWeight;
    ApplyCharacterFormat(format, format, 0, false);
    EXPECT_EQ(format.weight, kWeightBold);
    EXPECT_EQ(format.color, kRed);
    // Bold over bold and a colour over the same colour change no bit.
    EXPECT_TRUE(format.IsSet(kStyleWeight | kStyleColour));
}

TEST(CharacterFormat, RevisionVisibility)
{
    struct Case {
        int32_t show;
        uint32_t level;
        uint32_t threshold;
        bool visible;
    };
    const Case cases[] = {
        {RevisionDisplay::kNone, 2, 0, false},     {RevisionDisplay::kAll, 0, 0, false},
        {RevisionDisplay::kAll, 5, 0, true},       {RevisionDisplay::kCurrent, 2, 0, true},
        {RevisionDisplay::kCurrent, 3, 0, false},  {RevisionDisplay::kPage, 3, 0, true},
        {RevisionDisplay::kPage, 3, 4, false},     {RevisionDisplay::kPage, 5, 0, false},
        {RevisionDisplay::kSelected, 3, 9, true},  {RevisionDisplay::kSelected, 4, 0, false},
        {RevisionDisplay::kSelected, 2, 0, true},  {7, 3, 0, false},
    };
    const std::vector<int32_t> selected = {1, 3};
    RevisionDisplay display;
    display.current = 2;
    display.selected = selected;
    for (const Case& c : cases) {
        display.show_revisions = c.show;
        EXPECT_EQ(IsRevisionLevelVisible(display, c.level, c.threshold), c.visible)
            << "show " << c.show << " level " << c.level << " threshold " << c.threshold;
    }
    display.show_revisions = RevisionDisplay::kAll;
    display.showing_script = false;
    EXPECT_FALSE(IsRevisionLevelVisible(display, 2, 0));
}

TEST(CharacterFormat, VisibleTagCategory)
{
    const TagCategoryArray categories = {TagCategory("Props", "#FF0000", "a", true),
                                         TagCategory("Cast", "#00FF00", "b", false),
                                         TagCategory("Sound", "#0000FF", "c", true)};
    int index = 7;
    EXPECT_TRUE(FindVisibleTagCategoryIn(categories, "Hat", "c", index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(FindVisibleTagCategoryIn(categories, "Hat", "b", index));
    EXPECT_EQ(index, -1);
    EXPECT_FALSE(FindVisibleTagCategoryIn(categories, "Hat", "z", index));
    EXPECT_FALSE(FindVisibleTagCategoryIn(categories, "", "a", index));
    EXPECT_EQ(index, -1);
}

}  // namespace
