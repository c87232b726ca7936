// After a paste or a cut the page table, once pagination has finished,
// is the one a layout from scratch gives.
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "pages_fixture.h"

#include <gtest/gtest.h>

namespace {

Paragraph* ParagraphAt(Screenplay& script, size_t n)
{
    return ChainOf(script.root).at(n);
}

std::string BreaksFromScratch(Screenplay& script)
{
    script.paginator->Reset();
    return DumpBreaks(script);
}

TEST(ReorderPages, PasteInTheMiddleLeavesTheBreaksOfAFreshLayout)
{
    PagesViewer viewer;
    auto script = BuildPaged(GeneratedParagraphs(6), viewer);
    script->paginator->Finish();
    const size_t pages_before = script->paginator->GetPages().GetCount();

    Selection copied(script.get());
    Paragraph* from = ParagraphAt(*script, 20);
    Paragraph* to = ParagraphAt(*script, 45);
    copied.CopyFrom(ScriptRange(ScriptPosition(from, 0), ScriptPosition(to, to->GetLength())));
    ASSERT_FALSE(copied.paragraphs.empty());

    ScriptRange at(ScriptPosition(ParagraphAt(*script, 100), 0));
    script->PasteSelection(at, copied, nullptr);
    const std::string after_paste = DumpBreaks(*script);
    EXPECT_GT(script->paginator->GetPages().GetCount(), pages_before);
    EXPECT_EQ(after_paste, BreaksFromScratch(*script));
}

TEST(ReorderPages, CutAcrossPagesLeavesTheBreaksOfAFreshLayout)
{
    PagesViewer viewer;
    auto script = BuildPaged(GeneratedParagraphs(6), viewer);
    script->paginator->Finish();
    const size_t pages_before = script->paginator->GetPages().GetCount();

    Paragraph* from = ParagraphAt(*script, 60);
    Paragraph* to = ParagraphAt(*script, 110);
    Selection cut(script.get());
    script->CutSelection(ScriptRange(ScriptPosition(from, 3), ScriptPosition(to, 2)), &cut, false);
    const std::string after_cut = DumpBreaks(*script);
    EXPECT_LT(script->paginator->GetPages().GetCount(), pages_before);
    EXPECT_EQ(after_cut, BreaksFromScratch(*script));
}

}  // namespace
