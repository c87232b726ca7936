#include "interchange/fdrimport.h"

#include "harness/modal_answers.h"

#include "interchange_helpers.h"

#include <gtest/gtest.h>

#include <wx/file.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The pieces the binary files are built from: a zero byte (which ends a
// run of text), and a file head that carries the signature and holds no
// text.
const std::string kZero(1, '\0');
const std::string kHead = std::string("\xFD", 1) + kZero + kZero + kZero;

// A file body after kHead and the paragraphs it gives.
struct ScriptCase {
    const char* name;
    std::string body;
    std::vector<ElementText> expected;
};

class FDRImportTest : public ::testing::Test {
protected:
    std::unique_ptr<Screenplay> screenplay;

    bool Import(const std::string& bytes, const char* name = "script.fdr")
    {
        screenplay = std::make_unique<Screenplay>(nullptr);
        FDRImporter importer(*screenplay, WriteTestFile(name, bytes));
        return importer.Run();
    }
    // Imports the file head and the body, and checks the paragraphs the
    // import put in front of the new script's own empty Normal Text
    // paragraph, which stays last.
    void ExpectScript(const ScriptCase& c)
    {
        ASSERT_TRUE(Import(kHead + c.body)) << c.name;
        std::vector<ElementText> script = DescribeScript(*screenplay);
        EXPECT_EQ(script.back(), (ElementText{kNormalText, ""})) << c.name;
        script.pop_back();
        EXPECT_EQ(script, c.expected) << c.name;
    }
    bool Untouched() const
    {
        return screenplay->root->GetNext() == nullptr && screenplay->root->GetText().empty();
    }
};

TEST_F(FDRImportTest, OnlyFilesWithTheSignatureAreRead)
{
    const std::string text = "The door opens.\r";
    const struct {
        const char* name;
        std::string bytes;
        bool accepted;
    } cases[] = {
        {"first byte 0xFD", kHead + text, true},
        {"FD at offsets 4 and 5", std::string("\x01\x01\x01\x01" "FD", 6) + kZero + text, true},
        {"FD at offsets 4 and 5, nothing after", std::string("\x01\x01\x01\x01" "FD", 6), true},
        {"five bytes ending in F", std::string("\x01\x01\x01\x01" "F", 5), false},
        {"FD elsewhere", "FD\x01\x01" + text, false},
        {"plain text", "INT. HOUSE - DAY\r" + text, false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Import(c.bytes), c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_TRUE(Untouched()) << c.name;
        }
    }
}

TEST_F(FDRImportTest, AMissingFileFailsWithoutAMessage)
{
    ScopedModalAnswers answers;
    screenplay = std::make_unique<Screenplay>(nullptr);
    FDRImporter importer(*screenplay, MakeTestFolder() + "/missing.fdr");
    EXPECT_FALSE(importer.Run());
    EXPECT_TRUE(answers.Messages().empty());
}

// Which runs of text become lines: only those from the first run a
// carriage return ends; never one closely followed by a comma; each on its
// own line.
TEST_F(FDRImportTest, TextRunsAreScrapedFromTheFirstParagraphOn)
{
    const ScriptCase cases[] = {
        {"runs before the first paragraph are binary data",
         "Courier" + kZero + "Title\x02" "Draft\x03" "The door opens.\r" "It shuts.\r",
         {{kAction, "The door opens."}, {kAction, "It shuts."}}},
        {"after it, runs ended by 0x00, 0x02, 0x03 and the end of the data count",
         "The door opens.\r" "One." + kZero + "Two.\x02" "Three.\x03" "Four.",
         {{kAction, "The door opens."}, {kAction, "One."}, {kAction, "Two."}, {kAction, "Three."}, {kAction, "Four."}}},
        {"a run the end of the data ends before any paragraph is dropped", "Courier", {}},
        {"a comma within six bytes of the zero byte drops the run",
         "The door opens.\r" "Label" + kZero + "\x01\x01\x01\x01," "It shuts.\r",
         {{kAction, "The door opens."}, {kAction, "It shuts."}}},
        {"a comma further on does not",
         "The door opens.\r" "Kept" + kZero + "\x01\x01\x01\x01\x01," "\r",
         {{kAction, "The door opens."}, {kAction, "Kept"}, {kAction, ","}}},
        {"the walk goes on after the comma, even before any paragraph",
         "Label" + kZero + ",It shuts.\r" "Rain.\r",
         {{kAction, "It shuts."}, {kAction, "Rain."}}},
        {"control bytes before a run are skipped; those inside it go with the sanitising",
         "\x01\x1F" "The\x01 door.\r" "Rain.\r",
         {{kAction, "The door."}, {kAction, "Rain."}}},
        {"every [] goes", "[]The [] door[] opens.[]\r" "[[]]\r",
         {{kAction, "The  door opens."}, {kAction, "[]"}}},
        {"runs are never joined", "ANNA\r" "One.\r" "Two.\r",
         {{kCharacter, "ANNA"}, {kDialogue, "One."}, {kAction, "Two."}}},
    };
    for (const ScriptCase& c : cases)
        ExpectScript(c);
}

TEST_F(FDRImportTest, BytesAreReadAsMacOSRoman)
{
    ASSERT_TRUE(Import(kHead + "It\xD5s the caf\x8E on the corner\xC9\r"));
    EXPECT_EQ(screenplay->root->GetText(),
              wxString::FromUTF8("It\xE2\x80\x99s the caf\xC3\xA9 on the corner\xE2\x80\xA6"));
}

// Cues are made to stand out before the element guessing: continuation
// markers go, scene headings and voice-over cues go into capitals, and a
// one-word name seen in capitals puts its mixed-case lines in capitals.
TEST_F(FDRImportTest, CharacterCuesAreMadeToStandOut)
{
    const ScriptCase cases[] = {
        {"a remembered name makes a later mixed-case line a cue",
         "JOHN (CONT'D)\r" "Hello.\r" "John\r" "Hi.\r",
         {{kCharacter, "JOHN"}, {kDialogue, "Hello."}, {kCharacter, "JOHN"}, {kDialogue, "Hi."}}},
        {"also an earlier one, and the typographic apostrophe counts",
         "Mara\r" "Hi.\r" "MARA (cont\xD5" "d)\r" "Yes.\r",
         {{kCharacter, "MARA"}, {kDialogue, "Hi."}, {kCharacter, "MARA"}, {kDialogue, "Yes."}}},
        {"names with a blank, or not ending in a letter, are not remembered",
         "MARY ANN\r" "Hi.\r" "Mary Ann\r" "R2D2\r" "Beep.\r" "r2d2\r",
         {{kCharacter, "MARY ANN"}, {kDialogue, "Hi."}, {kAction, "Mary Ann"},
          {kCharacter, "R2D2"}, {kDialogue, "Beep."}, {kAction, "r2d2"}}},
        {"INT. is upper-cased, int. is not",
         "INT. house - day\r" "int. house - night\r" "I/E car\r",
         {{kSceneHeading, "INT. HOUSE - DAY"}, {kSceneHeading, "int. house - night"},
          {kSceneHeading, "I/E CAR"}}},
        {"a voice-over or off-screen line is upper-cased",
         "The door opens.\r" "Mara (v.o.)\r" "Hi.\r" "tom (O.S.)\r" "Yes.\r",
         {{kAction, "The door opens."}, {kCharacter, "MARA (V.O.)"}, {kDialogue, "Hi."},
          {kCharacter, "TOM (O.S.)"}, {kDialogue, "Yes."}}},
    };
    for (const ScriptCase& c : cases)
        ExpectScript(c);
}

TEST_F(FDRImportTest, FilesBeyondAnyScriptAreRefusedWithAMessage)
{
    const wxString path = WriteTestFile("large.fdr", kHead + "The door opens.\r");
    {
        wxFile file(path, wxFile::read_write);
        file.Seek(static_cast<wxFileOffset>(kMaxFDRFileBytes));
        file.Write(" ", 1);
    }
    screenplay = std::make_unique<Screenplay>(nullptr);
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxID_OK);
    FDRImporter importer(*screenplay, path);
    EXPECT_FALSE(importer.Run());
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message,
              "Unable to import document '" + path +
                  "'.\n\nThe file is larger than 8 MB, more than any script takes.");
    EXPECT_TRUE(Untouched());
}

}  // namespace
