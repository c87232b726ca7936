#include "pages_fixture.h"

#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// The first and last text cell of a paragraph on a page; false when none.
bool CellsOf(const PageInfo& page, const Paragraph* p, int32_t& from, int32_t& to)
{
    from = -1;
    to = -1;
    for (size_t i = 0; i < page.layout.GetCount(); ++i) {
        const LayoutCell& cell = page.layout[i];
        if (cell.text_cell == 0 || cell.range_start.paragraph != p)
            continue;
        if (from < 0)
            from = static_cast<int32_t>(i);
        to = static_cast<int32_t>(i);
    }
    return from >= 0;
}

// What the view does after an edit at the position.
void Relayout(Screenplay& script, const ScriptPosition& at)
{
    const int32_t index = script.FindPageIndex(at.paragraph);
    if (index < 0) {
        script.paginator->RestartLater(1);
        return;
    }
    PageInfo* page = script.paginator->GetPage(static_cast<uint32_t>(index) + 1);
    int32_t from = 0;
    int32_t to = 0;
    if (!CellsOf(*page, at.paragraph, from, to)) {
        script.InvalidatePages(static_cast<uint32_t>(index) + 1, at.paragraph);
        return;
    }
    std::unique_ptr<wxDC> dc = CreateLayoutContext(script.viewer);
    ScriptPosition position = at;
    script.layout.RelayoutParagraph(*dc, *page, position, from, to);
}

std::vector<FixtureParagraph> TextsOf(const Screenplay& script)
{
    std::vector<FixtureParagraph> paragraphs;
    for (Paragraph* p = script.root; p != nullptr; p = p->GetNext()) {
        const Element element = static_cast<Element>(script.GetStyleIndex(p->style->GetBaseStyle()));
        paragraphs.push_back({element, p->GetText().utf8_string()});
    }
    return paragraphs;
}

// A caller that found no cells of the paragraph on the page passes no
// range: the page is laid out again instead of cells before the first read.
TEST(Relayout, AParagraphWithoutCellsOnThePageMarksThePageForLayout)
{
    PagesViewer viewer;
    auto script = BuildPaged({{Element::Action, "One."}, {Element::Action, "Two."}}, viewer);
    script->paginator->Finish();
    PageInfo& page = *script->paginator->GetPage(1);
    ASSERT_FALSE(page.dirty);
    std::unique_ptr<wxDC> dc = CreateLayoutContext(script->viewer);
    ScriptPosition position(script->root, 0);
    int32_t from = -1;
    int32_t to = -1;
    script->layout.RelayoutParagraph(*dc, page, position, from, to);
    EXPECT_TRUE(page.dirty);
    EXPECT_FALSE(page.repaint_valid);
}

TEST(Relayout, RandomEditsEndWithTheBreaksOfALayoutFromScratch)
{
    PagesViewer viewer;
    viewer.visible = {1, 2};
    auto script = BuildPaged(GeneratedParagraphs(8), viewer);
    script->paginator->Finish();
    std::mt19937 random(20261213);
    const char* words[] = {"x", " and then some more words to carry the line", "", "Stop. He"};
    for (int edit = 0; edit < 60; ++edit) {
        std::vector<Paragraph*> chain = ChainOf(script->root);
        Paragraph* p = chain[random() % chain.size()];
        const int32_t length = p->GetLength();
        const int kind = static_cast<int>(random() % 4);
        ScriptPosition at(p, length > 0 ? static_cast<int32_t>(random() % (length + 1)) : 0);
        wxString text = p->GetText();
        if (kind == 2 && length > 5) {
            text.erase(static_cast<size_t>(std::min(at.offset, length - 5)), 5);
            at.offset = std::min(at.offset, length - 5);
        } else {
            text.insert(static_cast<size_t>(at.offset), wxString::FromUTF8(words[kind]));
        }
        p->ClearText();
        p->GetLeaf(0)->text = text;
        Relayout(*script, at);
        if (edit % 7 == 0)
            StepTimer(script->paginator->GetStartTimer());
    }
    const std::string relaid = DumpBreaks(*script);

    PagesViewer fresh_viewer;
    auto fresh = BuildPaged(TextsOf(*script), fresh_viewer);
    EXPECT_EQ(relaid, DumpBreaks(*fresh));
}

TEST(Relayout, TypingThatKeepsTheLineCountKeepsTheFollowingCells)
{
    PagesViewer viewer;
    auto script = BuildPaged({{Element::Action, "Rain falls."},
                              {Element::Action, "The door opens."},
                              {Element::Action, "Nobody comes in."}},
                             viewer);
    script->paginator->Finish();
    PageInfo* page = script->paginator->GetPage(1);
    const size_t cells = page->layout.GetCount();
    Paragraph* second = script->root->GetNext();
    second->GetLeaf(0)->text = "The door opens!";
    int32_t from = 0;
    int32_t to = 0;
    ASSERT_TRUE(CellsOf(*page, second, from, to));
    std::unique_ptr<wxDC> dc = CreateLayoutContext(&viewer);
    ScriptPosition position(second, 14);
    script->layout.RelayoutParagraph(*dc, *page, position, from, to);
    EXPECT_TRUE(page->repaint_valid);
    EXPECT_EQ(page->layout.GetCount(), cells);
    EXPECT_EQ(page->first_cell, from);
    EXPECT_EQ(GetCellText(page->layout[static_cast<size_t>(from)]), "The door opens!");
    EXPECT_FALSE(script->paginator->GetStartTimer().IsRunning());
}

TEST(Relayout, AddingALineLaysTheVisiblePagesOutAndRestartsLater)
{
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 120), viewer);
    script->paginator->Finish();
    Paragraph* p = FindParagraphByIndex(script->root, 30);
    ASSERT_EQ(script->FindPageIndex(p), 1);
    p->GetLeaf(0)->text = wxString('x', 130);
    Relayout(*script, ScriptPosition(p, 5));
    EXPECT_TRUE(script->paginator->GetStartTimer().IsRunning());
    EXPECT_EQ(script->paginator->GetNextPage(), 4u);
}

TEST(Relayout, RemoveCountKeepsOneCellAndCountsCellsOfALine)
{
    PagesViewer viewer;
    auto script = BuildPaged(Repeat(Element::Action, "Rain.", 5), viewer);
    script->paginator->Finish();
    LayoutArray cells = script->paginator->GetPage(1)->layout;
    const size_t count = cells.GetCount();
    ASSERT_GE(count, 3u);
    ScriptPosition position;
    CapturedLog log;
    script->layout.RemoveCount(cells, static_cast<int32_t>(count), position);
    EXPECT_EQ(log.Count("ScriptLayout::RemoveCount(): remove_count underflow"), 1u);
    EXPECT_EQ(cells.GetCount(), 1u);
    EXPECT_EQ(position.paragraph, FindParagraphByIndex(script->root, 1));

    LayoutArray line;
    LayoutCell text;
    LayoutCell extra;
    extra.text_cell = 0;
    line.Add(text);
    line.Add(extra);
    line.Add(extra);
    line.Add(text);
    EXPECT_EQ(ScriptLayout::CountCellsForward(line, 0), 3);
    EXPECT_EQ(ScriptLayout::CountCellsForward(line, 3), 1);
    EXPECT_EQ(ScriptLayout::CountCellsBackward(line, 0), 1);
    EXPECT_EQ(ScriptLayout::CountCellsBackward(line, 3), 3);
}

}  // namespace
