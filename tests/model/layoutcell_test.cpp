#include "model/layoutcell.h"

#include "harness/wx_test_environment.h"
#include "model/textleaf.h"
#include "pages_fixture.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <algorithm>
#include <functional>
#include <set>
#include <utility>

namespace {

LayoutCell Cell(const wxString& text)
{
    LayoutCell cell;
    SetCellText(cell, text);
    return cell;
}

wxString Texts(const LayoutArray& cells)
{
    wxString out;
    for (size_t i = 0; i < cells.GetCount(); ++i)
        out << GetCellText(cells[i]) << (i + 1 < cells.GetCount() ? "," : "");
    return out;
}

}  // namespace

TEST(LayoutCell, NewCellIsATextCellWithNothingElse)
{
    const LayoutCell cell;
    EXPECT_TRUE(GetCellText(cell).empty());
    EXPECT_EQ(cell.range_start.paragraph, nullptr);
    EXPECT_EQ(cell.format->owner, nullptr);
    EXPECT_FALSE(cell.format->IsBuiltin());
    EXPECT_EQ(cell.text_cell, 1);
    EXPECT_EQ(cell.fixed_pitch + cell.size_fixed + cell.first_line + cell.last_line, 0);
    EXPECT_EQ(cell.x + cell.y + cell.width + cell.height + cell.line_number, 0);
}

// The end offset shares its room with the start position: setting either
// leaves the other as it was, and the end reads as a position in the
// start's paragraph.
TEST(LayoutCell, StartAndEndAreSetApart)
{
    Screenplay script(nullptr);
    Paragraph para(&script);
    LayoutCell cell;
    cell.end_offset = 7;
    cell.range_start = ScriptPosition(&para, 3);
    EXPECT_EQ(cell.end_offset, 7);
    EXPECT_EQ(cell.RangeEnd(), ScriptPosition(&para, 7));
    cell.end_offset = 9;
    EXPECT_EQ(cell.range_start, ScriptPosition(&para, 3));
    LayoutCell copy;
    copy = cell;
    EXPECT_EQ(copy.RangeEnd(), ScriptPosition(&para, 9));
    EXPECT_EQ(LayoutCell().RangeEnd(), ScriptPosition());
}

// A cell has one label: an image's name or a placeholder's left-out number.
// Setting one drops the other, so a slot that layout reuses never shows
// the label of what it was before.
TEST(LayoutCell, ImageNameAndOmittedLabelNeverMix)
{
    LayoutCell cell;
    EXPECT_TRUE(cell.ImageName().empty());
    EXPECT_TRUE(cell.OmittedLabel().empty());
    cell.SetImageName("barn.png");
    EXPECT_EQ(cell.ImageName(), "barn.png");
    EXPECT_TRUE(cell.OmittedLabel().empty());
    cell.SetOmittedLabel("12A");
    EXPECT_EQ(cell.OmittedLabel(), "12A");
    EXPECT_TRUE(cell.ImageName().empty());
    cell.ClearLabel();
    EXPECT_TRUE(cell.OmittedLabel().empty());
    EXPECT_TRUE(cell.ImageName().empty());
}

TEST(CellNumber, HoldsSixteenBitsAndStaysAtItsEnds)
{
    struct Case {
        int32_t set;
        int32_t added;
        int32_t read;
    };
    const Case line_counts[] = {
        {0, 0, 0},        {1, 0, 1},          {2, 3, 5},          {65535, 0, 65535},
        {65536, 0, 65535}, {70000, -10, 65525}, {65530, 100, 65535}, {3, -5, 0},
    };
    for (const Case& c : line_counts) {
        CellLineCount count = c.set;
        count += c.added;
        EXPECT_EQ(static_cast<int32_t>(count), c.read) << c.set << " + " << c.added;
    }
    const Case metrics[] = {
        {0, 0, 0},           {17, 0, 17},         {-3, 0, -3},          {32767, 0, 32767},
        {40000, 0, 32767},   {-40000, 0, -32768}, {32760, 100, 32767},  {1100, -1200, -100},
    };
    for (const Case& c : metrics) {
        CellMetric metric = c.set;
        metric += c.added;
        EXPECT_EQ(static_cast<int32_t>(metric), c.read) << c.set << " + " << c.added;
    }
}

TEST(LayoutArray, AddInsertRemoveKeepOrderAndCopies)
{
    LayoutArray cells;
    LayoutCell a = Cell("a");
    cells.Add(a);
    SetCellText(a, "changed");
    EXPECT_EQ(GetCellText(cells[0]), "a");  // the list holds its own copy

    cells.Add(Cell("d"), 2);
    cells.Insert(Cell("b"), 1);
    cells.Insert(Cell("z"), 99);  // past the end: appended
    EXPECT_EQ(Texts(cells), "a,b,d,d,z");
    EXPECT_EQ(GetCellText(cells.Last()), "z");

    cells.RemoveAt(2, 2);
    EXPECT_EQ(Texts(cells), "a,b,z");
    cells.RemoveAt(1, 100);  // clamped
    EXPECT_EQ(Texts(cells), "a");
    cells.RemoveAt(5);  // nothing there
    EXPECT_EQ(cells.GetCount(), 1u);

    LayoutArray copy = cells;
    SetCellText(copy[0], "other");
    EXPECT_EQ(GetCellText(cells[0]), "a");
    cells.Clear();
    EXPECT_TRUE(cells.IsEmpty());
    EXPECT_EQ(copy.GetCount(), 1u);
}

TEST(LayoutArray, LayingOutAgainReusesCellStorage)
{
    LayoutArray cells;
    for (int i = 0; i < 3; ++i)
        cells.Add(Cell(wxString('x', 40)));
    const LayoutCell* first = &cells[0];
    const LayoutCell* third = &cells[2];

    cells.Clear();
    cells.Add(Cell("again"));
    EXPECT_EQ(&cells[0], first);  // the same cell object, assigned over
    cells.Add(Cell("and"));
    cells.Add(Cell("again"));
    EXPECT_EQ(&cells[2], third);

    // Removed cells become storage for the next additions, and cells that
    // stay keep their addresses.
    const LayoutCell* kept = &cells[2];
    cells.RemoveAt(0, 2);
    EXPECT_EQ(&cells[0], kept);
    SetCellText(cells.AddSlot(), "slot");
    EXPECT_EQ(Texts(cells), "again,slot");
    cells.RemoveLast();
    EXPECT_EQ(Texts(cells), "again");
}

// Cells inserted and removed in the middle turn the kept storage about;
// after clearing, the page is filled again from the same cells, each once.
TEST(LayoutArray, ClearedListReusesEveryCellOnce)
{
    LayoutArray cells;
    for (int i = 0; i < 20; ++i)
        cells.Add(Cell(wxString::Format("%d", i)));
    cells.Insert(Cell("in"), 3, 2);
    cells.Insert(Cell("front"), 0);
    cells.RemoveAt(10, 4);
    cells.Insert(Cell("late"), 7);
    cells.Add(Cell("end"));
    std::set<const LayoutCell*> made;
    for (size_t i = 0; i < cells.GetCount(); ++i)
        made.insert(&cells[i]);

    cells.Clear();
    const size_t slots = 20 + 2 + 1 + 1 + 1;
    for (size_t i = 0; i < slots; ++i)
        cells.Add(Cell(wxString::Format("again %zu", i)));
    std::set<const LayoutCell*> reused;
    for (size_t i = 0; i < cells.GetCount(); ++i) {
        EXPECT_EQ(GetCellText(cells[i]), wxString::Format("again %zu", i));
        reused.insert(&cells[i]);
    }
    EXPECT_EQ(reused.size(), slots);
    for (const LayoutCell* cell : made)
        EXPECT_EQ(reused.count(cell), 1u);
}

// A page's cells outgrow several blocks of storage: cells keep their
// addresses as more are added and when the list moves, and a list moved
// from or compacted holds what it should.
TEST(LayoutArray, CellsKeepTheirAddressesAsAPageGrowsAndMoves)
{
    LayoutArray cells;
    cells.Add(Cell("0"));
    const LayoutCell* first = &cells[0];
    for (int i = 1; i < 100; ++i)
        cells.Add(Cell(wxString::Format("%d", i)));
    EXPECT_EQ(&cells[0], first);
    const LayoutCell* last = &cells.Last();

    LayoutArray moved(std::move(cells));
    EXPECT_EQ(&moved[0], first);
    EXPECT_EQ(&moved.Last(), last);
    LayoutArray target;
    target.Add(Cell("old"));
    target = std::move(moved);
    EXPECT_EQ(&target[0], first);
    EXPECT_EQ(GetCellText(target[99]), "99");

    cells.Add(Cell("new"));
    EXPECT_EQ(Texts(cells), "new");
    target.RemoveAt(2, 97);
    target.Shrink();
    EXPECT_EQ(Texts(target), "0,1,99");
    target.Add(Cell("100"));
    EXPECT_EQ(Texts(target), "0,1,99,100");
}

namespace {

// What a text cell shows, worked out from its paragraph as layout shows it:
// control characters as spaces, capitals where the format asks for them.
wxString ExpectedText(const LayoutCell& cell)
{
    if (cell.end_offset < cell.range_start.offset)
        return wxString();
    wxString text = cell.range_start.paragraph->GetText().Mid(
        static_cast<size_t>(cell.range_start.offset),
        static_cast<size_t>(cell.end_offset - cell.range_start.offset + 1));
    for (size_t i = 0; i < text.length(); ++i) {
        if (text[i] < 0x20 && text[i] != '\n')
            text[i] = ' ';
    }
    if (((cell.format->effects | cell.format->effects_set) & kEffectAllCaps) != 0)
        text.MakeUpper();
    return text;
}

struct CellTextCase {
    const char* name;
    std::vector<FixtureParagraph> paragraphs;
    std::function<void(Screenplay&, PagesViewer&)> prepare;
    size_t own_text_cells;      // text cells that keep a text of their own
    size_t min_text_cells;
    const char* extra;          // an added cell some page must show ("" none)
};

// Sixty words: a line of action breaks several times inside its one run.
std::string LongAction()
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += i % 7 == 6 ? "lighthouse " : "word ";
    return text;
}

// Rain, then a cue and a speech that runs over the page's end.
std::vector<FixtureParagraph> SpeechOverThePage()
{
    std::vector<FixtureParagraph> paragraphs{{Element::SceneHeading, "INT. KITCHEN - NIGHT"}};
    for (int i = 0; i < 24; ++i)
        paragraphs.push_back({Element::Action, "Rain."});
    paragraphs.push_back({Element::Character, "JOHN"});
    std::string speech;
    for (int i = 0; i < 8; ++i)
        speech += "words words words words words ";
    paragraphs.push_back({Element::Dialogue, speech});
    return paragraphs;
}

}  // namespace

// Text cells read their characters from the paragraph's run, and show what
// layout made of them; only the cells whose shown text differs from the
// stored characters, and the added cells, keep a text of their own.
TEST(CellText, TextCellsOfALaidOutScriptReadTheirParagraphs)
{
    wxInitAllImageHandlers();
    const std::vector<CellTextCase> cases = {
        {"plain", {{Element::Action, "The door opens."}}, nullptr, 0, 1, ""},
        {"all-caps format, typed in lower case", {{Element::Action, "The door opens."}},
         [](Screenplay& script, PagesViewer&) { script.styles[kAction]->effects |= kEffectAllCaps; },
         1, 1, ""},
        {"all-caps format, typed in capitals", {{Element::Action, "THE DOOR OPENS."}},
         [](Screenplay& script, PagesViewer&) { script.styles[kAction]->effects |= kEffectAllCaps; },
         0, 1, ""},
        {"a line broken in the middle of a run", {{Element::Action, LongAction()}}, nullptr, 0, 3, ""},
        {"two runs", {{Element::Action, "Plain then bold text."}},
         [](Screenplay& script, PagesViewer&) {
             script.root->SplitLeaf(11);
             script.root->GetLeaf(1)->ChangeFormat([](ScriptStyle& format) {
                 format.weight = kWeightBold;
                 format.set_mask |= kStyleWeight;
             });
         },
         0, 2, ""},
        {"a control character shown as a space", {{Element::Action, "A tab\there."}}, nullptr, 1, 1, ""},
        {"forced line break", {{Element::Action, "First line\nsecond line"}}, nullptr, 0, 2, ""},
        {"an image run", {{Element::Action, "x"}},
         [](Screenplay& script, PagesViewer& viewer) {
             viewer.cache_folder = MakeTestFolder();
             ASSERT_TRUE(wxImage(300, 150).SaveFile(viewer.cache_folder + "/small.png", wxBITMAP_TYPE_PNG));
             TextLeaf& run = *script.root->GetLeaf(0);
             run.text = " ";
             run.ChangeFormat([](ScriptStyle& format) { format.set_mask |= kStyleImage; });
             run.image_name = "small.png";
             run.scale = 1000;
         },
         0, 1, ""},
        {"a speech split over a page with MORE and CONT'D", SpeechOverThePage(),
         [](Screenplay& script, PagesViewer&) { script.break_on_sentences = false; }, 0, 30, "(MORE)"},
        {"dual dialogue",
         {{Element::Character, "ANNA"},
          {Element::Dialogue, "Left side speaks."},
          {Element::Character, "BEN"},
          {Element::Dialogue, "Right side answers."}},
         [](Screenplay& script, PagesViewer&) {
             script.root->style.Change([](ScriptStyle& changed) {
                 changed.dualdialogue = true;
                 changed.set_mask |= kStyleDualDialogue;
             });
         },
         0, 4, ""},
    };
    for (const CellTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        PagesViewer viewer;
        auto script = BuildPaged(c.paragraphs, viewer);
        if (c.prepare)
            c.prepare(*script, viewer);
        script->InvalidatePages(1, nullptr);
        script->paginator->Finish();
        size_t text_cells = 0;
        size_t own = 0;
        bool extra_seen = *c.extra == 0;
        const PageInfoArray& pages = script->paginator->GetPages();
        for (size_t p = 0; p < pages.GetCount(); ++p) {
            const LayoutArray& cells = pages.Item(p).layout;
            for (size_t i = 0; i < cells.GetCount(); ++i) {
                const LayoutCell& cell = cells[i];
                if (cell.text_cell == 0 || cell.range_start.paragraph == nullptr) {
                    EXPECT_EQ(cell.shows_run, 0) << GetCellText(cell);
                    extra_seen = extra_seen || GetCellText(cell) == c.extra;
                    continue;
                }
                ++text_cells;
                EXPECT_EQ(GetCellText(cell), ExpectedText(cell));
                if (cell.shows_run != 0)
                    EXPECT_TRUE(cell.own_text.empty());
                else if (!cell.own_text.empty())
                    ++own;
            }
        }
        EXPECT_EQ(own, c.own_text_cells);
        EXPECT_GE(text_cells, c.min_text_cells);
        EXPECT_TRUE(extra_seen) << c.extra;
    }
}

// Laying a page out again assigns over the cells of its earlier layout: the
// cell that showed an image shows the text that took its place, without the
// image's name.
TEST(CellText, AReusedImageCellForgetsTheImage)
{
    wxInitAllImageHandlers();
    PagesViewer viewer;
    auto script = BuildPaged({{Element::Action, "x"}}, viewer);
    script->document_facts = &viewer;
    viewer.cache_folder = MakeTestFolder();
    ASSERT_TRUE(wxImage(300, 150).SaveFile(viewer.cache_folder + "/small.png", wxBITMAP_TYPE_PNG));
    TextLeaf& run = *script->root->GetLeaf(0);
    run.text = " ";
    run.ChangeFormat([](ScriptStyle& format) { format.set_mask |= kStyleImage; });
    run.image_name = "small.png";
    run.scale = 1000;
    script->InvalidatePages(1, nullptr);
    script->paginator->Finish();
    const LayoutArray& cells = script->paginator->GetPage(1)->layout;
    const LayoutCell* image = nullptr;
    for (size_t i = 0; i < cells.GetCount(); ++i) {
        if (cells[i].size_fixed != 0)
            image = &cells[i];
    }
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->ImageName(), "small.png");

    run.ChangeFormat([](ScriptStyle& format) { format.set_mask &= ~kStyleImage; });
    run.image_name.clear();
    run.text = "Plain words.";
    script->InvalidatePages(1, nullptr);
    script->paginator->Finish();
    const LayoutArray& again = script->paginator->GetPage(1)->layout;
    bool reused = false;
    for (size_t i = 0; i < again.GetCount(); ++i) {
        reused = reused || &again[i] == image;
        EXPECT_TRUE(again[i].ImageName().empty());
        EXPECT_TRUE(again[i].OmittedLabel().empty());
    }
    EXPECT_TRUE(reused);
}

TEST(CellText, ACellIsSmallerThanOneWithATextCopy)
{
    static_assert(sizeof(LayoutCell) <= 96, "a cell without own text carries no string");
    LayoutCell cell;
    SetCellText(cell, "(MORE)");
    EXPECT_EQ(GetCellText(cell), "(MORE)");
    EXPECT_EQ(cell.shows_run, 0);
    EXPECT_TRUE(GetCellText(LayoutCell()).empty());
}

// A page that was not laid out again since its script changed is still
// read (painted, hit-tested, kept for the next page's state): its cells
// never read a deleted paragraph, nor past the end of a run that got
// shorter.
TEST(CellText, CellsOfAStalePageReadNothingThatIsGone)
{
    PagesViewer viewer;
    auto script = BuildPaged({{Element::Action, "First paragraph stays."},
                              {Element::Action, LongAction()},
                              {Element::Action, "Third paragraph stays too."}},
                             viewer);
    script->paginator->Finish();
    const LayoutArray cells = script->paginator->GetPage(1)->layout;
    Paragraph* second = script->root->GetNext();
    std::vector<size_t> of_second;
    for (size_t i = 0; i < cells.GetCount(); ++i) {
        if (cells[i].text_cell != 0 && cells[i].range_start.paragraph == second)
            of_second.push_back(i);
    }
    ASSERT_GE(of_second.size(), 3u);

    // Shorter than the cells' ranges, held in a new buffer.
    TextLeaf& run = *second->GetLeaf(0);
    RunText().swap(run.text);
    run.text = "word word";
    const wxString now = run.text.ToString();
    for (size_t i : of_second) {
        const LayoutCell& cell = cells[i];
        const auto start = static_cast<size_t>(std::min<int32_t>(cell.range_start.offset, 9));
        EXPECT_EQ(GetCellText(cell),
                  now.Mid(start, static_cast<size_t>(cell.end_offset - cell.range_start.offset + 1)));
    }

    // Gone altogether.
    delete second;
    for (size_t i : of_second) {
        EXPECT_TRUE(GetCellText(cells[i]).empty());
        EXPECT_EQ(GetCellChars(cells[i]).length, 0u);
    }
    EXPECT_EQ(GetCellText(cells[0]), "First paragraph stays.");
}

// Layout compares the hashes of cells across edits, and an edit may widen
// a run without changing the characters a cell shows.
TEST(CellText, TheSameCharactersHashAlikeInEitherWidth)
{
    for (const wxString& text : {wxString("Rain hard."), wxString::FromUTF8("Caf\xC3\xA9 \xC3\xBF"), wxString()}) {
        SCOPED_TRACE(text);
        RunText wide(text);
        wide.insert(0, wxString(wxUniChar(0x4E2D)));
        wide.erase(0, 1);
        ASSERT_EQ(wide.IsWide(), !text.empty());
        const uint32_t expected = HashCellText(CellChars(text.wx_str(), text.length()));
        EXPECT_EQ(HashCellText(RunText(text).Span()), expected);
        EXPECT_EQ(HashCellText(wide.Span()), expected);
    }
    EXPECT_NE(HashCellText(RunText(wxString("ab")).Span()), HashCellText(RunText(wxString("ba")).Span()));

    PagesViewer viewer;
    auto script = BuildPaged({{Element::Action, LongAction()}}, viewer);
    script->paginator->Finish();
    const LayoutArray before = script->paginator->GetPage(1)->layout;
    RunText& run = script->root->GetLeaf(0)->text;
    run.insert(0, wxString(wxUniChar(0x4E2D)));
    run.erase(0, 1);
    ASSERT_TRUE(run.IsWide());
    script->InvalidatePages(1, nullptr);
    script->paginator->Finish();
    const LayoutArray& after = script->paginator->GetPage(1)->layout;
    ASSERT_EQ(after.GetCount(), before.GetCount());
    for (size_t i = 0; i < after.GetCount(); ++i) {
        EXPECT_EQ(GetCellText(after[i]), GetCellText(before[i])) << i;
        EXPECT_EQ(after[i].text_hash, before[i].text_hash) << i;
        EXPECT_EQ(after[i].shows_run, before[i].shows_run) << i;
    }
}
