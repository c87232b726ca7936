// Element highlighting rules: which paragraphs a screenplay's rules tint,
// and with which colour, as the view and paper read them.
#include "fixtures/screenplay_builder.h"
#include "records/highlightingrules.h"
#include "foundation/colours.h"
#include "model/screenplay.h"

#include <gtest/gtest.h>

namespace {

HighlightRule MakeRule(int32_t type, const wxString& text, const wxColour& colour)
{
    HighlightRule rule;
    rule.type = type;
    rule.text = text;
    rule.colour = colour;
    return rule;
}

const wxColour kRed(255, 0, 0);
const wxColour kBlue(0, 0, 255);
// Half and half with white, each half truncated.
const wxColour kRedTint(254, 127, 127);
const wxColour kBlueTint(127, 127, 254);

std::unique_ptr<Screenplay> RuledScript()
{
    auto s = BuildScreenplay({{Element::SceneHeading, "  INT. KITCHEN - NIGHT   "},  // 0
                              {Element::Action, "JOHN waits."},                        // 1
                              {Element::Character, "JOHN (V.O.)"},                     // 2
                              {Element::Parenthetical, "(low)"},                       // 3
                              {Element::Dialogue, "Hello."},                           // 4
                              {Element::Character, "John"},                            // 5
                              {Element::Dialogue, "Again."},                           // 6
                              {Element::Action, "MARY"},                               // 7
                              {Element::Character, "MARY"},                            // 8
                              {Element::Dialogue, "No."},                              // 9
                              {Element::SceneHeading, "EXT. YARD - DAY"},              // 10
                              {Element::Dialogue, "Orphan line."}});                   // 11
    s->highlight_rules = {MakeRule(HighlightRule::kCharacterCues, "JOHN", kRed),
                          MakeRule(HighlightRule::kSceneHeadings, "int. kitchen - night", kBlue),
                          MakeRule(HighlightRule::kOther, "MARY", kBlue),
                          MakeRule(HighlightRule::kCharacterCues, "JOHN", kBlue)};
    return s;
}

Paragraph* NthParagraph(Screenplay& s, size_t n)
{
    Paragraph* p = s.root;
    for (size_t i = 0; i < n && p != nullptr; ++i)
        p = p->GetNext();
    return p;
}

TEST(HighlightingRules, EachParagraphGetsTheTintOfTheFirstRuleThatMatchesIt)
{
    auto s = RuledScript();
    struct Case {
        size_t paragraph;
        wxColour own;      // GetParagraphHighlightColour
        wxColour drawn;    // GetElementHighlightColour
    };
    const wxColour none;
    const Case cases[] = {
        {0, kBlueTint, kBlueTint},  // heading with blanks around it
        {1, none, none},            // an action naming JOHN
        {2, kRedTint, kRedTint},    // extension dropped; first rule wins
        {3, none, kRedTint},        // parenthetical under the cue
        {4, none, kRedTint},        // dialogue after the parenthetical
        {5, kRedTint, kRedTint},    // other case of the name
        {6, none, kRedTint},
        {7, none, none},            // Other rules never match
        {8, none, none},
        {9, none, none},            // a cue without a rule shades nothing
        {10, none, none},
        {11, none, none},           // dialogue after a heading, not a cue
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paragraph);
        const Paragraph* p = NthParagraph(*s, c.paragraph);
        const wxColour own = GetParagraphHighlightColour(p);
        const wxColour drawn = GetElementHighlightColour(p);
        EXPECT_EQ(own.IsOk(), c.own.IsOk());
        if (c.own.IsOk()) {
            EXPECT_TRUE(ColoursEqual(own, c.own)) << own.GetAsString(wxC2S_HTML_SYNTAX);
        }
        EXPECT_EQ(drawn.IsOk(), c.drawn.IsOk());
        if (c.drawn.IsOk()) {
            EXPECT_TRUE(ColoursEqual(drawn, c.drawn)) << drawn.GetAsString(wxC2S_HTML_SYNTAX);
        }
    }
    EXPECT_FALSE(GetParagraphHighlightColour(nullptr).IsOk());
    EXPECT_FALSE(GetElementHighlightColour(nullptr).IsOk());
}

TEST(HighlightingRules, AUserStyleBasedOnCharacterIsMatchedLikeACue)
{
    auto s = BuildScreenplay({{Element::Character, "NARRATOR"}});
    auto* own = new ScriptStyle(s.get(), 0);
    own->name = "Voice";
    own->basestyle = "Character";
    s->styles.push_back(own);
    s->root->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*own); });
    ASSERT_TRUE(s->root->style->IsBuiltinType(kCharacter));
    s->highlight_rules = {MakeRule(HighlightRule::kCharacterCues, "narrator", kRed)};
    EXPECT_TRUE(ColoursEqual(GetParagraphHighlightColour(s->root), kRedTint));
}

TEST(HighlightingRules, RulesSortByTextIgnoringCase)
{
    const HighlightRule a = MakeRule(HighlightRule::kCharacterCues, "anna", kRed);
    const HighlightRule b = MakeRule(HighlightRule::kCharacterCues, "BOB", kRed);
    EXPECT_TRUE(CompareHighlightRules(a, b));
    EXPECT_FALSE(CompareHighlightRules(b, a));
    EXPECT_FALSE(CompareHighlightRules(a, MakeRule(HighlightRule::kSceneHeadings, "ANNA", kBlue)));
}

}  // namespace
