// The templates the program ships: each is listed after "Screenplay", opens
// as a new untitled document, and lays out a page of sample text in the
// form of its kind of script.
#include "notebook_fixture.h"

#include "foundation/folders.h"
#include "model/layoutgrid.h"
#include "model/paginator.h"
#include "model/pageinfo.h"
#include "model/scriptstyle.h"

#include <set>
#include <string>

namespace {

struct SampleParagraph {
    const char* element;
    const char* text;
};

// A document opened from one shipped template, filled with sample text in
// the template's own elements and paginated.
class BuiltinTemplateTest : public NotebookTest {
protected:
    void SetUp() override
    {
        NotebookTest::SetUp();
        previous_data = SetProgramDataFolder(SourceTreePath("resources"));
    }
    void TearDown() override
    {
        SetProgramDataFolder(previous_data);
        NotebookTest::TearDown();
    }

    // Opens the template as File > New from Template does; the screenplay
    // of the new document.
    Screenplay& Open(const wxString& name)
    {
        EXPECT_TRUE(notebook->NewUntitled(name, false));
        EXPECT_TRUE(answers.Messages().empty()) << "no load error for " << name;
        Document* document = notebook->GetCurrentDocument();
        EXPECT_EQ(document->GetFilePath(), wxString());
        EXPECT_FALSE(document->IsModified());
        return *document->GetScreenplay();
    }

    // Replaces the script by the sample paragraphs, each in its element
    // (found by name), and paginates it; the paragraphs in order.
    static std::vector<Paragraph*> Fill(Screenplay& screenplay, const std::vector<SampleParagraph>& sample)
    {
        std::vector<FixtureParagraph> plain;
        for (const SampleParagraph& entry : sample)
            plain.push_back({Element::NormalText, entry.text});
        std::vector<Paragraph*> made = FillScreenplay(screenplay, plain);
        for (size_t i = 0; i < sample.size(); ++i) {
            const ScriptStyle* element = screenplay.GetStyleByName(sample[i].element);
            EXPECT_NE(element, nullptr) << sample[i].element;
            if (element != nullptr)
                made[i]->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*element); });
        }
        screenplay.paginator->Reset();
        screenplay.paginator->Finish();
        return made;
    }

    // The text cells of a paragraph on a page, in line order.
    static std::vector<const LayoutCell*> Cells(const PageInfo& page, const Paragraph* p)
    {
        std::vector<const LayoutCell*> cells;
        for (size_t i = 0; i < page.layout.GetCount(); ++i) {
            const LayoutCell& cell = page.layout[i];
            if (cell.text_cell != 0 && cell.range_start.paragraph == p)
                cells.push_back(&cell);
        }
        return cells;
    }

    // The x where a paragraph's text area starts with the element's indent.
    static int IndentX(const Screenplay& s, const char* element)
    {
        const GridMetrics grid = GetGridMetrics(s);
        return grid.X(s.margin_left + s.GetStyleByName(element)->leftindent);
    }

    // The middle of the page's text column.
    static int ColumnMiddle(const Screenplay& s)
    {
        const GridMetrics grid = GetGridMetrics(s);
        return (grid.X(s.margin_left) + grid.X(s.page_width - s.margin_right)) / 2;
    }

    wxString previous_data;
};

const char* const kLongLine =
    "The words run on past the end of one line so that the paragraph has to wrap onto a second "
    "line and then onto a third one as well.";

TEST_F(BuiltinTemplateTest, TheShippedTemplatesAreListedAfterScreenplayByTheirNames)
{
    const wxArrayString names = ListBuiltInTemplates();
    ASSERT_GE(names.size(), 5u);
    EXPECT_EQ(names[0], "Screenplay");
    for (const char* name :
         {"Graphic Novel", "Multi-Camera TV", "Novel", "Radio Play", "Single-Camera TV", "Stage Play"})
        EXPECT_NE(names.Index(name, true), wxNOT_FOUND) << name;
}

// Every shipped template, whatever its kind: it opens without a message,
// and a page and more of text in each of its elements lays out, every
// paragraph on a page.
TEST_F(BuiltinTemplateTest, EveryShippedTemplateOpensAndLaysOutTextInEachOfItsElements)
{
    const wxArrayString names = ListBuiltInTemplates();
    for (size_t n = 1; n < names.size(); ++n) {
        SCOPED_TRACE(names[n]);
        Screenplay& s = Open(names[n]);
        std::vector<std::string> elements;
        for (const ScriptStyle* style : s.styles)
            elements.push_back(style->name.str().utf8_string());
        std::vector<SampleParagraph> sample;
        for (int round = 0; round < 6; ++round) {
            for (const std::string& element : elements)
                sample.push_back({element.c_str(), kLongLine});
        }
        const std::vector<Paragraph*> p = Fill(s, sample);
        ASSERT_GE(s.paginator->GetPages().GetCount(), 2u);
        std::set<const Paragraph*> laid_out;
        for (uint32_t page = 1; page <= s.paginator->GetPages().GetCount(); ++page) {
            const PageInfo& info = *s.paginator->GetPage(page);
            for (size_t i = 0; i < info.layout.GetCount(); ++i)
                laid_out.insert(info.layout[i].range_start.paragraph);
        }
        for (const Paragraph* each : p)
            EXPECT_EQ(laid_out.count(each), 1u) << each->style->basestyle.str();
        notebook->CloseCurrentPage(true);
    }
}

TEST_F(BuiltinTemplateTest, AStagePlayCentresNamesInCapitalsAndSetsDirectionsInInItalics)
{
    Screenplay& s = Open("Stage Play");
    EXPECT_EQ(s.root->GetText(), "ACT ONE");
    const std::vector<Paragraph*> p = Fill(s, {{"Act", "Act One"},
                                               {"Scene Heading", "Scene 1"},
                                               {"Action", "(A kitchen at dawn. MARA stands at the window.)"},
                                               {"Character", "Mara"},
                                               {"Dialogue", kLongLine},
                                               {"Parenthetical", "(turning)"},
                                               {"Dialogue", "Then we leave now."},
                                               {"Transition", "Blackout."}});
    const PageInfo& page = *s.paginator->GetPage(1);

    const std::vector<const LayoutCell*> name = Cells(page, p[3]);
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(GetCellText(*name[0]), "MARA");
    EXPECT_NEAR(name[0]->x + name[0]->width / 2, ColumnMiddle(s), name[0]->char_width);
    const std::vector<const LayoutCell*> act = Cells(page, p[0]);
    ASSERT_EQ(act.size(), 1u);
    EXPECT_EQ(GetCellText(*act[0]), "ACT ONE");
    EXPECT_NE(act[0]->format->underline, 0);

    const std::vector<const LayoutCell*> direction = Cells(page, p[2]);
    ASSERT_FALSE(direction.empty());
    EXPECT_EQ(direction[0]->x, IndentX(s, "Action"));
    EXPECT_GT(direction[0]->x, IndentX(s, "Dialogue"));
    EXPECT_EQ(direction[0]->format->slant, kSlantItalic);

    // Speech runs the full width of the text column.
    const std::vector<const LayoutCell*> speech = Cells(page, p[4]);
    ASSERT_GE(speech.size(), 2u);
    EXPECT_EQ(speech[0]->x, GetGridMetrics(s).X(s.margin_left));
    EXPECT_EQ(speech[0]->format->slant, kSlantUpright);
}

TEST_F(BuiltinTemplateTest, AMultiCameraScriptDoubleSpacesSpeechAndCapitalisesAction)
{
    Screenplay& s = Open("Multi-Camera TV");
    const std::vector<Paragraph*> p = Fill(s, {{"New Act", "Act One"},
                                               {"Scene Heading", "Int. Living room - Night"},
                                               {"Action", "Mara paces. Jonah reads."},
                                               {"Character", "Mara"},
                                               {"Dialogue", kLongLine},
                                               {"Action", "She sits."},
                                               {"End of Act", "End of Act One"}});
    EXPECT_TRUE(s.GetStyleByName("New Act")->actbreak);
    EXPECT_TRUE(s.GetStyleByName("New Act")->pagebreakbefore);
    const PageInfo& page = *s.paginator->GetPage(1);

    const std::vector<const LayoutCell*> heading = Cells(page, p[1]);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(GetCellText(*heading[0]), "INT. LIVING ROOM - NIGHT");
    EXPECT_NE(heading[0]->format->underline, 0);
    const std::vector<const LayoutCell*> action = Cells(page, p[2]);
    ASSERT_EQ(action.size(), 1u);
    EXPECT_EQ(GetCellText(*action[0]), "MARA PACES. JONAH READS.");

    // One blank line between the lines of a speech: twice the plain step.
    const std::vector<const LayoutCell*> speech = Cells(page, p[4]);
    ASSERT_GE(speech.size(), 3u);
    const int step = GetGridMetrics(s).LineHeight(s.normal_linesperinch);
    EXPECT_NEAR(speech[1]->y - speech[0]->y, 2 * step, 1);
    EXPECT_NEAR(speech[2]->y - speech[1]->y, 2 * step, 1);
    const std::vector<const LayoutCell*> end = Cells(page, p[6]);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(GetCellText(*end[0]), "END OF ACT ONE");
    EXPECT_NEAR(end[0]->x + end[0]->width / 2, ColumnMiddle(s), end[0]->char_width);
}

TEST_F(BuiltinTemplateTest, ARadioPlayNumbersItsSoundAndMusicCuesAndSetsSpeechIn)
{
    Screenplay& s = Open("Radio Play");
    for (const char* cue : {"Sound Cue", "Music Cue"}) {
        const ScriptStyle* style = s.GetStyleByName(cue);
        ASSERT_NE(style, nullptr) << cue;
        EXPECT_TRUE(style->numbering) << cue;
        EXPECT_NE(style->underline, 0) << cue;
    }
    const std::vector<Paragraph*> p = Fill(s, {{"Scene Heading", "Scene one. A beach."},
                                               {"Sound Cue", "Waves on shingle"},
                                               {"Music Cue", "A lone fiddle, distant"},
                                               {"Character", "Mara"},
                                               {"Dialogue", kLongLine},
                                               {"Sound Cue", "A gull"}});
    const PageInfo& page = *s.paginator->GetPage(1);
    const std::vector<const LayoutCell*> name = Cells(page, p[3]);
    ASSERT_EQ(name.size(), 1u);
    EXPECT_EQ(GetCellText(*name[0]), "MARA");
    EXPECT_EQ(name[0]->x, GetGridMetrics(s).X(s.margin_left));
    const std::vector<const LayoutCell*> speech = Cells(page, p[4]);
    ASSERT_GE(speech.size(), 2u);
    EXPECT_EQ(speech[0]->x, IndentX(s, "Dialogue"));
    EXPECT_GT(speech[0]->x, name[0]->x);
    const std::vector<const LayoutCell*> cue = Cells(page, p[1]);
    ASSERT_EQ(cue.size(), 1u);
    EXPECT_EQ(GetCellText(*cue[0]), "WAVES ON SHINGLE");
    EXPECT_EQ(cue[0]->x, IndentX(s, "Sound Cue"));
}

TEST_F(BuiltinTemplateTest, AGraphicNovelStartsEachPageOnASheetWithPanelsCaptionsAndBalloons)
{
    Screenplay& s = Open("Graphic Novel");
    EXPECT_EQ(s.root->GetText(), "PAGE ONE");
    const std::vector<Paragraph*> p = Fill(s, {{"Scene Heading", "Page One"},
                                               {"Shot", "Panel 1"},
                                               {"Action", "Wide. A harbour at dawn, boats at rest."},
                                               {"Caption", "Somewhere north of everything."},
                                               {"Character", "Mara"},
                                               {"Dialogue", "Too quiet."},
                                               {"Sound Effect", "Skree"},
                                               {"Scene Heading", "Page Two"},
                                               {"Shot", "Panel 1"}});
    ASSERT_EQ(s.paginator->GetPages().GetCount(), 2u);
    const PageInfo& first = *s.paginator->GetPage(1);
    const std::vector<const LayoutCell*> heading = Cells(first, p[0]);
    ASSERT_EQ(heading.size(), 1u);
    EXPECT_EQ(GetCellText(*heading[0]), "PAGE ONE");
    EXPECT_EQ(heading[0]->format->weight, kWeightBold);
    const std::vector<const LayoutCell*> panel = Cells(first, p[1]);
    ASSERT_EQ(panel.size(), 1u);
    EXPECT_EQ(GetCellText(*panel[0]), "PANEL 1");
    const std::vector<const LayoutCell*> caption = Cells(first, p[3]);
    ASSERT_FALSE(caption.empty());
    EXPECT_EQ(caption[0]->format->slant, kSlantItalic);
    EXPECT_EQ(caption[0]->x, IndentX(s, "Caption"));
    const std::vector<const LayoutCell*> speaker = Cells(first, p[4]);
    ASSERT_EQ(speaker.size(), 1u);
    EXPECT_EQ(GetCellText(*speaker[0]), "MARA");
    const std::vector<const LayoutCell*> balloon = Cells(first, p[5]);
    ASSERT_EQ(balloon.size(), 1u);
    EXPECT_GT(balloon[0]->x, IndentX(s, "Action"));
    // The second page heading opens the second sheet.
    EXPECT_EQ(s.paginator->GetPage(2)->start.paragraph, p[7]);
}

TEST_F(BuiltinTemplateTest, ANovelDoubleSpacesItsBodyTextWithTheFirstLineSetIn)
{
    Screenplay& s = Open("Novel");
    EXPECT_EQ(s.root->GetText(), "CHAPTER ONE");
    const std::vector<Paragraph*> p = Fill(s, {{"Chapter", "Chapter One"},
                                               {"Action", kLongLine},
                                               {"Scene Break", "#"},
                                               {"Action", kLongLine},
                                               {"Chapter", "Chapter Two"}});
    ASSERT_EQ(s.paginator->GetPages().GetCount(), 2u);
    EXPECT_EQ(s.paginator->GetPage(2)->start.paragraph, p[4]);
    const PageInfo& page = *s.paginator->GetPage(1);
    const GridMetrics grid = GetGridMetrics(s);
    const std::vector<const LayoutCell*> body = Cells(page, p[1]);
    ASSERT_GE(body.size(), 2u);
    EXPECT_EQ(body[0]->x, grid.X(s.margin_left + s.GetStyleByName("Action")->firstlineindent));
    EXPECT_GT(body[0]->x, body[1]->x);
    EXPECT_EQ(body[1]->x, grid.X(s.margin_left));
    EXPECT_NEAR(body[1]->y - body[0]->y, 2 * grid.LineHeight(s.normal_linesperinch), 1);
    const std::vector<const LayoutCell*> chapter = Cells(page, p[0]);
    ASSERT_EQ(chapter.size(), 1u);
    EXPECT_EQ(GetCellText(*chapter[0]), "CHAPTER ONE");
    EXPECT_NEAR(chapter[0]->x + chapter[0]->width / 2, ColumnMiddle(s), chapter[0]->char_width);
}

}  // namespace
