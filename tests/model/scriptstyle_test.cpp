#include "model/scriptstyle.h"

#include "model/screenplay.h"
#include "prefs/prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A screenplay for the styles to resolve their bases in, with the writer's
// own styles appended after the eight built-in ones.
class ScriptStyleBaseTest : public ::testing::Test {
protected:
    ScriptStyle* AddUserStyle(const wxString& name, const wxString& base)
    {
        auto* style = new ScriptStyle(&m_screenplay, 0);
        style->name = name;
        style->basestyle = base;
        m_screenplay.styles.push_back(style);
        return style;
    }
    ScriptStyle* Builtin(int32_t index) { return m_screenplay.styles[index]; }
    ScriptStyle Resolved(const ScriptStyle& style)
    {
        ScriptStyle out;
        return style.Merge(out, *style.GetBaseStyle());
    }

    Screenplay m_screenplay{nullptr};
};

TEST(ScriptStyleRecord, ConstructionGivesTheDefaults)
{
    struct Case {
        uint8_t builtin;
        int32_t builtin_index;
        bool use_base_numbering;
    };
    for (const Case& c : {Case{0, -1, true}, Case{1, 0, false}, Case{6, 5, false}}) {
        const ScriptStyle style(nullptr, c.builtin);
        SCOPED_TRACE(c.builtin);
        EXPECT_EQ(style.builtin_index, c.builtin_index);
        EXPECT_EQ(style.use_base_numbering, c.use_base_numbering);
        EXPECT_EQ(style.set_mask, 0u);
        EXPECT_EQ(style.font, GetPrefs().GetString("Default font"));
        EXPECT_EQ(style.size, 12);
        EXPECT_EQ(style.weight, kWeightNormal);
        EXPECT_EQ(style.slant, kSlantUpright);
        EXPECT_EQ(style.color, wxColour(0, 0, 0));
        EXPECT_EQ(style.bgcolor, wxColour(255, 255, 255));
        EXPECT_EQ(style.align, kAlignLeft);
        EXPECT_EQ(style.linespacing, 1.0);
        EXPECT_EQ(style.number_position, 1);
        EXPECT_EQ(style.GetBaseStyle(), &gDefaultScriptStyle);
    }
}

TEST(ScriptStyleRecord, NewStylesTakeTheDefaultFontOnceItIsReadAgain)
{
    const wxString face = GetPrefs().GetString("Default font");
    GetPrefs().SetString("Default font", "Other Mono");
    ResetDefaultScriptStyle();
    EXPECT_EQ(gDefaultScriptStyle.font, "Other Mono");
    EXPECT_EQ(ScriptStyle().font, "Other Mono");
    EXPECT_EQ(gDefaultScriptStyle.set_mask, 0u);
    GetPrefs().SetString("Default font", face);
    ResetDefaultScriptStyle();
    EXPECT_EQ(ScriptStyle().font, face);
}

TEST(ScriptStyleRecord, SetDefaultsKeepsIdentityAndTabAfter)
{
    ScriptStyle style(nullptr, 4);
    style.name = "Character";
    style.style_tab_after = "Parenthetical";
    style.style_enter = "Dialogue";
    style.requested_font = "Lost Face";
    style.fixed_pitch = true;
    style.size = 20;
    style.SetRevision(3);
    style.AddEffects(kEffectAllCaps);
    style.SetDefaults();
    EXPECT_EQ(style.name, "Character");
    EXPECT_EQ(style.style_tab_after, "Parenthetical");
    EXPECT_EQ(style.requested_font, "Lost Face");
    EXPECT_TRUE(style.fixed_pitch);
    EXPECT_EQ(style.builtin, 4);
    EXPECT_EQ(style.builtin_index, 3);
    EXPECT_TRUE(style.style_enter.empty());
    EXPECT_EQ(style.size, 12);
    EXPECT_EQ(style.revision, 0u);
    EXPECT_EQ(style.effects, 0u);
    EXPECT_EQ(style.set_mask, 0u);
}

TEST(ScriptStyleRecord, EqualityIgnoresIdentityFields)
{
    Screenplay screenplay(nullptr);
    ScriptStyle a(nullptr, 0);
    ScriptStyle b(&screenplay, 3);
    b.name = "Other";
    b.fixed_pitch = true;
    b.requested_font = "Elsewhere";
    b.use_base_numbering = a.use_base_numbering;
    EXPECT_TRUE(a == b);
}

TEST(ScriptStyleRecord, EqualitySeesEveryAttribute)
{
    const std::vector<std::function<void(ScriptStyle&)>> changes = {
        [](ScriptStyle& s) { s.basestyle = "Action"; },
        [](ScriptStyle& s) { s.style_enter = "Action"; },
        [](ScriptStyle& s) { s.style_tab_before = "Action"; },
        [](ScriptStyle& s) { s.style_tab_after = "Action"; },
        [](ScriptStyle& s) { s.revision_by = "Ann"; },
        [](ScriptStyle& s) { s.revision = 2; },
        [](ScriptStyle& s) { s.tag_label = "Hat"; },
        [](ScriptStyle& s) { s.tag_category = "uuid"; },
        [](ScriptStyle& s) { s.link = "https://example.org"; },
        [](ScriptStyle& s) { s.set_mask = kStyleSize; },
        [](ScriptStyle& s) { s.font = "Other Face"; },
        [](ScriptStyle& s) { s.size = 13; },
        [](ScriptStyle& s) { s.underline = 1; },
        [](ScriptStyle& s) { s.weight = kWeightBold; },
        [](ScriptStyle& s) { s.slant = kSlantItalic; },
        [](ScriptStyle& s) { s.color = wxColour(0, 0, 1); },
        [](ScriptStyle& s) { s.color = wxColour(0, 0, 0, 128); },
        [](ScriptStyle& s) { s.bgcolor = wxColour(); },
        [](ScriptStyle& s) { s.spacebefore = 1.0; },
        [](ScriptStyle& s) { s.column = 2; },
        [](ScriptStyle& s) { s.linespacing = 2.0; },
        [](ScriptStyle& s) { s.keepwithnext = true; },
        [](ScriptStyle& s) { s.pagebreakbefore = true; },
        [](ScriptStyle& s) { s.dualdialogue = true; },
        [](ScriptStyle& s) { s.actbreak = true; },
        [](ScriptStyle& s) { s.align = kAlignCentre; },
        [](ScriptStyle& s) { s.leftindent = 1; },
        [](ScriptStyle& s) { s.rightindent = 1; },
        [](ScriptStyle& s) { s.firstlineindent = 1; },
        [](ScriptStyle& s) { s.numbering = true; },
        [](ScriptStyle& s) { s.number_locked = true; },
        [](ScriptStyle& s) { s.use_base_numbering = false; },
        [](ScriptStyle& s) { s.autoomit = true; },
        [](ScriptStyle& s) { s.number_start = "5"; },
        [](ScriptStyle& s) { s.number_format = "#."; },
        [](ScriptStyle& s) { s.omitted_text = "OMITTED"; },
        [](ScriptStyle& s) { s.number_reset_after = 1; },
        [](ScriptStyle& s) { s.number_mode = kNumberModeAB2; },
        [](ScriptStyle& s) { s.number_position = 3; },
        [](ScriptStyle& s) { s.effects_set = kEffectAllCaps; },
        [](ScriptStyle& s) { s.effects = kEffectAllCaps; },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
        const ScriptStyle plain;
        ScriptStyle changed;
        changes[i](changed);
        EXPECT_FALSE(plain == changed) << "change " << i;
        EXPECT_TRUE(plain != changed) << "change " << i;
    }
}

TEST_F(ScriptStyleBaseTest, CopyKeepsTheCachedBaseAssignmentDropsIt)
{
    ScriptStyle style(&m_screenplay, 0);
    style.SetBaseStyle(*Builtin(kDialogue));
    ASSERT_TRUE(style.HasCachedBase());

    const ScriptStyle copy(style);
    EXPECT_TRUE(copy.HasCachedBase());
    ScriptStyle assigned;
    assigned = style;
    EXPECT_FALSE(assigned.HasCachedBase());
    EXPECT_EQ(assigned.GetBaseStyle(), Builtin(kDialogue));
    EXPECT_TRUE(assigned.HasCachedBase());
}

TEST_F(ScriptStyleBaseTest, UnknownBaseNameResolvesToNormalTextAndCachesIt)
{
    ScriptStyle style(&m_screenplay, 0);
    style.basestyle = "No Such Element";
    EXPECT_EQ(style.GetBaseStyle(), Builtin(kNormalText));
    EXPECT_TRUE(style.HasCachedBase());
    EXPECT_TRUE(style.IsBuiltinType(kNormalText));
    EXPECT_FALSE(style.IsBuiltinType(kAction));
}

TEST(ScriptStyleRecord, WithoutOwnerOnlyTheStyleItselfAnswers)
{
    ScriptStyle style(nullptr, 3);
    style.basestyle = "Dialogue";
    style.AddEffects(kEffectStrikethrough);
    EXPECT_EQ(style.GetBaseStyle(), &gDefaultScriptStyle);
    EXPECT_TRUE(style.IsBuiltinType(kAction));
    EXPECT_FALSE(style.IsBuiltinType(kDialogue));
    EXPECT_TRUE(style.HasEffect(kEffectStrikethrough));
    EXPECT_FALSE(style.HasEffect(kEffectAllCaps));
}

TEST_F(ScriptStyleBaseTest, UserBaseIsFoundByNameEachTime)
{
    ScriptStyle* mine = AddUserStyle("Mine", "Dialogue");
    ScriptStyle style(&m_screenplay, 0);
    style.basestyle = "Mine";
    EXPECT_EQ(style.GetBaseStyle(), mine);
    EXPECT_FALSE(style.HasCachedBase());
    EXPECT_TRUE(style.IsBuiltinType(kDialogue));
    EXPECT_FALSE(style.IsBuiltinType(kCharacter));

    mine->name = "Renamed";
    EXPECT_EQ(style.GetBaseStyle(), Builtin(kNormalText));
}

TEST_F(ScriptStyleBaseTest, CachedBaseFollowsStylesThatAreReplaced)
{
    ScriptStyle style(&m_screenplay, 0);
    style.SetBaseStyle(*Builtin(kSceneHeading));
    ASSERT_TRUE(style.HasCachedBase());
    // Resetting frees every style object and makes new ones.
    m_screenplay.ResetStyles();
    EXPECT_EQ(style.GetBaseStyle(), Builtin(kSceneHeading));
    EXPECT_TRUE(style.IsBuiltinType(kSceneHeading));
}

TEST_F(ScriptStyleBaseTest, BaseChainThatLoopsEnds)
{
    ScriptStyle* self = AddUserStyle("Self", "Self");
    ScriptStyle* ping = AddUserStyle("Ping", "Pong");
    AddUserStyle("Pong", "Ping");
    EXPECT_FALSE(self->IsBuiltinType(kNormalText));
    EXPECT_FALSE(self->HasEffect(kEffectAllCaps));
    EXPECT_FALSE(ping->IsBuiltinType(kDialogue));
    EXPECT_FALSE(ping->HasEffect(kEffectAllCaps));

    m_screenplay.styles.back()->AddEffects(kEffectAllCaps);
    EXPECT_TRUE(ping->HasEffect(kEffectAllCaps));
    const ScriptStyle merged = Resolved(*ping);
    EXPECT_EQ(merged.name, "Ping");
}

TEST_F(ScriptStyleBaseTest, MergeLaysSetAttributesOverTheBase)
{
    ScriptStyle* heading = Builtin(kSceneHeading);
    ScriptStyle big(&m_screenplay, 0);
    big.name = "Big Heading";
    big.SetBaseStyle(*heading);
    big.size = 14;
    big.set_mask |= kStyleSize;

    const ScriptStyle merged = Resolved(big);
    EXPECT_EQ(merged.size, 14);
    EXPECT_EQ(merged.name, "Big Heading");
    EXPECT_EQ(merged.set_mask, heading->set_mask | kStyleName | kStyleSize);
    EXPECT_EQ(merged.leftindent, heading->leftindent);
    EXPECT_EQ(merged.spacebefore, heading->spacebefore);
    EXPECT_EQ(merged.effects, heading->effects);
    EXPECT_EQ(merged.font, heading->font);
    EXPECT_EQ(merged.basestyle, "Scene Heading");
}

TEST_F(ScriptStyleBaseTest, MergeOverAUserBaseLaysItOverItsElementOnce)
{
    ScriptStyle* quiet = AddUserStyle("Quiet", "Dialogue");
    quiet->slant = kSlantItalic;
    quiet->set_mask |= kStyleSlant;
    ScriptStyle run(&m_screenplay, 0);
    run.basestyle = "Quiet";
    const ScriptStyle merged = Resolved(run);
    EXPECT_EQ(merged.slant, kSlantItalic);
    EXPECT_EQ(merged.leftindent, Builtin(kDialogue)->leftindent);
    EXPECT_NE(merged.leftindent, 0);

    // Over a user base of a user base, or of Normal Text, nothing further
    // is merged: the base's unset attributes keep their defaults.
    AddUserStyle("Quieter", "Quiet");
    ScriptStyle deeper(&m_screenplay, 0);
    deeper.basestyle = "Quieter";
    EXPECT_EQ(Resolved(deeper).leftindent, 0);
    AddUserStyle("Plain", "Normal Text");
    ScriptStyle plain(&m_screenplay, 0);
    plain.basestyle = "Plain";
    EXPECT_EQ(Resolved(plain).set_mask, kStyleName);
}

TEST(ScriptStyleRecord, MergeCombinesEffectsAndKeepsTheHigherRevision)
{
    ScriptStyle base;
    base.AddEffects(kEffectAllCaps);
    base.SetRevision(4);
    ScriptStyle run;
    run.AddEffects(kEffectStrikethrough);
    run.SetRevision(2);
    ScriptStyle out;
    run.Merge(out, base);
    EXPECT_EQ(out.effects, kEffectAllCaps | kEffectStrikethrough);
    EXPECT_EQ(out.effects_set, out.effects);
    EXPECT_TRUE(out.IsSet(kStyleEffects));
    EXPECT_EQ(out.revision, 4u);

    run.SetRevision(6);
    run.ClearFormatFlags(kEffectStrikethrough);
    run.set_mask |= kStyleEffects;
    run.Merge(out, base);
    EXPECT_EQ(out.revision, 6u);
    EXPECT_TRUE(out.IsSet(kStyleRevision));
    EXPECT_EQ(out.effects, static_cast<uint64_t>(kEffectAllCaps));
}

TEST(ScriptStyleRecord, MergeTakesLinkTagFlowAndAuthorOnlyWhenGiven)
{
    ScriptStyle base;
    base.style_enter = "Action";
    base.link = "kept";
    base.set_mask |= kStyleLink;
    ScriptStyle run;
    run.link.clear();
    run.set_mask |= kStyleLink;
    run.tag_label = "Hat";
    run.revision_by = "Ann";
    ScriptStyle out;
    run.Merge(out, base);
    EXPECT_TRUE(out.link.empty());
    EXPECT_FALSE(out.IsSet(kStyleLink));
    EXPECT_EQ(out.style_enter, "Action");
    EXPECT_TRUE(out.tag_label.empty());
    EXPECT_FALSE(out.IsSet(kStyleTag));
    EXPECT_EQ(out.revision_by, "Ann");
    EXPECT_TRUE(out.IsSet(kStyleRevisionBy));

    run.tag_category = "uuid";
    run.style_tab_after = "Dialogue";
    run.Merge(out, base);
    EXPECT_EQ(out.tag_label, "Hat");
    EXPECT_TRUE(out.IsSet(kStyleTag));
    EXPECT_EQ(out.style_tab_after, "Dialogue");
}

TEST(ScriptStyleRecord, MergeIntoItselfUsesTheStyleAsItWas)
{
    ScriptStyle base;
    base.size = 20;
    ScriptStyle run;
    run.weight = kWeightBold;
    run.set_mask |= kStyleWeight;
    run.Merge(run, base);
    EXPECT_EQ(run.size, 20);
    EXPECT_EQ(run.weight, kWeightBold);
}

TEST(ScriptStyleRecord, SettersKeepTheSetMaskInStep)
{
    ScriptStyle style;
    style.SetFaceName("Face");
    style.SetTextColour(wxColour(1, 2, 3));
    style.SetBackgroundColour(wxColour(4, 5, 6));
    EXPECT_EQ(style.set_mask, kStyleFace | kStyleColour | kStyleBackground);

    style.SetRevision(2);
    EXPECT_TRUE(style.IsSet(kStyleRevision));
    style.SetRevision(0);
    EXPECT_FALSE(style.IsSet(kStyleRevision));

    style.AddEffects(kEffectAllCaps | kEffectStrikethrough);
    EXPECT_TRUE(style.IsSet(kStyleEffects));
    style.ClearFormatFlags(kEffectStrikethrough);
    EXPECT_EQ(style.effects_set, static_cast<uint64_t>(kEffectAllCaps));
    EXPECT_TRUE(style.IsSet(kStyleEffects));
    style.ClearFormatFlags(kEffectAllCaps);
    EXPECT_FALSE(style.IsSet(kStyleEffects));

    style.tag_label = "Hat";
    style.tag_category = "uuid";
    style.set_mask |= kStyleTag;
    style.ClearTag();
    EXPECT_TRUE(style.tag_label.empty());
    EXPECT_TRUE(style.tag_category.empty());
    EXPECT_FALSE(style.IsSet(kStyleTag));
}

TEST(ScriptStyleRecord, BuiltinNames)
{
    EXPECT_EQ(ScriptStyle::GetBuiltinName(kNormalText), "Normal Text");
    EXPECT_EQ(ScriptStyle::GetBuiltinName(kParenthetical), "Parenthetical");
    EXPECT_EQ(ScriptStyle::GetBuiltinName(kShot), "Shot");
    EXPECT_TRUE(ScriptStyle::GetBuiltinName(8).empty());
    EXPECT_TRUE(ScriptStyle::GetBuiltinName(-1).empty());
}

TEST(ScriptStyleRecord, Parentheses)
{
    struct Case {
        const char* text;
        const char* added;
        const char* removed;
    };
    const Case cases[] = {
        {"", "()", ""},
        {"beat", "(beat)", "beat"},
        {"(beat", "(beat)", "beat"},
        {"beat)", "(beat)", "beat"},
        {"(beat)", "(beat)", "beat"},
        {"(", "()", ""},
        {")", "()", ""},
        {"((x))", "((x))", "(x)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddParentheses(c.text), c.added) << c.text;
        EXPECT_EQ(RemoveParentheses(c.text), c.removed) << c.text;
    }
}

TEST(ScriptStyleRecord, FixedPitchNeedsAMonospaceFaceAtTwelvePoints)
{
    ScriptStyle style;
    style.font = "Nimbus Mono PS";
    style.weight = kWeightBold;  // weight and slant of the style do not count
    style.UpdateFixedPitch();
    EXPECT_TRUE(style.fixed_pitch);
    style.size = 11;
    style.UpdateFixedPitch();
    EXPECT_FALSE(style.fixed_pitch);
    style.size = 12;
    style.font = "DejaVu Sans";
    style.UpdateFixedPitch();
    EXPECT_FALSE(style.fixed_pitch);
}

TEST(ScriptStyleRecord, HeapCopiesKeepEverything)
{
    ScriptStyle style(nullptr, 2);
    style.name = "Scene Heading";
    style.SetRevision(7);
    std::unique_ptr<ScriptStyle> copy(CloneScriptStyle(style));
    EXPECT_TRUE(*copy == style);
    EXPECT_EQ(copy->name, style.name);
    EXPECT_EQ(copy->builtin_index, 1);
    DeleteScriptStyle(copy.release());
    DeleteScriptStyle(nullptr);
}

}  // namespace
