#include "interchange/importer.h"

#include "documents/document.h"
#include "fixtures/test_document_view.h"
#include "harness/modal_answers.h"
#include "interchange/fountainimport.h"
#include "interchange/textimport.h"
#include "interchange_helpers.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/titlepage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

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

// A code above U+10FFFF (F4 90 80 80) and a UTF-8 encoded surrogate pass
// the toolkit's lenient decoder; laid out or saved they trip its
// assertion. Every text file reader makes them U+FFFD.
TEST(TextImporterTest, CharactersThatAreNoUnicodeBecomeTheReplacementCharacter)
{
    const std::string bytes = "INT. A\xF4\x90\x80\x80" "B - DAY\n\nX\xED\xA0\x80Y\n";
    const wxString heading = wxString::FromUTF8("INT. A\xEF\xBF\xBD" "B - DAY");
    struct Case {
        const char* name;
        std::function<bool(Screenplay&, const wxString&)> import;
    };
    const Case cases[] = {
        {"fountain", [](Screenplay& s, const wxString& path) { return FountainImporter(s, path).Run(); }},
        {"formatted", [](Screenplay& s, const wxString& path) { return FormattedTextImporter(s, path).Run(); }},
        {"unformatted", [](Screenplay& s, const wxString& path) { return UnformattedTextImporter(s, path).Run(); }},
    };
    for (const Case& c : cases) {
        Screenplay screenplay(nullptr);
        ASSERT_TRUE(c.import(screenplay, WriteTestFile("in.fountain", bytes))) << c.name;
        ASSERT_NE(screenplay.root, nullptr) << c.name;
        EXPECT_EQ(screenplay.root->GetText(), heading) << c.name;
        wxString all;
        for (const Paragraph* p = screenplay.root; p != nullptr; p = p->GetNext())
            all << p->GetText();
        for (const wxUniChar ch : all)
            EXPECT_LE(ch.GetValue(), 0x10FFFFu) << c.name;
        EXPECT_FALSE(all.Contains(wxUniChar(0xD800))) << c.name;
        EXPECT_EQ(wxString::FromUTF8(all.utf8_str()), all) << c.name << ": the text converts to UTF-8";
    }
}

// Bytes with a NUL are binary data, whatever the name says: the import is
// refused with a message saying so, and the generic failure message that
// would follow is not shown as well.
TEST(TextImporterTest, AFileWithNulBytesIsRefusedAsNoTextFile)
{
    ScopedTestDocumentViews views;
    const std::string binary("\x7F" "ELF\x02\x01\x01\0\0\0INT. HOUSE\n", 20);
    struct Case {
        const char* file_name;
        bool (Document::*import)(const wxString&);
    };
    const Case cases[] = {
        {"program.fountain", &Document::ImportFountain},
        {"program.txt", &Document::ImportFormattedText},
        {"program.txt", &Document::ImportUnformattedText},
    };
    for (const Case& c : cases) {
        Document document(nullptr, "Binary");
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxID_OK);
        EXPECT_FALSE((document.*c.import)(WriteTestFile(c.file_name, binary))) << c.file_name;
        EXPECT_TRUE(document.failure_reported) << c.file_name;
        ASSERT_EQ(answers.Messages().size(), 1u) << c.file_name;
        EXPECT_TRUE(answers.Messages()[0].message.Contains("not a text file")) << c.file_name;
    }
    // A wider encoding holds zero bytes in every character: it is text.
    Document document(nullptr, "Wide");
    EXPECT_TRUE(document.ImportUnformattedText(
        WriteTestFile("wide.txt", std::string("\xff\xfeH\0i\0\n\0", 8))));
    EXPECT_EQ(document.GetScreenplay()->root->GetText(), "Hi");
}

TEST(FinishImportTest, CaretToTheStartAndListsFromTheText)
{
    FakeViewer view;
    Screenplay screenplay(&view);
    FountainImporter importer(screenplay, WriteTestFile("a.fountain", "\nEXT. PIER - NIGHT\n\nMILO\nLate again.\n\n"
                                                                     "INT. BOATHOUSE - DAY\n\nDORA (V.O.)\nNo.\n"));
    ASSERT_TRUE(importer.Run());
    screenplay.edit.caret = ScriptPosition(screenplay.root->GetNext(), 3);
    FinishImport(screenplay);
    EXPECT_EQ(screenplay.edit.caret.paragraph, screenplay.root);
    EXPECT_EQ(screenplay.edit.caret.offset, 0);
    EXPECT_EQ(screenplay.edit.selection.start.paragraph, screenplay.root);
    EXPECT_EQ(screenplay.edit.selection.end.paragraph, screenplay.root);
    EXPECT_NE(screenplay.characters.Index("MILO"), wxNOT_FOUND);
    EXPECT_NE(screenplay.characters.Index("DORA"), wxNOT_FOUND);
    EXPECT_NE(screenplay.locations.Index("PIER"), wxNOT_FOUND);
}

// Well-formed UTF-8 is read in one pass over the bytes; whatever that pass
// gives must be what decoding the whole text and splitting it gives, and
// every other input must still be read that way.
TEST(ReadTextFileLinesTest, GivesTheLinesOfDecodingAndSplittingTheWholeText)
{
    const std::string cases[] = {
        "INT. HOUSE - DAY\n\nMILO\nHi.\n",
        "Caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x8e\xac\r\nnext\rlast",
        "\xef\xbb\xbf" "after the mark\n\n\n",
        "\n\n",
        "one line, no end",
        "overlong \xc0\x80 and \xe0\x80\x80",
        "lone \x80 continuation",
        "cut short \xe2\x80",
        "surrogate \xed\xa0\x80 and beyond \xf4\x90\x80\x80",
        std::string("\0\0\xfe\xff\0\0\0H\0\0\0\n", 12),
        std::string("\xff\xfeH\0i\0\n\0", 8),
        "ends \r\r\n\n\r",
        std::string(3000, 'a') + "\xc3\xa9" + std::string(5000, 'b') + "\n" + std::string(7, 'c'),
        "tab\tand\x0b\x0c form feed \x7f then \xe2\x82\xac" + std::string(9, '-') + "\r",
    };
    for (const std::string& bytes : cases) {
        wxArrayString lines;
        ASSERT_EQ(ReadTextFileLines(WriteTestFile("lines.txt", bytes), lines), TextFileRead::kRead) << bytes;
        EXPECT_EQ(lines, SplitTextLines(DecodeTextBytes(bytes))) << bytes;
    }
    wxArrayString lines;
    EXPECT_EQ(ReadTextFileLines(WriteTestFile("nul.txt", std::string("a\nb\0c\n", 6)), lines),
              TextFileRead::kNotText);
    EXPECT_TRUE(lines.empty());
}

TEST(SplitTextLinesTest, AnyLineEndAndNoEmptyLineAfterTheLast)
{
    const std::pair<wxString, std::vector<wxString>> cases[] = {
        {"a\rb\r\n\nc\n", {"a", "b", "", "c"}},
        {"\r\r\n\n\r", {"", "", "", ""}},
        {"\n", {""}},
        {"no end", {"no end"}},
        {wxString::FromUTF8("caf\xc3\xa9\r\n\xe2\x82\xac"),
         {wxString::FromUTF8("caf\xc3\xa9"), wxString::FromUTF8("\xe2\x82\xac")}},
    };
    for (const auto& [text, expected] : cases) {
        const wxArrayString lines = SplitTextLines(text);
        EXPECT_EQ(std::vector<wxString>(lines.begin(), lines.end()), expected) << text;
    }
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

TEST(ExporterTest, RunExportsTheScriptAndShowsTheTitlePageAgain)
{
    FakeViewer view;
    Screenplay shown(&view);
    std::vector<uint32_t> laid_out_from;
    std::vector<bool> painting;
    const Subscription heard = shown.changes.Subscribe([&](const ScriptChange& change) {
        if (change.kind == ScriptChange::Kind::PagesLaidOut)
            laid_out_from.push_back(change.page);
        if (change.kind == ScriptChange::Kind::PaintingHeld || change.kind == ScriptChange::Kind::PaintingResumed)
            painting.push_back(change.kind == ScriptChange::Kind::PaintingResumed);
    });
    shown.title_page->SetOpen(true);
    ASSERT_FALSE(shown.IsShowingScript());
    ProbeExporter exporter(shown, wxFileName(MakeTestFolder(), "out.txt").GetFullPath());
    EXPECT_TRUE(exporter.Run());
    EXPECT_TRUE(exporter.showing_script);
    EXPECT_FALSE(shown.IsShowingScript());
    EXPECT_EQ(painting, (std::vector<bool>{false, true}));
    // The page lines follow the title page shown again (pagination
    // announces its own runs as well).
    ASSERT_FALSE(laid_out_from.empty());
    EXPECT_EQ(laid_out_from.back(), 1u);
}

}  // namespace
