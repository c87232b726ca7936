#include "interchange/importer.h"

#include "foundation/mainwindow.h"
#include "interchange/fountainimport.h"
#include "interchange_helpers.h"
#include "model/titlepage.h"

#include <gtest/gtest.h>

namespace {

// Reads a file and shows the text it read.
class Reader : public TextImporter {
public:
    using TextImporter::TextImporter;
    bool Import() override { return ReadTextFile(); }
    const wxString& Text() const { return m_text; }
};

TEST(TextImporterTest, ReadTextFileDetectsTheEncodingAndTrimsLines)
{
    struct Case {
        const char* name;
        std::string bytes;
        const char* text;  // UTF-8
    };
    const Case cases[] = {
        {"utf-8", "Caf\xc3\xa9\n", "Caf\xc3\xa9\n"},
        {"utf-8 with mark", "\xef\xbb\xbfHi\n", "Hi\n"},
        {"utf-16le with mark", std::string("\xff\xfeH\0i\0\n\0", 8), "Hi\n"},
        {"latin-1 fallback", "Caf\xe9", "Caf\xc3\xa9\n"},
        {"mixed line ends", "a\rb\r\nc\nd", "a\nb\nc\nd\n"},
        {"indentation and blank lines", "   a  \n \t \n\tb", "a\n\nb\n"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        Screenplay screenplay(nullptr);
        Reader reader(screenplay, WriteTestFile("in.txt", c.bytes));
        ASSERT_TRUE(reader.Run()) << c.name;
        EXPECT_EQ(reader.Text(), wxString::FromUTF8(c.text)) << c.name;
    }
    Screenplay screenplay(nullptr);
    Reader missing(screenplay, wxFileName(MakeTestFolder(), "no.txt").GetFullPath());
    EXPECT_FALSE(missing.Run());
}

TEST(FinishImportTest, CaretToTheStartAndListsFromTheText)
{
    FakeViewer view;
    Screenplay screenplay(&view);
    FountainImporter importer(screenplay, WriteTestFile("a.fountain", "\nEXT. PIER - NIGHT\n\nMILO\nLate again.\n\n"
                                                                     "INT. BOATHOUSE - DAY\n\nDORA (V.O.)\nNo.\n"));
    ASSERT_TRUE(importer.Run());
    view.caret = ScriptPosition(screenplay.root->GetNext(), 3);
    FinishImport(screenplay);
    EXPECT_EQ(view.caret.paragraph, screenplay.root);
    EXPECT_EQ(view.caret.offset, 0);
    EXPECT_EQ(view.selection.start.paragraph, screenplay.root);
    EXPECT_EQ(view.selection.end.paragraph, screenplay.root);
    EXPECT_NE(screenplay.characters.Index("MILO"), wxNOT_FOUND);
    EXPECT_NE(screenplay.characters.Index("DORA"), wxNOT_FOUND);
    EXPECT_NE(screenplay.locations.Index("PIER"), wxNOT_FOUND);
}

TEST(SplitTextLinesTest, AnyLineEndAndNoEmptyLineAfterTheLast)
{
    EXPECT_EQ(SplitTextLines("a\rb\r\n\nc\n"), wxSplit("a,b,,c", ',', '\0'));
    EXPECT_TRUE(SplitTextLines("").empty());
}

// Sees what the export sees while it runs.
class ProbeExporter : public TextExporter {
public:
    using TextExporter::TextExporter;
    bool Export() override
    {
        showing_script = m_screenplay->IsShowingScript();
        m_lines.Add("x");
        return WriteLines();
    }
    bool showing_script = false;
};

class PaintingViewer : public FakeViewer {
public:
    void SetPainting(bool on) override { painting.push_back(on); }
    std::vector<bool> painting;
};

class PageInfoFrame : public MainWindowServices {
public:
    void RefreshNavigatorPageInfo() override { ++refreshes; }
    int refreshes = 0;
};

TEST(ExporterTest, RunExportsTheScriptAndShowsTheTitlePageAgain)
{
    PaintingViewer view;
    PageInfoFrame frame;
    MainWindowServices* previous = SetMainWindow(&frame);
    Screenplay shown(&view);
    shown.title_page->SetOpen(true);
    ASSERT_FALSE(shown.IsShowingScript());
    ProbeExporter exporter(shown, wxFileName(MakeTestFolder(), "out.txt").GetFullPath());
    const int refreshes = frame.refreshes;
    EXPECT_TRUE(exporter.Run());
    EXPECT_TRUE(exporter.showing_script);
    EXPECT_FALSE(shown.IsShowingScript());
    EXPECT_EQ(view.painting, (std::vector<bool>{false, true}));
    EXPECT_EQ(frame.refreshes, refreshes + 1);
    SetMainWindow(previous);
}

}  // namespace
