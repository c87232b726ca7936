#include "model/screenplay.h"

#include "fixtures/screenplay_builder.h"
#include "model/paragraph.h"
#include "model/titlepage.h"
#include "prefs/prefs.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>

namespace {

const char* const kStyleNames[] = {"Normal Text", "Scene Heading", "Action", "Character",
                                   "Parenthetical", "Dialogue", "Transition", "Shot"};

TEST(DefaultStyles, EightBuiltInElementsInTheirOrder)
{
    Screenplay screenplay(nullptr);
    ASSERT_EQ(screenplay.styles.size(), 8u);
    for (int32_t i = 0; i < kBuiltinCount; ++i) {
        const ScriptStyle& style = *screenplay.styles[i];
        EXPECT_EQ(style.name, kStyleNames[i]);
        EXPECT_EQ(style.builtin_index, i);
        EXPECT_TRUE(style.IsBuiltin()) << i;
        EXPECT_EQ(style.owner, &screenplay);
        EXPECT_EQ(style.font, GetPrefs().GetString("Default font"));
        EXPECT_EQ(style.size, 12);
        EXPECT_TRUE(style.IsSet(kStyleName | kStyleFace | kStyleSize)) << i;
        EXPECT_EQ(style.basestyle, i == 0 ? "" : "Normal Text");
        EXPECT_EQ(style.number_start, "1");
    }
}

TEST(DefaultStyles, EffectiveIndentsSpacingAndAlignment)
{
    struct Case {
        int32_t index;
        int32_t left;
        int32_t right;
        double spacebefore;
        int32_t align;
        bool keepwithnext;
        bool all_caps;
        const char* number_format;
    };
    const Case cases[] = {
        {kNormalText, 0, 0, 0.0, kAlignLeft, false, false, "#"},
        {kSceneHeading, 0, 0, 2.0, kAlignLeft, true, true, "#"},
        {kAction, 0, 0, 1.0, kAlignLeft, false, false, "#"},
        {kCharacter, 635, 0, 1.0, kAlignLeft, true, true, "(#)"},
        {kParenthetical, 508, 508, 0.0, kAlignLeft, true, false, "#"},
        {kDialogue, 330, 254, 0.0, kAlignLeft, false, false, "#"},
        {kTransition, 1016, 127, 1.0, kAlignRight, false, true, "#"},
        {kShot, 0, 0, 1.0, kAlignLeft, true, true, "#:"},
    };
    Screenplay screenplay(nullptr);
    for (const Case& c : cases) {
        const ScriptStyle style = screenplay.ResolveStyle(*screenplay.styles[c.index]);
        EXPECT_EQ(style.leftindent, c.left) << kStyleNames[c.index];
        EXPECT_EQ(style.rightindent, c.right) << kStyleNames[c.index];
        EXPECT_EQ(style.spacebefore, c.spacebefore) << kStyleNames[c.index];
        EXPECT_EQ(style.align, c.align) << kStyleNames[c.index];
        EXPECT_EQ(style.keepwithnext, c.keepwithnext) << kStyleNames[c.index];
        EXPECT_EQ(style.HasEffect(kEffectAllCaps), c.all_caps) << kStyleNames[c.index];
        EXPECT_EQ(screenplay.styles[c.index]->number_format, c.number_format) << kStyleNames[c.index];
    }
    const ScriptStyle& heading = *screenplay.styles[kSceneHeading];
    EXPECT_EQ(heading.number_position, 3);
    EXPECT_EQ(heading.omitted_text, "OMITTED");
    EXPECT_EQ(heading.effects, kEffectAllCaps);
    EXPECT_EQ(heading.effects_set, kEffectAllCaps);
    EXPECT_TRUE(screenplay.styles[kTransition]->IsSet(kStyleAlign | kStyleLeftIndent | kStyleRightIndent));
    EXPECT_FALSE(screenplay.styles[kAction]->IsSet(kStyleLeftIndent | kStyleKeepWithNext));
}

TEST(DefaultStyles, ElementFlowOnEnterAndTab)
{
    struct Case {
        int32_t index;
        const char* enter;
        const char* tab_before;
        const char* tab_after;
    };
    const Case cases[] = {
        {kNormalText, "", "", ""},
        {kSceneHeading, "Action", "", "Action"},
        {kAction, "", "Character", ""},
        {kCharacter, "Dialogue", "Action", "Parenthetical"},
        {kParenthetical, "Dialogue", "Dialogue", "Dialogue"},
        {kDialogue, "Action", "Parenthetical", "Parenthetical"},
        {kTransition, "Scene Heading", "", "Action"},
        {kShot, "Action", "", "Action"},
    };
    Screenplay screenplay(nullptr);
    for (const Case& c : cases) {
        const ScriptStyle& style = *screenplay.styles[c.index];
        EXPECT_EQ(style.style_enter, c.enter) << kStyleNames[c.index];
        EXPECT_EQ(style.style_tab_before, c.tab_before) << kStyleNames[c.index];
        EXPECT_EQ(style.style_tab_after, c.tab_after) << kStyleNames[c.index];
    }
}

TEST(DefaultStyles, ResetStylesDropsUserStylesAndRestoresChangedOnes)
{
    auto screenplay = BuildScreenplay({{Element::Dialogue, "Hello."}});
    ScriptStyle* user = new ScriptStyle(screenplay.get(), 0);
    user->name = "Lyrics";
    screenplay->styles.push_back(user);
    screenplay->styles[kDialogue]->leftindent = 99;
    screenplay->header_style.size = 20;

    screenplay->ResetStyles();
    EXPECT_EQ(screenplay->styles.size(), 8u);
    EXPECT_EQ(screenplay->styles[kDialogue]->leftindent, 330);
    EXPECT_EQ(screenplay->header_style.basestyle, "Normal Text");
    EXPECT_EQ(screenplay->header_style.size, 12);
    // Paragraphs still find their element after the styles were replaced.
    EXPECT_TRUE(screenplay->root->style->IsBuiltinType(kDialogue));
    EXPECT_EQ(screenplay->ResolveStyle(screenplay->root->style).leftindent, 330);
}

TEST(DefaultStyles, HeaderAndFooterStylesDeriveFromNormalText)
{
    Screenplay screenplay(nullptr);
    for (const ScriptStyle* style : {&screenplay.header_style, &screenplay.footer_style}) {
        EXPECT_EQ(style->owner, &screenplay);
        EXPECT_FALSE(style->IsBuiltin());
        EXPECT_EQ(style->basestyle, "Normal Text");
    }
}

TEST(DefaultLists, ListsHoldTheDefaultEntriesAndAppendTwiceWhenAskedTwice)
{
    Screenplay screenplay(nullptr);
    const wxArrayString intros = screenplay.scene_intros;
    ASSERT_EQ(intros.size(), 3u);
    EXPECT_EQ(intros[0], "INT.");
    EXPECT_EQ(intros[2], "INT./EXT.");
    ASSERT_EQ(screenplay.scene_times.size(), 9u);
    EXPECT_EQ(screenplay.scene_times[0], "DAY");
    EXPECT_EQ(screenplay.scene_times[8], "THE NEXT DAY");
    ASSERT_EQ(screenplay.extensions.size(), 4u);
    EXPECT_EQ(screenplay.extensions[3], "(SUBTITLE)");
    ASSERT_EQ(screenplay.transitions.size(), 9u);
    EXPECT_EQ(screenplay.transitions[0], "CUT TO:");
    EXPECT_EQ(screenplay.transitions[4], "DISSOLVE TO:");
    EXPECT_EQ(screenplay.transitions[7], "JUMP CUT TO:");
    for (const wxString& transition : screenplay.transitions)
        EXPECT_EQ(transition, transition.Upper());

    screenplay.other_list = kOtherListTransitions;
    screenplay.character_list_row = 4;
    screenplay.CreateDefaultLists();
    EXPECT_EQ(screenplay.scene_intros.size(), 6u);
    EXPECT_EQ(screenplay.scene_times.size(), 18u);
    EXPECT_EQ(screenplay.extensions.size(), 8u);
    EXPECT_EQ(screenplay.transitions.size(), 18u);
    EXPECT_EQ(screenplay.scene_intros[3], "INT.");
    EXPECT_EQ(screenplay.other_list, kOtherListSceneIntros);
    EXPECT_EQ(screenplay.character_list_row, -1);
    EXPECT_EQ(screenplay.navigator_show, GetPrefs().GetInt("Navigator show"));
    EXPECT_EQ(screenplay.navigator_pagecount, GetPrefs().GetInt("Navigator page count"));
}

TEST(DefaultTagCategories, TwentyTwoShownCategoriesWithFixedIdentifiers)
{
    Screenplay screenplay(nullptr);
    ASSERT_EQ(screenplay.tag_categories.size(), 22u);
    for (const TagCategory& category : screenplay.tag_categories)
        EXPECT_TRUE(category.show) << category.name;
    const TagCategory& cast = screenplay.tag_categories.front();
    EXPECT_EQ(cast.name, "Cast");
    EXPECT_EQ(cast.color, "#0000FF");
    EXPECT_EQ(cast.uuid, "8f6683ce-091e-4bdf-8328-ffb77e533f72");
    const TagCategory& makeup = screenplay.tag_categories[8];
    EXPECT_EQ(makeup.name, "Makeup/Hair");
    EXPECT_EQ(makeup.uuid, "cc593c50-ae61-430c-aa7b-9c23aabf5ae3");
    const TagCategory& notes = screenplay.tag_categories.back();
    EXPECT_EQ(notes.name, "Notes");
    EXPECT_EQ(notes.color, "#FFD700");
    EXPECT_EQ(notes.uuid, "67605ea1-853a-4634-99e3-e870d54ac813");

    screenplay.tag_categories.emplace_back("Extra", "#123456", "", false);
    EXPECT_EQ(screenplay.tag_categories.back().uuid.length(), 36u) << "an empty uuid gets a new one";
    screenplay.tag_categories.front().show = false;
    screenplay.CreateDefaultTagCategories();
    EXPECT_EQ(screenplay.tag_categories.size(), 22u);
    EXPECT_TRUE(screenplay.tag_categories.front().show);
}

TEST(DefaultTitlePage, FortyEightParagraphsWithTheirFields)
{
    Screenplay screenplay(nullptr);
    const std::vector<Paragraph*> chain = ChainOf(screenplay.title_page->GetRoot());
    ASSERT_EQ(chain.size(), 48u);
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_EQ(chain[i]->index, i);
        EXPECT_TRUE(chain[i]->style->IsBuiltinType(kNormalText));
        EXPECT_EQ(chain[i]->GetLeafCount(), 1u);
    }
    EXPECT_EQ(screenplay.GetTitlePageField("Title"), "TITLE");
    EXPECT_EQ(screenplay.GetTitlePageField("Author"), "Author's Name");
    EXPECT_EQ(screenplay.GetTitlePageField("Copyright"),
              wxString::Format("Copyright (c) %d", wxDateTime::Now().GetYear()));
    EXPECT_EQ(screenplay.GetTitlePageField("Draft"), "Draft\ninformation");
    EXPECT_EQ(screenplay.GetTitlePageField("Contact"), "Contact\ninformation");
    EXPECT_EQ(screenplay.GetTitlePageField("Producer"), "");

    const Paragraph* title = chain[16];
    EXPECT_EQ(title->Extras().bookmark, "Title");
    EXPECT_EQ(title->style->align, kAlignCentre);
    EXPECT_TRUE(title->style->IsSet(kStyleAlign));
    EXPECT_EQ(title->GetLeaf(0)->format->underline, 1);
    EXPECT_TRUE(title->GetLeaf(0)->format->IsSet(kStyleUnderline));
    EXPECT_EQ(chain[20]->GetText(), "Written by");
    for (size_t i : {17u, 18u, 19u, 20u, 21u, 22u})
        EXPECT_TRUE(chain[i]->style->IsSet(kStyleAlign)) << i + 1;
    for (size_t i : {15u, 23u, 43u, 47u})
        EXPECT_FALSE(chain[i]->style->IsSet(kStyleAlign)) << i + 1;
    EXPECT_FALSE(chain[22]->GetLeaf(0)->format->IsSet(kStyleUnderline));
    // The script's chain is not part of it.
    EXPECT_EQ(screenplay.root->GetNext(), nullptr);
}

}  // namespace
