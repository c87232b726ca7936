#include "interchange_helpers.h"
#include "pdf_test_files.h"

#include "app/filecommands.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "fixtures/numbered_script.h"
#include "fixtures/test_document_view.h"
#include "harness/modal_answers.h"
#include "interchange/pdfimport.h"
#include "interchange/pdfshowntext.h"
#include "printing/outputchoices.h"
#include "printing/pdfoutput.h"
#include "printing/printing_fixture.h"

#include <wx/ffile.h>

#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

const char kNoTextMessage[] = "Some PDFs do not contain recoverable text.";

// A piece of text as a page shows it: x, baseline y from the top, width,
// font size.
struct Piece {
    std::string text;
    double x;
    double y;
    double width = -1;  // -1: 7.2 points a character (Courier at 12 points)
    double size = 12;
};

std::string BuildLines(const std::vector<std::vector<Piece>>& pages)
{
    PdfLineBuilder builder;
    for (const std::vector<Piece>& page : pages) {
        for (const Piece& piece : page) {
            const wxString shown = wxString::FromUTF8(piece.text);
            const double width = piece.width >= 0 ? piece.width : 7.2 * static_cast<double>(shown.length());
            builder.AddPiece(shown, piece.x, piece.y, width, piece.size);
        }
        builder.FinishPage();
    }
    return std::string(builder.GetText().utf8_str());
}

std::string Text(const std::string& pdf)
{
    return std::string(PDFImporter::ExtractText(pdf).utf8_str());
}

// The screenplay imported from the file, and the messages the import showed.
struct Imported {
    std::unique_ptr<Screenplay> screenplay;
    bool result = false;
    std::vector<ElementText> script;  // without the empty paragraph at the end
    std::vector<ShownMessage> messages;
};

// refused: the import is expected to tell the user it found no text.
Imported ImportFile(const wxString& path, bool refused = false)
{
    Imported imported;
    imported.screenplay = std::make_unique<Screenplay>(nullptr);
    ScopedModalAnswers answers;
    if (refused)
        answers.AnswerNextMessage(wxOK);
    PDFImporter importer(*imported.screenplay, path);
    imported.result = importer.Run();
    if (imported.result)
        FinishImport(*imported.screenplay);
    imported.messages = answers.Messages();
    // The formatted-text reader pastes in front of the new script's empty
    // paragraph, which stays at the end.
    imported.script = DescribeScript(*imported.screenplay);
    if (imported.script.size() > 1 && imported.script.back() == ElementText{kNormalText, ""})
        imported.script.pop_back();
    return imported;
}

Imported ImportBytes(const std::string& bytes, bool refused = false)
{
    return ImportFile(WriteTestFile("script.pdf", bytes), refused);
}

// The first paragraph where two scripts differ, for a failure's message.
std::string FirstDifference(const std::vector<ElementText>& got, const std::vector<ElementText>& want)
{
    for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
        const ElementText none{-1, "(none)"};
        const ElementText& a = i < got.size() ? got[i] : none;
        const ElementText& b = i < want.size() ? want[i] : none;
        if (a != b) {
            return "paragraph " + std::to_string(i) + ": " + std::to_string(a.first) + " \"" + a.second +
                   "\", expected " + std::to_string(b.first) + " \"" + b.second + "\"";
        }
    }
    return std::string();
}

// The share of the expected paragraphs that come back, in order, with
// their element and text: the longest run of paragraphs the two scripts
// have in common, in order, over the longer of them.
double ShareRight(const std::vector<ElementText>& got, const std::vector<ElementText>& want)
{
    std::vector<int> row(want.size() + 1, 0);
    std::vector<int> next(want.size() + 1, 0);
    for (const ElementText& g : got) {
        for (size_t j = 0; j < want.size(); ++j)
            next[j + 1] = g == want[j] ? row[j] + 1 : std::max(row[j + 1], next[j]);
        std::swap(row, next);
    }
    return static_cast<double>(row.back()) / static_cast<double>(std::max({got.size(), want.size(), size_t{1}}));
}

// The first cues of the speeches set side by side.
std::vector<std::string> DualCues(const Screenplay& script)
{
    std::vector<std::string> cues;
    for (const Paragraph* p = script.root; p != nullptr; p = p->GetNext()) {
        if (!p->style->IsBuiltinType(kCharacter) || !script.ResolveStyle(p->style).dualdialogue)
            continue;
        // Without a continuation mark, which pages add.
        wxString cue = p->GetText();
        cue.Replace(" (CONT'D)", "");
        cues.emplace_back(cue.utf8_str());
    }
    return cues;
}

// ---- Lines and page furniture

TEST(PdfLineBuilderTest, LinesParagraphsAndPageFurniture)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Piece>> pages;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"line breaks: one within a block, two between blocks",
         {{{"THE LAMP", 108, 72}, {"flickers", 108, 84}, {"and dies.", 108, 96}, {"JOHN", 266, 120}}},
         "THE LAMP\nflickers\nand dies.\n\nJOHN\n\n"},
        {"a page number alone, with or without its period, goes",
         {{{"12.", 504, 40}, {"INT. HALL - DAY", 108, 72}},
          {{"13", 504, 40}, {"EXT. YARD - DAY", 108, 72}}},
         "\n\nINT. HALL - DAY\n\n\n\nEXT. YARD - DAY\n\n"},
        {"a number written with leading zeros is text",
         {{{"007", 108, 72}}},
         "007\n\n"},
        {"a header ending in Page and a number goes; so does a title with its number set off",
         {{{"Draft - Page 4", 300, 40}, {"Text.", 108, 72}},
          {{"MY SCRIPT    5.", 300, 40}, {"More text.", 108, 72}},
          {{"He has 3", 108, 72}}},
         "\n\nText.\n\n\n\nMore text.\n\nHe has 3\n\n"},
        {"(MORE) and CONTINUED: go, and the speech goes on without its repeated cue",
         {{{"JOHN", 266, 72}, {"I was going", 180, 84}, {"(MORE)", 266, 96}},
          {{"CONTINUED:", 108, 40}, {"JOHN (CONT'D)", 266, 72}, {"to say.", 180, 84}}},
         "JOHN\nI was going\nto say.\n\n"},
        {"a speech over three pages stays one",
         {{{"JOHN", 266, 72}, {"One,", 180, 84}, {"(MORE)", 266, 96}},
          {{"2.", 504, 40}, {"JOHN (CONT'D)", 266, 72}, {"two,", 180, 84}, {"(MORE)", 266, 96}},
          {{"JOHN (cont'd)", 266, 72}, {"three.", 180, 84}}},
         "JOHN\nOne,\ntwo,\nthree.\n\n"},
        {"a cue with (CONT'D) that is no repeat stays; a bare (cont'd) goes",
         {{{"JOHN", 266, 72}, {"I was going", 180, 84}, {"(MORE)", 266, 96}},
          {{"MARY (CONT'D)", 266, 72}, {"to say.", 180, 84}, {"TOM", 266, 108}, {"(cont'd)", 266, 120},
           {"No.", 180, 132}}},
         "JOHN\nI was going\n\n\nMARY (CONT'D)\nto say.\n\nTOM\nNo.\n\n"},
        {"action cut by the page in mid-sentence, or before a small letter, joins",
         {{{"The lamp flickers and", 108, 700}},
          {{"2.", 504, 40}, {"CONTINUED:", 108, 72}, {"dies. The room is dark.", 108, 96}},
          {{"and silent.", 108, 72}}},
         "The lamp flickers and\ndies. The room is dark.\nand silent.\n\n"},
        {"action that ends a sentence where the next word would not have fitted joins",
         {{{"The lamp flickers in the corner of the room, then goes dark.", 108, 688},
           {"Nobody moves, nobody speaks, nobody even dares to breathe.", 108, 700}},
          {{"Then the door opens.", 108, 72}}},
         "The lamp flickers in the corner of the room, then goes dark.\n"
         "Nobody moves, nobody speaks, nobody even dares to breathe.\nThen the door opens.\n\n"},
        {"action that ends a sentence at the page's foot, or a cue below it, stays apart",
         {{{"The lamp dies.", 108, 700}}, {{"It is dark.", 108, 72}, {"Very dark", 108, 700}},
          {{"JOHN", 266, 72}, {"Hello?", 180, 84}}},
         "The lamp dies.\n\nIt is dark.\n\nVery dark\n\nJOHN\nHello?\n\n"},
        {"(CONTINUED) at a page's foot goes",
         {{{"The end of it.", 108, 72}, {"(CONTINUED)", 460, 740}}},
         "The end of it.\n\n\n\n"},
        {"a revision asterisk on its own is dropped; at a line's end it is cut",
         {{{"First line *", 108, 72}, {"Changed line. *", 108, 96}, {"*", 560, 96},
           {"A * inside stays", 108, 108}}},
         "First line *\n\nChanged line.\nA * inside stays\n\n"},
        {"a word hyphenated at a line's end joins its rest, keeping the hyphen",
         {{{"a well-", 108, 72}, {"known man", 108, 84}, {"ends -", 108, 96}, {"here", 108, 108}}},
         "a well-known man\nends -\nhere\n\n"},
        {"a parenthetical over two lines stays one, its words apart",
         {{{"(looking at", 223, 72}, {"her watch)", 223, 84}, {"Late.", 180, 96}}},
         "(looking at her watch)\nLate.\n\n"},
        {"a piece set off by a wide gap joins its line with a space, a scene number goes",
         {{{"12", 72, 72}, {"INT. HALL - DAY", 108, 72}, {"12", 540, 72}}},
         "INT. HALL - DAY\n\n"},
        {"pieces apart by less than the gap limit get a space, touching pieces none",
         {{{"two", 108, 72, 21.6}, {"words", 133, 72, 36}, {"joined", 169, 72, 43.2}}},
         "two wordsjoined\n\n"},
        {"a jump back left on one baseline by more than five font widths starts a block",
         {{{"LEFT COLUMN", 300, 72}, {"Back left", 108, 72}}},
         "LEFT COLUMN\n\nBack left\n\n"},
        {"a line started by a move up goes with the page number line after it",
         {{{"Body text.", 108, 72}, {"MY TITLE", 108, 67}, {"Page 7", 108, 79}}},
         "Body text.\n\n\n"},
        {"control characters go; a no-break space is a space",
         {{{"tab\there\xC2\xA0now", 108, 72}}},
         "tabhere now\n\n"},
        {"a page without text adds nothing",
         {{}, {{"Only page.", 108, 72}}},
         "Only page.\n\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildLines(c.pages), c.expected) << c.name;
}

TEST(PdfPieceGathererTest, WordsAStepApartMakeOnePieceAndWiderGapsPiecesOfTheirOwn)
{
    // Courier at 12 points: 7.2 points a character; (x, baseline, text,
    // space after).
    struct Word {
        double x;
        double y;
        const char* text;
        bool space_after;
    };
    struct Case {
        const char* name;
        std::vector<Word> words;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"words a space apart",
         {{108, 72, "INT.", true}, {144, 72, "HALL", true}, {180, 72, "-", true}, {194.4, 72, "DAY", false}},
         "INT. HALL - DAY\n\n"},
        {"glyphs Poppler split without a space join directly",
         {{108, 72, "well", false}, {136.8, 72, "-known", false}},
         "well-known\n\n"},
        {"scene numbers at both margins are pieces of their own, and go",
         {{72, 72, "12", true}, {108, 72, "INT.", true}, {144, 72, "HALL", true}, {540, 72, "12", false}},
         "INT. HALL\n\n"},
        {"the next baseline starts the next piece",
         {{180, 72, "Go", true}, {180, 84, "home.", false}},
         "Go\nhome.\n\n"},
    };
    for (const Case& c : cases) {
        PdfLineBuilder lines;
        PdfPieceGatherer pieces(lines);
        for (const Word& w : c.words) {
            const wxString text = wxString::FromUTF8(w.text);
            pieces.AddWord({text, w.x, w.x + 7.2 * static_cast<double>(text.length()), w.y, 12, w.space_after});
        }
        pieces.Flush();
        lines.FinishPage();
        EXPECT_EQ(std::string(lines.GetText().utf8_str()), c.expected) << c.name;
    }
}

// ---- Files

// A typed script over two pages, with a page number, a (MORE) and a
// CONTINUED: between them.
std::string TwoPageScript()
{
    const std::string first = PdfPage({{108, "INT. KITCHEN - NIGHT"},
                                       {108, ""},
                                       {108, "The kettle screams. MARY lifts it off."},
                                       {108, ""},
                                       {266, "MARY"},
                                       {223, "(quietly)"},
                                       {180, "I heard you come in."},
                                       {266, "(MORE)"}});
    const std::string second = PdfTextAt(504, 48, "2.") +
                               PdfPage({{108, "CONTINUED:"},
                                        {266, "MARY (CONT'D)"},
                                        {180, "You are late."},
                                        {108, ""},
                                        {432, "CUT TO:"}});
    return MinimalPdf({first, second});
}

TEST(PdfImportTest, ATypedScriptImportsWithItsElementsAndWithoutPageFurniture)
{
    const Imported imported = ImportBytes(TwoPageScript());
    ASSERT_TRUE(imported.result);
    EXPECT_TRUE(imported.messages.empty());
    const std::vector<ElementText> expected = {
        {kSceneHeading, "INT. KITCHEN - NIGHT"},
        {kAction, "The kettle screams. MARY lifts it off."},
        {kCharacter, "MARY"},
        {kParenthetical, "quietly"},
        {kDialogue, "I heard you come in. You are late."},
        {kTransition, "CUT TO:"},
    };
    EXPECT_EQ(imported.script, expected);
}

// Text centred on a Letter page, in Courier at 12 points.
std::string PdfCentredAt(double y_from_top, const std::string& text)
{
    return PdfTextAt(306 - 3.6 * static_cast<double>(text.size()), y_from_top, text);
}

TEST(PdfImportTest, AHandMadeScriptComesBackInPageOrderWithItsTitlePageAndWholeSpeeches)
{
    const std::string title = PdfCentredAt(250, "NIGHT SHIFT") + PdfCentredAt(286, "Written by") +
                              PdfCentredAt(310, "Ada Lindqvist") + PdfTextAt(108, 660, "ada@example.com") +
                              PdfTextAt(108, 672, "555-0100") + PdfTextAt(432, 660, "Draft 3");
    // The cue drawn after its speech; a line drawn in three pieces, the
    // last two spaces after the others and drawn first; a speech that runs
    // over the page; two speeches side by side.
    const std::string first =
        PdfPage({{108, "INT. DEPOT - NIGHT"}}) + PdfTextAt(295.2, 96, "Nothing moves.") +
        PdfTextAt(108, 96, "BRIAN watches the") + PdfTextAt(237.6, 96, "clock.") +
        PdfTextAt(180, 144, "Prove it.") + PdfTextAt(266, 132, "BRIAN") + PdfTextAt(266, 168, "MARY") +
        PdfTextAt(180, 180, "I was here all night.") + PdfTextAt(180, 192, "Every hour of it, and") +
        PdfTextAt(266, 204, "(MORE)") + PdfTextAt(504, 36, "1.");
    const std::string second =
        PdfTextAt(504, 36, "2.") + PdfTextAt(108, 72, "CONTINUED:") + PdfTextAt(266, 96, "MARY (CONT'D)") +
        PdfTextAt(180, 108, "you know it.") + PdfTextAt(180, 144, "TOM") + PdfTextAt(407, 144, "ANNA") +
        PdfTextAt(108, 156, "Go home.") + PdfTextAt(335, 156, "Stay.") + PdfTextAt(108, 168, "Now.") +
        PdfTextAt(432, 204, "CUT TO:");
    const Imported imported = ImportBytes(MinimalPdf({title, first, second}));
    ASSERT_TRUE(imported.result);
    const std::vector<ElementText> expected = {
        {kSceneHeading, "INT. DEPOT - NIGHT"},
        {kAction, "BRIAN watches the clock.  Nothing moves."},
        {kCharacter, "BRIAN"},
        {kDialogue, "Prove it."},
        {kCharacter, "MARY"},
        {kDialogue, "I was here all night. Every hour of it, and you know it."},
        {kCharacter, "TOM"},
        {kDialogue, "Go home. Now."},
        {kCharacter, "ANNA"},
        {kDialogue, "Stay."},
        {kTransition, "CUT TO:"},
    };
    EXPECT_EQ(imported.script, expected) << FirstDifference(imported.script, expected);
    EXPECT_EQ(DualCues(*imported.screenplay), std::vector<std::string>{"TOM"});
    const Screenplay& script = *imported.screenplay;
    EXPECT_EQ(script.GetTitlePageField("Title"), "NIGHT SHIFT");
    EXPECT_EQ(script.GetTitlePageField("Credit"), "Written by");
    EXPECT_EQ(script.GetTitlePageField("Author"), "Ada Lindqvist");
    EXPECT_EQ(script.GetTitlePageField("Contact"), "ada@example.com\n555-0100");
    EXPECT_EQ(script.GetTitlePageField("Draft"), "Draft 3");
}

// A television script often starts without a title page, its first page an
// act heading and action without a scene heading or speech: that page is
// script, not a title page.
TEST(PdfImportTest, AFirstPageOfActionWithoutHeadingIsNoTitlePage)
{
    const std::string opening = PdfCentredAt(72, "TEASER") + PdfTextAt(108, 132, "COLBY AND BRIAN DRIVING");
    const std::string pages[] = {
        opening + PdfTextAt(108, 156, "A battered pickup rattles down a dirt road at dawn,") +
            PdfTextAt(108, 168, "dust rising behind it like smoke."),
        opening + PdfTextAt(108, 108, "FADE IN:") + PdfTextAt(108, 156, "Dawn."),
    };
    for (const std::string& first : pages) {
        SCOPED_TRACE(first);
        const std::string second = PdfTextAt(266, 72, "COLBY") + PdfTextAt(180, 84, "We're late.");
        const Imported imported = ImportBytes(MinimalPdf({first, second}));
        ASSERT_TRUE(imported.result);
        ASSERT_FALSE(imported.script.empty());
        EXPECT_EQ(imported.script.front().second, "TEASER");
        EXPECT_NE(imported.screenplay->GetTitlePageField("Title"), "TEASER");
        EXPECT_EQ(imported.script.back(), (ElementText{kDialogue, "We're late."}));
    }
}

TEST(PdfImportTest, TheCrossReferenceTableIsNotNeeded)
{
    const std::string intact = TwoPageScript();
    const std::string text = Text(intact);
    ASSERT_FALSE(text.empty());
    // Every offset in the table wrong.
    std::string shifted = intact;
    const size_t table = shifted.find("xref\n");
    for (size_t at = shifted.find(" 00000 n", table); at != std::string::npos;
         at = shifted.find(" 00000 n", at + 1))
        shifted[at - 3] = shifted[at - 3] == '9' ? '1' : '9';
    // No table at all, the trailer kept.
    const std::string missing = intact.substr(0, table) + intact.substr(intact.find("trailer"));
    // The table's trailer points nowhere.
    std::string pointing = intact;
    pointing.replace(pointing.rfind("startxref\n") + 10, 1, "9");
    EXPECT_EQ(Text(shifted), text) << "offsets";
    EXPECT_EQ(Text(missing), text) << "no table";
    EXPECT_EQ(Text(pointing), text) << "startxref";
    // Without a trailer nothing names the document's root.
    EXPECT_EQ(Text(intact.substr(0, table)), "");
}

TEST(PdfImportTest, DamagedFilesEndWithTheMessageOrWhatCanBeRead)
{
    const std::string script = TwoPageScript();
    const std::string page = PdfPage({{108, "Some action."}});
    struct Case {
        const char* name;
        std::string bytes;
        bool readable;
    };
    std::vector<Case> cases = {
        {"empty file", "", false},
        {"no PDF at all", "Just some words.\n", false},
        {"only a header", "%PDF-1.7\n", false},
        {"truncated in the middle of a content stream", script.substr(0, script.find("I heard")), false},
        {"a page tree whose Kids hold the tree itself", "", true},
        {"a content stream with a negative length", "", false},
        {"a content stream with a huge length", "", true},
        {"a compressed stream that does not inflate", "", false},
        {"a page with an image and no text", "", false},
        {"a font without an encoding or character map", "", true},
    };
    {
        std::string loop = MinimalPdf({page});
        const size_t kids = loop.find("/Kids [");
        loop.replace(kids, 7, "/Kids [2 0 R ");
        cases[4].bytes = loop;
    }
    {
        std::string negative = MinimalPdf({page});
        negative.replace(negative.find("/Length ", negative.find("5 0 obj")), 10, "/Length -5");
        cases[5].bytes = negative;
        std::string huge = MinimalPdf({page});
        huge.replace(huge.find("/Length ", huge.find("5 0 obj")), 10, "/Length 99999999999");
        cases[6].bytes = huge;
    }
    {
        std::string bad = MinimalPdf({std::string(40, 'x')});
        bad.replace(bad.find("<< /Length 40 >>"), 16, "<< /Length 40 /Filter /FlateDecode >>");
        cases[7].bytes = bad;
    }
    {
        const std::string image = "<< /Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace "
                                  "/DeviceGray /BitsPerComponent 8 /Length 4 >>\nstream\n\x10\x80\xF0\x20"
                                  "\nendstream";
        cases[8].bytes = MinimalPdf({"q 200 0 0 200 100 400 cm /Im1 Do Q\n"}, {image},
                                    "/XObject << /Im1 6 0 R >>");
    }
    {
        std::string cid = MinimalPdf({"BT /F1 12 Tf 100 700 Td <00410042> Tj ET\n"},
                                     {"<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Nothing "
                                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
                                      "/Supplement 0 >> /FontDescriptor << /Type /FontDescriptor "
                                      "/FontName /Nothing /Flags 4 /FontBBox [0 0 1000 1000] "
                                      "/ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 "
                                      "/StemV 80 >> >>"});
        cid.replace(cid.find("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>"),
                    80, "<< /Type /Font /Subtype /Type0 /BaseFont /Nothing /Encoding /Identity-H "
                        "/DescendantFonts [6 0 R] >>");
        cases[9].bytes = cid;
    }
    for (const Case& c : cases) {
        const Imported imported = ImportBytes(c.bytes, !c.readable);
        EXPECT_EQ(imported.result, c.readable) << c.name;
        if (c.readable) {
            EXPECT_TRUE(imported.messages.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(imported.messages.size(), 1u) << c.name;
        EXPECT_TRUE(imported.messages[0].message.Contains(kNoTextMessage)) << c.name;
        EXPECT_TRUE(imported.messages[0].message.StartsWith("Unable to import '")) << c.name;
        EXPECT_EQ(imported.messages[0].caption, "Import Screenplay PDF") << c.name;
        EXPECT_NE(imported.messages[0].style & wxICON_EXCLAMATION, 0) << c.name;
    }
}

TEST(PdfImportTest, APasswordThatGuardsTheTextMakesTheFileUnreadableAndAnOwnerPasswordDoesNot)
{
    TempFolder folder;
    const wxString plain = folder.File("plain.pdf");
    {
        const std::string bytes = TwoPageScript();
        wxFFile(plain, "wb").Write(bytes.data(), bytes.size());
    }
    const wxString locked = folder.File("locked.pdf");
    const wxString owner_only = folder.File("owner.pdf");
    ASSERT_EQ(RunTool({"qpdf", "--encrypt", "user-secret", "owner-secret", "256", "--", plain, locked}).code, 0);
    ASSERT_EQ(RunTool({"qpdf", "--encrypt", "", "owner-secret", "256", "--", plain, owner_only}).code, 0);

    CapturedLog log;
    const Imported refused = ImportFile(locked, true);
    EXPECT_FALSE(refused.result);
    ASSERT_EQ(refused.messages.size(), 1u);
    EXPECT_TRUE(refused.messages[0].message.Contains(kNoTextMessage));
    EXPECT_EQ(log.Count("protected by a password"), 1u);

    const Imported opened = ImportFile(owner_only);
    ASSERT_TRUE(opened.result);
    EXPECT_EQ(opened.script, ImportFile(plain).script);
}

TEST(PdfImportTest, TheDocumentsEntryReportsItsOwnFailureOnce)
{
    EXPECT_TRUE(FindImportFunction("pdf") == &Document::ImportPDF);
    EXPECT_TRUE(FindImportFunction("PDF") == &Document::ImportPDF);
    EXPECT_TRUE(ReaderFunction(ImportReader::Pdf) == &Document::ImportPDF);

    ScopedTestDocumentViews views;
    const wxString scanned = WriteTestFile("scanned.pdf", MinimalPdf({"0 0 1 rg 100 100 200 200 re f\n"}));
    Document document(nullptr, "Scanned");
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxOK);
    EXPECT_FALSE(document.ImportPDF(scanned));
    EXPECT_TRUE(document.failure_reported);
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message,
              "Unable to import '" + scanned + "'.\n\nSome PDFs do not contain recoverable text.");

    // A file that cannot be opened is the caller's to report.
    Document missing(nullptr, "Missing");
    EXPECT_FALSE(missing.ImportPDF(scanned + ".gone"));
    EXPECT_FALSE(missing.failure_reported);
    EXPECT_EQ(answers.Messages().size(), 1u);

    Document imported(nullptr, "Imported");
    ASSERT_TRUE(imported.ImportPDF(WriteTestFile("script.pdf", TwoPageScript())));
    EXPECT_EQ(imported.GetScreenplay()->root->GetText(), "INT. KITCHEN - NIGHT");
}

// A reader that did not load knows nothing of the file's text, and says
// that, not that the file holds none.
TEST(PdfImportTest, ATextModuleThatDoesNotLoadIsNamedNotTakenForAFileWithoutText)
{
    const wxString path = WriteTestFile("script.pdf", TwoPageScript());
    auto screenplay = std::make_unique<Screenplay>(nullptr);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxOK);
    PDFImporter importer(*screenplay, path, "liborvane_absent.so");
    EXPECT_FALSE(importer.Run());
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Unable to import '" + path +
                                                 "'.\n\nThe program's PDF reader (liborvane_absent.so) could "
                                                 "not be loaded; the log says why.");
    EXPECT_EQ(screenplay->root->GetText(), "");
}

// Poppler keeps every character a page shows until the page is done: a
// small compressed stream showing a million characters would take most of
// a gigabyte. Such a file is refused before Poppler reads it.
TEST(PdfImportTest, APageShowingMoreTextThanAnyScriptPageIsRefused)
{
    const auto compressed = [](const std::string& content) {
        uLongf size = compressBound(content.size());
        std::string out(size, '\0');
        EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size,
                            reinterpret_cast<const Bytef*>(content.data()), content.size(), 9),
                  Z_OK);
        out.resize(size);
        return out;
    };
    // One character shown again and again, each by an operator of its own.
    const auto shown = [](size_t characters) {
        std::string content = "BT /F1 12 Tf 72 720 Td ";
        for (size_t i = 0; i < characters; ++i)
            content += "(a) Tj 0.01 0 Td ";
        return content + "ET\n";
    };
    const auto flate = [&compressed](const std::string& content) {
        std::string pdf = MinimalPdf({compressed(content)});
        const std::string length = "<< /Length " + std::to_string(compressed(content).size()) + " >>";
        pdf.replace(pdf.find(length), length.size(),
                    length.substr(0, length.size() - 2) + "/Filter /FlateDecode >>");
        return pdf;
    };
    const std::string too_much = shown(kMaxPdfShownBytesPerStream + 1);
    const std::string page_full = shown(kMaxPdfShownBytesPerStream / 2);
    const struct {
        const char* name;
        std::string pdf;
        bool refused;
    } cases[] = {
        {"compressed", flate(too_much), true},
        {"plain", MinimalPdf({too_much}), true},
        {"in one long string", MinimalPdf({PdfTextAt(72, 72, std::string(kMaxPdfShownBytesPerStream + 1, 'a'))}),
         true},
        {"as much over two pages", MinimalPdf({page_full, page_full}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PdfStreamShowsMoreThan(c.pdf, kMaxPdfShownBytesPerStream), c.refused) << c.name;
        if (!c.refused)
            continue;
        const wxString path = WriteTestFile("shows.pdf", c.pdf);
        auto screenplay = std::make_unique<Screenplay>(nullptr);
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxOK);
        PDFImporter importer(*screenplay, path);
        EXPECT_FALSE(importer.Run()) << c.name;
        ASSERT_EQ(answers.Messages().size(), 1u) << c.name;
        EXPECT_EQ(answers.Messages()[0].message, "Unable to import document '" + path +
                                                     "'.\n\nOne of its pages shows more text than any page "
                                                     "of a script.")
            << c.name;
    }
}

// ---- The program's own PDF, and another program's

// The paragraphs as the reader of formatted text gives them back: a
// parenthetical without its parentheses, which its element draws, and a
// character cue without a continuation mark, which pages add.
std::vector<ElementText> Expected(const std::vector<FixtureParagraph>& paragraphs)
{
    std::vector<ElementText> out;
    for (const FixtureParagraph& p : paragraphs) {
        wxString text = wxString::FromUTF8(p.text);
        if (p.element == Element::Parenthetical)
            text = RemoveParentheses(text);
        if (p.element == Element::Character && text.Upper().EndsWith(" (CONT'D)"))
            text = text.Left(text.length() - 9);
        out.emplace_back(static_cast<int>(p.element), std::string(text.utf8_str()));
    }
    return out;
}

// The script written as PDF by the program, imported back.
std::vector<ElementText> RoundTrip(const std::vector<FixtureParagraph>& paragraphs, bool numbered)
{
    PrintingView view(paragraphs, kViewNormal);
    if (numbered) {
        NumberScenesAndContinue(view.script());
        view.script().paginator->Reset();
        view.script().paginator->Finish();
    }
    TempFolder folder;
    const wxString path = folder.File("own.pdf");
    EXPECT_TRUE(PDFOutput(view.script(), OutputChoices(), path).Export(wxString()));
    const Imported imported = ImportFile(path);
    EXPECT_TRUE(imported.result);
    EXPECT_TRUE(imported.messages.empty());
    return imported.script;
}

TEST(PdfImportRoundTripTest, TheProgramsOwnPdfImportsBackToTheSameScript)
{
    const std::vector<FixtureParagraph> script = {
        {Element::SceneHeading, "INT. LIGHTHOUSE - NIGHT"},
        {Element::Action, "Rain hammers the glass. ELSA climbs the last of the stairs, a lamp in "
                          "one hand and a well-thumbed logbook in the other."},
        {Element::Character, "ELSA"},
        {Element::Parenthetical, "to herself"},
        {Element::Dialogue, "Forty years and it never once went dark."},
        {Element::Character, "TOMAS (V.O.)"},
        {Element::Dialogue, "Then tonight will be the first."},
        {Element::Transition, "CUT TO:"},
        {Element::SceneHeading, "EXT. CLIFF PATH - CONTINUOUS"},
        {Element::Action, "Tomas stands in the storm."},
    };
    EXPECT_EQ(RoundTrip(script, false), Expected(script));
}

// A paragraph that a page break split comes back as two: the lines of two
// pages never join, and a speech's second half comes under its cue again
// (the (MORE) and (CONT'D) go, the reader of formatted text takes the
// repeated cue as a cue). Joins such halves where the expected script has
// one paragraph; returns how many were joined.
int JoinSplitParagraphs(std::vector<ElementText>& script, const std::vector<ElementText>& expected)
{
    int joined = 0;
    std::string cue;
    for (size_t i = 0; i + 1 < script.size() && i < expected.size(); ++i) {
        if (script[i].first == kCharacter)
            cue = script[i].second;
        const ElementText& first = script[i];
        if (first == expected[i] || first.first != expected[i].first ||
            expected[i].second.rfind(first.second + " ", 0) != 0)
            continue;
        size_t rest = i + 1;
        if (first.first == kDialogue && script[rest] == ElementText{kCharacter, cue} && rest + 1 < script.size())
            ++rest;
        if (script[rest].first != first.first)
            continue;
        script[i].second += " " + script[rest].second;
        script.erase(script.begin() + static_cast<long>(i) + 1, script.begin() + static_cast<long>(rest) + 1);
        ++joined;
    }
    return joined;
}

TEST(PdfImportRoundTripTest, PageNumbersMoreContdAndSceneNumbersOfTheProgramsPdfGo)
{
    // Enough pages to be read on several threads.
    const std::vector<FixtureParagraph> script = GeneratedParagraphs(24);
    std::vector<ElementText> imported = RoundTrip(script, true);
    EXPECT_GE(JoinSplitParagraphs(imported, Expected(script)), 2);
    EXPECT_EQ(imported, Expected(script)) << FirstDifference(imported, Expected(script));
}

TEST(PdfImportRoundTripTest, AFeatureInTheProgramsOwnPdfComesBackWithNearlyEveryParagraphRight)
{
    // The generated feature, with what a writer's script has beyond it:
    // two spaces after the sentences of some paragraphs, a title page,
    // scene numbers, MORE and CONT'D, CONTINUED, and now and then two
    // speeches side by side.
    std::vector<FixtureParagraph> script = GeneratedParagraphs(120);
    size_t actions = 0;
    for (FixtureParagraph& p : script) {
        if (p.element != Element::Action || actions++ % 3 != 0)
            continue;
        for (size_t at = p.text.find(". "); at != std::string::npos; at = p.text.find(". ", at + 3))
            p.text.insert(at + 1, " ");
    }
    PrintingView view(script, kViewNormal);
    Screenplay& own = view.script();
    NumberScenesAndContinue(own);
    // Every twentieth speech whose next speech follows at once goes beside it.
    size_t speeches = 0;
    for (Paragraph* p = own.root; p != nullptr; p = p->GetNext()) {
        if (!p->style->IsBuiltinType(kCharacter) || speeches++ % 20 != 0)
            continue;
        const Paragraph* next = p->GetNext();
        while (next != nullptr && (next->style->IsBuiltinType(kDialogue) || next->style->IsBuiltinType(kParenthetical)))
            next = next->GetNext();
        if (next != nullptr && next->style->IsBuiltinType(kCharacter) && next != p->GetNext()) {
            p->style.Change([&](ScriptStyle& changed) {
                changed.dualdialogue = true;
                changed.set_mask |= kStyleDualDialogue;
            });
        }
    }
    own.SetTitlePageFields({{"Title", "THE LONG WAY HOME"},
                            {"Credit", "Written by"},
                            {"Author", "Ada Lindqvist"},
                            {"Source", "Based on the novel by Peter Moss"},
                            {"Draft", "Second Draft, March 2026"},
                            {"Contact", "Ada Lindqvist\n12 Harbour Road\nada@example.com"}});
    own.paginator->Reset();
    own.paginator->Finish();
    ASSERT_GE(own.pagecount, 110u);
    const std::vector<std::string> dual = DualCues(own);
    ASSERT_GE(dual.size(), 5u);

    TempFolder folder;
    const wxString path = folder.File("feature.pdf");
    OutputChoices choices;
    choices.include_title_page = true;
    ASSERT_TRUE(PDFOutput(own, choices, path).Export(wxString()));
    const Imported imported = ImportFile(path);
    ASSERT_TRUE(imported.result);

    const double share = ShareRight(imported.script, Expected(script));
    std::printf("[ MEASURED ] %zu paragraphs, %.1f %% right\n", script.size(), 100 * share);
    EXPECT_GE(share, 0.97) << FirstDifference(imported.script, Expected(script));
    EXPECT_EQ(DualCues(*imported.screenplay), dual);
    const Screenplay& back = *imported.screenplay;
    EXPECT_EQ(back.GetTitlePageField("Title"), "THE LONG WAY HOME");
    EXPECT_EQ(back.GetTitlePageField("Credit"), "Written by");
    EXPECT_EQ(back.GetTitlePageField("Author"), "Ada Lindqvist");
    EXPECT_EQ(back.GetTitlePageField("Source"), "Based on the novel by Peter Moss");
    EXPECT_EQ(back.GetTitlePageField("Draft"), "Second Draft, March 2026");
    EXPECT_EQ(back.GetTitlePageField("Contact"), "Ada Lindqvist\n12 Harbour Road\nada@example.com");
}

// ---- A television script as the trade lays it out

// The elements a paragraph can be: the built-in ones by number, then the
// act elements of the television templates.
const char* const kActElements[] = {"New Act", "End of Act"};

int ElementNumber(const wxString& name)
{
    for (int e = 0; e < kBuiltinCount; ++e) {
        if (name == ScriptStyle::GetBuiltinName(e))
            return e;
    }
    for (int i = 0; i < 2; ++i) {
        if (name == kActElements[i])
            return kBuiltinCount + i;
    }
    return -1;
}

// The paragraphs with their elements, the act elements told apart.
std::vector<ElementText> DescribeWithActs(const Screenplay& script)
{
    std::vector<ElementText> out;
    for (const Paragraph* p = script.root; p != nullptr; p = p->GetNext()) {
        const int act = ElementNumber(wxString(p->style->basestyle));
        out.emplace_back(act >= kBuiltinCount ? act : ElementOf(*p), std::string(p->GetText().utf8_str()));
    }
    if (!out.empty() && out.back() == ElementText{kNormalText, ""})
        out.pop_back();
    return out;
}

// The script a fixture lists, one "Element|text" paragraph a line, as the
// import gives it back (a cue without its continuation mark).
std::vector<ElementText> ListedScript(const wxString& path)
{
    wxString listed;
    EXPECT_TRUE(wxFFile(path).ReadAll(&listed, wxConvUTF8)) << path;
    std::vector<ElementText> out;
    for (const wxString& line : wxSplit(listed, '\n', '\0')) {
        if (line.empty() || line.StartsWith("#"))
            continue;
        wxString text = line.AfterFirst('|');
        const int element = ElementNumber(line.BeforeFirst('|'));
        EXPECT_GE(element, 0) << line;
        if (element == kCharacter && text.EndsWith(" (CONT'D)"))
            text = text.Left(text.length() - 9);
        out.emplace_back(element, std::string(text.utf8_str()));
    }
    return out;
}

// A pilot without a title page, laid out by tools/scriptpdf/script_pdf.py:
// a teaser and acts under centred, underlined headings, each closed by a
// centred end line, scene headings with and without INT. or EXT., speeches
// that go on after action under a cue marked (CONT'D), and transitions set
// against the right margin.
TEST(PdfImportTest, ATelevisionScriptComesBackWithItsActsHeadingsAndTransitions)
{
    const std::vector<ElementText> expected = ListedScript(SourceTreePath("tests/interchange/fixtures/tv_pilot.txt"));
    const Imported imported = ImportFile(SourceTreePath("tests/interchange/fixtures/tv_pilot.pdf"));
    ASSERT_TRUE(imported.result);
    const std::vector<ElementText> script = DescribeWithActs(*imported.screenplay);
    const double share = ShareRight(script, expected);
    std::printf("[ MEASURED ] %zu paragraphs, %.1f %% right\n", expected.size(), 100 * share);
    EXPECT_GE(share, 0.97) << FirstDifference(script, expected);
    EXPECT_TRUE(imported.screenplay->GetTitlePageField("Title").empty());
    // The act elements come as the television templates have them.
    const ScriptStyle act = imported.screenplay->ResolveStyle(*imported.screenplay->GetStyleByName("New Act"));
    EXPECT_TRUE(act.actbreak);
    EXPECT_EQ(act.align, kAlignCentre);
    EXPECT_EQ(imported.screenplay->GetStyleByName("End of Act")->name, "End of Act");
}

// What a line's place on the page tells, where its words tell nothing:
// only lines standing alone count, and centred lines become acts only in
// a script that has an act heading.
TEST(PdfImportTest, ALinesPlaceOnThePageGivesItsElement)
{
    const std::string opening = PdfPage({{108, "INT. BARN - DAY"}, {108, ""}, {108, "Hay everywhere."}, {108, ""}});
    const std::string speech = PdfTextAt(266.4, 168, "NORA") + PdfTextAt(180, 180, "Hello.");
    struct Case {
        const char* name;
        std::string page;
        std::vector<ElementText> tail;  // the paragraphs after the opening
    };
    const Case cases[] = {
        {"a centred act heading and end",
         PdfCentredAt(120, "END OF ACT ONE") + PdfCentredAt(144, "ACT TWO") + PdfTextAt(108, 168, "Dawn."),
         {{kBuiltinCount + 1, "END OF ACT ONE"}, {kBuiltinCount, "ACT TWO"}, {kAction, "Dawn."}}},
        {"centred lines without an act heading stay",
         PdfCentredAt(120, "THE END") + PdfTextAt(108, 144, "Dawn."),
         {{kAction, "THE END"}, {kAction, "Dawn."}}},
        {"a place without INT. or EXT. over action",
         PdfTextAt(108, 120, "NORA AND DEV DRIVING") + PdfTextAt(108, 144, "The truck rattles."),
         {{kSceneHeading, "NORA AND DEV DRIVING"}, {kAction, "The truck rattles."}}},
        {"the same after a scene number",
         PdfTextAt(72, 120, "12") + PdfTextAt(108, 120, "NORA AND DEV DRIVING") + PdfTextAt(540, 120, "12") +
             PdfTextAt(108, 144, "The truck rattles."),
         {{kSceneHeading, "NORA AND DEV DRIVING"}, {kAction, "The truck rattles."}}},
        {"the same beside a revision mark",
         PdfTextAt(108, 120, "NORA AND DEV DRIVING") + PdfTextAt(570, 120, "*") +
             PdfTextAt(108, 144, "The truck rattles."),
         {{kSceneHeading, "NORA AND DEV DRIVING"}, {kAction, "The truck rattles."}}},
        {"a shout in capitals stays action",
         PdfTextAt(108, 120, "THE DOOR EXPLODES!") + PdfTextAt(108, 144, "Smoke."),
         {{kAction, "THE DOOR EXPLODES!"}, {kAction, "Smoke."}}},
        {"capitals over more capitals stay action",
         PdfTextAt(108, 120, "BIG RED BARN") + PdfTextAt(108, 144, "NOBODY MOVES"),
         {{kAction, "BIG RED BARN"}, {kAction, "NOBODY MOVES"}}},
        {"capitals over a speech stay",
         PdfTextAt(108, 120, "NORA AND DEV") + PdfTextAt(266.4, 144, "NORA") + PdfTextAt(180, 156, "Hello."),
         {{kAction, "NORA AND DEV"}, {kCharacter, "NORA"}, {kDialogue, "Hello."}}},
        {"a transition set against the right margin",
         PdfTextAt(540 - 7.2 * 9, 120, "FADE OUT.") + speech,
         {{kTransition, "FADE OUT."}, {kCharacter, "NORA"}, {kDialogue, "Hello."}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Imported imported = ImportBytes(MinimalPdf({opening + c.page}));
        ASSERT_TRUE(imported.result);
        std::vector<ElementText> expected = {{kSceneHeading, "INT. BARN - DAY"}, {kAction, "Hay everywhere."}};
        expected.insert(expected.end(), c.tail.begin(), c.tail.end());
        const std::vector<ElementText> script = DescribeWithActs(*imported.screenplay);
        EXPECT_EQ(script, expected) << FirstDifference(script, expected);
    }
}

TEST(PdfImportTest, ATypedScriptSetByPangoImportsWithItsElements)
{
    // pango-view (Debian's pango1.0-tools) sets text through cairo on one
    // page as tall as the text.
    TempFolder folder;
    const wxString source = folder.File("typed.txt");
    const wxString pdf = folder.File("typed.pdf");
    wxFFile(source, "w").Write(
        "INT. GARAGE - DAY\n"
        "\n"
        "A car on blocks. NINA wipes her hands.\n"
        "\n"
        "                         NINA\n"
        "                  (not looking up)\n"
        "            Pass me the wrench.\n"
        "\n"
        "                                              DISSOLVE TO:\n",
        wxConvUTF8);
    const ToolResult made = RunTool({"pango-view", "-q", "--font=Courier 12", "-o", pdf, source});
    if (made.code != 0)
        GTEST_SKIP() << "pango-view is not installed";
    const Imported imported = ImportFile(pdf);
    ASSERT_TRUE(imported.result);
    const std::vector<ElementText> expected = {
        {kSceneHeading, "INT. GARAGE - DAY"},
        {kAction, "A car on blocks. NINA wipes her hands."},
        {kCharacter, "NINA"},
        {kParenthetical, "not looking up"},
        {kDialogue, "Pass me the wrench."},
        {kTransition, "DISSOLVE TO:"},
    };
    EXPECT_EQ(imported.script, expected);
}

}  // namespace
