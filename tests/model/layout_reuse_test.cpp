// Layout keeps what it worked out from one paragraph to the next (the
// measures of the format's font, the element style standing for the
// format of runs that change nothing, the run's own text): a change made
// between two passes must give the cells a layout from scratch gives.
#include "pages_fixture.h"

#include "model/scriptstyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

const std::vector<FixtureParagraph>& ReuseScript()
{
    static const std::vector<FixtureParagraph> paragraphs = GeneratedParagraphs(3);
    return paragraphs;
}

// Every cell of every page with what layout measured and the format it
// was made in, one line each.
std::string DumpCells(Screenplay& script)
{
    script.paginator->Finish();
    std::ostringstream out;
    const PageInfoArray& pages = script.paginator->GetPages();
    for (size_t p = 0; p < pages.GetCount(); ++p) {
        const LayoutArray& cells = pages.Item(p).layout;
        for (size_t i = 0; i < cells.GetCount(); ++i) {
            const LayoutCell& c = cells[i];
            const ScriptStyle& f = c.format;
            out << p << ' ' << GetCellText(c).utf8_string() << '|' << c.x << ',' << c.y << ' ' << c.width
                << 'x' << c.height << ' ' << c.line_height << ' ' << c.char_width << ' '
                << int(c.fixed_pitch) << ' ' << f.font.str().utf8_string() << ' ' << f.size << ' '
                << f.weight << ' ' << f.underline << ' ' << f.effects << ' ' << f.leftindent
                << ' ' << f.set_mask << ' ' << f.name.str().utf8_string() << ' '
                << f.basestyle.str().utf8_string() << '\n';
        }
    }
    return out.str();
}

struct ChangeCase {
    const char* name;
    std::function<void(Screenplay&)> change;
    bool changes_cells = true;
};

void SetActionText(Screenplay& script, const wxString& text)
{
    for (Paragraph* p = script.root; p != nullptr; p = p->GetNext()) {
        if (p->style->IsBuiltinType(kAction)) {
            p->GetLeaf(0)->text = text;
            return;
        }
    }
}

}  // namespace

TEST(LayoutReuse, AChangeBetweenTwoPassesGivesTheCellsOfALayoutFromScratch)
{
    const std::vector<ChangeCase> cases = {
        {"element font size", [](Screenplay& s) { s.styles[kAction]->size = 14; }},
        {"element bold", [](Screenplay& s) { s.styles[kDialogue]->weight = kWeightBold; }},
        {"element underlined", [](Screenplay& s) { s.styles[kCharacter]->underline = 1; }},
        {"element face",
         [](Screenplay& s) { s.styles[kAction]->font = wxString(wxS("Sans")); }},
        {"element indent", [](Screenplay& s) { s.styles[kDialogue]->leftindent += 100; }},
        {"element capitals",
         [](Screenplay& s) { s.styles[kAction]->effects |= kEffectAllCaps; }},
        // Whether the elements' cells change with it depends on the faces
        // the system has.
        {"normal face",
         [](Screenplay& s) { s.styles[kNormalText]->font = wxString(wxS("Sans")); }, false},
        {"page margins",
         [](Screenplay& s) {
             s.margin_left += 200;
             s.margin_right += 100;
         }},
        {"paragraph text",
         [](Screenplay& s) { SetActionText(s, wxS("Short now, and it then runs on.")); }},
        {"paragraph text with a control character",
         [](Screenplay& s) { SetActionText(s, wxS("A tab\there and on it goes.")); }},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PagesViewer viewer;
        auto reused = BuildPaged(ReuseScript(), viewer);
        const std::string before = DumpCells(*reused);
        c.change(*reused);
        reused->InvalidatePages(1, nullptr);
        const std::string after = DumpCells(*reused);

        auto fresh = BuildPaged(ReuseScript(), viewer);
        c.change(*fresh);
        EXPECT_EQ(after, DumpCells(*fresh));
        if (c.changes_cells) {
            EXPECT_NE(after, before);
        }
    }
}

// A word split across runs that change nothing moves whole, as it does in
// one run: the lines read the same and start at the same place wherever
// the runs split.
TEST(LayoutReuse, RunsThatChangeNothingBreakLinesAsOneRunDoes)
{
    const wxString text = wxS(
        "The keeper climbs the stairs again, counting each of the hundred and twelve steps "
        "aloud, and stops at the window to watch the boat come round the point.");
    PagesViewer viewer;
    auto script = BuildPaged({{Element::Action, text.utf8_string()},
                              {Element::Dialogue, "After it."}},
                             viewer);
    // Each line's text and the x of its first cell.
    const auto lines = [&script]() {
        script->InvalidatePages(1, nullptr);
        script->paginator->Finish();
        std::vector<std::string> result;
        const LayoutArray& cells = script->paginator->GetPages().Item(0).layout;
        int y = -1;
        for (size_t i = 0; i < cells.GetCount(); ++i) {
            if (cells[i].text_cell == 0)
                continue;
            if (cells[i].y != y)
                result.push_back(std::to_string(cells[i].x) + ":");
            y = cells[i].y;
            result.back() += GetCellText(cells[i]).utf8_string();
        }
        return result;
    };
    const std::vector<std::string> one_run = lines();
    ASSERT_GT(one_run.size(), 3u);
    Paragraph* p = script->root;
    for (size_t split = 1; split + 1 < text.length(); split += 5) {
        SCOPED_TRACE(split);
        p->ClearText();
        p->GetLeaf(0)->text = text.Left(split);
        p->AppendLeaf(TextLeaf(text.Mid(split), ScriptStyle(nullptr, 0)));
        ASSERT_EQ(p->GetLeafCount(), 2u);
        EXPECT_EQ(lines(), one_run);
    }
}

// Where a run's format is said to change nothing, merging it gives the
// element style back exactly; the plain run is said so.
TEST(ScriptStyleMergesToBase, HoldsOnlyWhenTheMergeGivesTheBaseBack)
{
    PagesViewer viewer;
    auto script = BuildPaged({{Element::Dialogue, "Hello."}}, viewer);
    Paragraph* p = script->root;
    ScriptStyle element(nullptr, 0);
    p->style->Merge(element, *p->style->GetBaseStyle());
    element.revision = 2;
    element.set_mask |= kStyleRevision;

    struct Case {
        const char* name;
        std::function<void(ScriptStyle&)> set;
        bool plain;
    };
    const std::vector<Case> cases = {
        {"nothing", [](ScriptStyle&) {}, true},
        {"a lower revision", [](ScriptStyle& f) { f.SetRevision(1); }, true},
        {"a tag label alone", [](ScriptStyle& f) { f.tag_label = "x"; }, true},
        {"bold", [](ScriptStyle& f) { f.weight = kWeightBold; f.set_mask |= kStyleWeight; }, false},
        {"a colour", [](ScriptStyle& f) { f.SetTextColour(StyleColour(255, 0, 0)); }, false},
        {"capitals", [](ScriptStyle& f) { f.AddEffects(kEffectAllCaps); }, false},
        {"a higher revision", [](ScriptStyle& f) { f.SetRevision(3); }, false},
        {"a reviser", [](ScriptStyle& f) { f.revision_by = "Ann"; }, false},
        {"a tag",
         [](ScriptStyle& f) {
             f.tag_label = "x";
             f.tag_category = "Props";
         },
         false},
        {"a name", [](ScriptStyle& f) { f.name = "Whisper"; }, false},
        {"a base", [](ScriptStyle& f) { f.basestyle = "Action"; }, false},
        {"an enter style", [](ScriptStyle& f) { f.style_enter = "Action"; }, false},
        {"a link", [](ScriptStyle& f) { f.link = "http://example.com"; f.set_mask |= kStyleLink; },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptStyle run(nullptr, 0);
        c.set(run);
        ScriptStyle merged(nullptr, 0);
        run.Merge(merged, element);
        EXPECT_EQ(run.MergesToBase(element), c.plain);
        if (run.MergesToBase(element)) {
            EXPECT_TRUE(merged == element);
            EXPECT_EQ(merged.name, element.name);
            EXPECT_EQ(merged.owner, element.owner);
            EXPECT_EQ(merged.builtin, element.builtin);
        }
    }
}
