#include "model/paragraph.h"
#include "model/screenplay.h"
#include "pages_fixture.h"
#include "xml_fixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(ApplyFormatting, TemplateSettingsAndStyles)
{
    DocumentViewer viewer;
    Screenplay screenplay(&viewer);
    screenplay.dialogue_continues = false;
    screenplay.margin_left = 300;
    screenplay.page_width = 1000;
    ParsedXml parsed = ParseXml(
        "<document><styles><style builtin='1' builtin_index='2' name='Action' leftindent='55'/>"
        "<style name='Song'/></styles><settings margin_left='0' margin_top='400' page_width='2100'"
        " page_header='{PageRevColor} #.' more_text='(more)' pages_locked='true'/></document>");
    EXPECT_TRUE(screenplay.ApplyFormatting(parsed.root()));
    EXPECT_EQ(screenplay.styles[kAction]->leftindent, 55);
    EXPECT_EQ(screenplay.styles.back()->name, "Song");
    EXPECT_FALSE(screenplay.break_on_sentences);
    EXPECT_FALSE(screenplay.dialogue_continues);
    EXPECT_EQ(screenplay.margin_left, 300);
    EXPECT_EQ(screenplay.margin_top, 400);
    EXPECT_EQ(screenplay.page_width, 1000);
    EXPECT_FALSE(screenplay.pages_locked);
    EXPECT_EQ(screenplay.page_header, "{PageColor} #.");
    EXPECT_EQ(screenplay.more_text, "(more)");
    EXPECT_TRUE(screenplay.IsModified());

    EXPECT_TRUE(screenplay.ApplyFormatting(nullptr));
    EXPECT_EQ(screenplay.styles.size(), 8u);
    EXPECT_NE(screenplay.styles[kAction]->leftindent, 55);
}

TEST(CopyListsFrom, ListsSettingsAndStyles)
{
    Screenplay source(nullptr);
    source.locations = Strings({"HALL"});
    source.margin_left = 999;
    source.revision = 3;
    source.pages_locked = true;
    source.scene_time_separator = " / ";
    auto* user = new ScriptStyle(&source, 0);
    user->name = "Song";
    source.styles.push_back(user);
    source.styles[kDialogue]->leftindent = 77;

    Screenplay without(nullptr);
    without.CopyListsFrom(source, false);
    EXPECT_EQ(without.locations, Strings({"HALL"}));
    EXPECT_EQ(without.margin_left, 999);
    EXPECT_EQ(without.revision, 0u);
    EXPECT_FALSE(without.pages_locked);
    EXPECT_NE(without.scene_time_separator, " / ");
    ASSERT_EQ(without.styles.size(), 9u);
    EXPECT_EQ(without.styles[8]->owner, &without);
    EXPECT_EQ(without.styles[kDialogue]->leftindent, 77);
    EXPECT_EQ(without.styles[kDialogue]->owner, &without);

    Screenplay with(nullptr);
    with.CopyListsFrom(source, true);
    EXPECT_EQ(with.revision, 3u);
    EXPECT_TRUE(with.pages_locked);
}

}  // namespace

namespace {

TEST(ApplyFormatting, PaginatesAfreshAsFarAsTheCaretAndGoesOnBehind)
{
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain falls on the roof of the barn.", 120), viewer);
    script->paginator->Finish();
    const std::string before = DumpBreaks(*script);
    script->edit.caret = ScriptPosition(script->paginator->GetPage(3)->start.paragraph, 0);

    ParsedXml parsed = ParseXml("<document><settings margin_top='2500'/></document>");
    ASSERT_TRUE(script->ApplyFormatting(parsed.root()));
    // The caret's page is laid out again at once (its page now starts
    // elsewhere), the rest follows in the background.
    const Paginator& paginator = *script->paginator;
    EXPECT_TRUE(paginator.IsRunning());
    ASSERT_GE(paginator.GetPages().GetCount(), 3u);
    const PageInfo& last_laid = paginator.GetPages().Item(paginator.GetPages().GetCount() - 2);
    EXPECT_TRUE(last_laid.end >= script->edit.caret);

    const std::string after = DumpBreaks(*script);
    EXPECT_NE(after, before);
    PagesViewer fresh_viewer;
    auto fresh = BuildPaged(Repeat(Element::Action, "Rain falls on the roof of the barn.", 120), fresh_viewer);
    fresh->margin_top = script->margin_top;
    EXPECT_EQ(DumpBreaks(*fresh), after);
}

}  // namespace
