// The transaction record: what is stored and read back, the replay that
// rebuilds a copy from the snapshot, the once-only resynchronisation after
// a conflict, the upload limit, and records that are damaged.
#include "collab/captured_session.h"
#include "collab/collaboration.h"
#include "collab/collabframe.h"
#include "collab/transactionrecord.h"
#include "commands/command_fixture.h"
#include "documents/document.h"
#include "documents/notebook_fixture.h"
#include "documents/scriptdocumentview.h"
#include "commands/scripteditor.h"
#include "model/paragraph.h"
#include "harness/modal_answers.h"
#include "harness/scoped_pref.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filefn.h>

#include <string>
#include <vector>

namespace {

class RecordSessionTest : public NotebookTest {
protected:
    void SetUp() override
    {
        NotebookTest::SetUp();
        document = &AddDocument("Pilot", {{Element::Action, "The door opens."}, {Element::Action, "Rain."}});
        view = ScriptViewerOfPage(notebook->GetPage(static_cast<size_t>(notebook->GetSelection())));
        ASSERT_NE(view, nullptr);
        view->SetReady(true);
        session = &Collaboration::Of(*view);
        session->SetAskApproval(false);
        session->CaptureWrites(&written);
        StartWithBea(*session, written, Collaboration::kJoining, false);
        folder = document->GetCacheFolder();
        if (wxFileExists(Db()))
            wxRemoveFile(Db());
    }

    void Feed(const std::string& text) { FeedFrame(*session, text); }
    wxString Db() const { return folder + "/db"; }
    void WriteDb(const std::string& bytes) const
    {
        wxFFile file(Db(), "wb");
        file.Write(bytes.data(), bytes.size());
    }
    // A record of one transaction sealed with this session's key.
    std::string RecordOf(const char* header, const char* payload = "") const
    {
        return EncodeRecordPair(wxString::FromUTF8(header), wxString::FromUTF8(payload),
                                session->GetRecordKeyForTest(), 0);
    }
    std::vector<std::string> Script() { return Texts(view->GetScreenplay()); }

    Document* document = nullptr;
    ScriptViewer* view = nullptr;
    Collaboration* session = nullptr;
    std::vector<std::string> written;
    wxString folder;
    ScopedPref name{"Name", "Ann"};
};

}  // namespace

TEST_F(RecordSessionTest, TransactionsAreReadBackInOrderAndTheLastEndsTheRecord)
{
    EXPECT_FALSE(session->StoreTransaction({"TYPING", "3", "p2", "0", "1", "0", "1", "0"}, ""));
    EXPECT_FALSE(wxFileExists(Db()));
    ASSERT_TRUE(session->StoreTransaction({"DELETE", "3", "p2", "0", "1", "0", "1", "2"}, ""));
    ASSERT_TRUE(session->StoreTransaction({"TYPED", "4", "p2", "0", "1", "0", "1", "2"}, wxString::FromUTF8("é\xe2\x80\x94")));
    ASSERT_TRUE(session->StoreTransaction({"TYPED", "5", "p2", "0", "1", "0", "1", "10"}, "SAFE HOUSE"));
    // Nothing of the script or the headers is in the file in clear, nor
    // scrambled as frames once were.
    {
        wxFFile file(Db(), "rb");
        std::string bytes(static_cast<size_t>(file.Length()), '\0');
        ASSERT_EQ(file.Read(bytes.data(), bytes.size()), bytes.size());
        std::string scrambled = "SAFE HOUSE";
        ScrambleMessage(reinterpret_cast<unsigned char*>(scrambled.data()), scrambled.size(), MakeScrambleKey());
        for (const std::string& clear : {std::string("SAFE"), std::string("TYPED"), scrambled})
            EXPECT_EQ(bytes.find(clear), std::string::npos) << clear;
    }

    session->SetRecordOffset(0);
    ASSERT_TRUE(session->RestoreRecord());
    EXPECT_EQ(session->GetTokens(), (std::vector<wxString>{"DELETE", "3", "p2", "0", "1", "0", "1", "2"}));
    EXPECT_TRUE(session->GetPayloadText().empty());
    // Each entry is its length, a nonce, the sealed text and its tag; the
    // next header follows the empty payload's.
    const int64_t seal = 4 + 24 + 16;
    const int64_t header = seal + static_cast<int64_t>(std::string("DELETE/3/p2/0/1/0/1/2").size());
    EXPECT_EQ(session->GetRecordOffset(), header + seal);
    ASSERT_TRUE(session->RestoreRecord());
    EXPECT_EQ(session->GetTokens()[0], "TYPED");
    EXPECT_EQ(session->GetPayloadText(), wxString::FromUTF8("é\xe2\x80\x94"));
    ASSERT_TRUE(session->RestoreRecord());
    EXPECT_EQ(session->GetPayloadText(), "SAFE HOUSE");
    EXPECT_EQ(session->GetRecordOffset(), -1);

    // With no record the replay has nothing after the snapshot.
    wxRemoveFile(Db());
    session->SetRecordOffset(0);
    EXPECT_FALSE(session->RestoreRecord());
    EXPECT_EQ(session->GetRecordOffset(), -1);
    EXPECT_EQ(session->GetMode(), Collaboration::kJoining);
}

TEST(TransactionRecordFile, DamagedOrForeignRecordsAreRefused)
{
    const RecordKey key;
    ASSERT_TRUE(key.IsValid());
    const std::string header = EncodeRecordEntry("DELETE/3/p2/0/1/0/1/2", key, 0);
    const auto payload_at = static_cast<int64_t>(header.size());
    // A payload entry of these bytes, sealed in its place.
    const auto payload = [&](const std::string& bytes) { return header + SealRecordBytes(bytes, key, payload_at); };
    const std::string good = payload("abc");
    std::string flipped = good;
    flipped[flipped.size() - 20] ^= 0x01;
    const RecordKey other_session;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"payload length past the end", header + std::string("\x10\x00\x00\x00", 4) + "abc"},
        {"header length past the end", std::string("\xff\xff\xff\x7f", 4) + "DELETE"},
        {"negative length", std::string("\xfe\xff\xff\xff", 4) + header},
        {"header without its payload", header},
        {"length cut short", header + std::string("\x01\x00", 2)},
        {"an entry shorter than its seal", header + std::string("\x03\x00\x00\x00", 4) + "abc"},
        {"text in clear", header + std::string("\x03\x00\x00\x00", 4) + "abc" + std::string(40, 'x')},
        {"one bit changed", flipped},
        {"sealed by another session", EncodeRecordPair("DELETE/3/p2/0/1/0/1/2", "abc", other_session, 0)},
        {"an entry moved to another place", header + SealRecordBytes("abc", key, 0)},
        {"bytes that are not UTF-8", payload("\xff")},
        // A lenient decoder makes these one character that no UTF-8 encoder
        // writes back as the same bytes.
        {"a code above U+10FFFF", payload("ab\xf4\x90\x80\x80")},
        {"a surrogate code", payload("\xed\xa0\x80")},
        {"an overlong NUL of three bytes", payload("a\xe0\x80\x80" "b")},
        {"an overlong NUL of two bytes", payload("a\xc0\x80")},
        {"an overlong letter", payload("\xc1\x81")},
        {"a NUL", payload(std::string("a\0b", 3))},
    };
    const wxString path = wxFileName::CreateTempFileName("record");
    for (const auto& c : cases) {
        {
            wxFFile out(path, "wb");
            out.Write(c.bytes.data(), c.bytes.size());
        }
        wxFFile in(path, "rb");
        int64_t offset = 0;
        wxString h;
        wxString p;
        EXPECT_EQ(ReadRecordPair(in, offset, key, h, p), RecordReadResult::Damaged) << c.what;
        EXPECT_EQ(offset, 0) << c.what;
    }
    // The same pair as it was sealed opens.
    {
        wxFFile out(path, "wb");
        out.Write(good.data(), good.size());
    }
    wxFFile in(path, "rb");
    int64_t offset = 0;
    wxString h;
    wxString p;
    ASSERT_EQ(ReadRecordPair(in, offset, key, h, p), RecordReadResult::Pair);
    EXPECT_EQ(h, "DELETE/3/p2/0/1/0/1/2");
    EXPECT_EQ(p, "abc");
    EXPECT_EQ(offset, -1);
    wxRemoveFile(path);
}

TEST_F(RecordSessionTest, ADamagedRecordEndsTheSessionWithItsMessage)
{
    WriteDb(EncodeRecordEntry("DELETE/3/p2/0/1/0/1/2", session->GetRecordKeyForTest(), 0) +
            std::string("\x40\x00\x00\x00", 4));
    ScopedModalAnswers answers;
    answers.AnswerNextMessage(wxOK);
    session->SetRecordOffset(0);
    EXPECT_FALSE(session->RestoreRecord());
    ASSERT_EQ(answers.Messages().size(), 1u);
    EXPECT_EQ(answers.Messages()[0].message, "Unable to restore transaction record. Collaboration aborted.");
    EXPECT_EQ(answers.Messages()[0].caption, "Collaboration Error");
    EXPECT_EQ(session->GetMode(), Collaboration::kNoSession);
}

TEST_F(RecordSessionTest, AReplayFromTheSnapshotGivesTheCopyTheLiveEditsMade)
{
    ASSERT_TRUE(document->Save(folder + "/sync.dat", true, true));
    Feed("DELETE/0/p2/0/0/0/0/4");
    Feed("DATA/Then ");
    Feed("TYPED/1/p2/0/1/0/1/5");
    Feed("TYPEDEL/2/p2/0/1/0/1/1");
    const std::vector<std::string> live = Script();
    ASSERT_EQ(live[0], "door opens.");
    ASSERT_NE(live[1], "Rain.");

    ASSERT_TRUE(session->ReplayTransactions());
    EXPECT_EQ(Script(), live);
    EXPECT_FALSE(session->IsSyncing());
    EXPECT_TRUE(view->IsReady());
    // The record still follows the same snapshot: a second replay, and one
    // after a further transaction, loses nothing committed before the first.
    ASSERT_TRUE(session->ReplayTransactions());
    EXPECT_EQ(Script(), live);
    Feed("DATA/Now ");
    Feed("TYPED/3/p2/0/0/0/0/4");
    const std::vector<std::string> later = Script();
    ASSERT_EQ(later[0], "Now door opens.");
    ASSERT_TRUE(session->ReplayTransactions());
    EXPECT_EQ(Script(), later);
}

TEST_F(RecordSessionTest, ACommitRecordsTheOwnTransactionAndAConflictResyncsOnce)
{
    ASSERT_TRUE(document->Save(folder + "/sync.dat", true, true));
    session->SetApprovedForTest(true);
    session->SendTransaction("TYPED", "0/1/0/1/3", "abc", PayloadFrames::Data, true);
    Feed("COMMIT");
    ASSERT_TRUE(wxFileExists(Db()));
    {
        wxFFile record(Db(), "rb");
        int64_t offset = 0;
        wxString header;
        wxString payload;
        ASSERT_EQ(ReadRecordPair(record, offset, session->GetRecordKeyForTest(), header, payload),
                  RecordReadResult::Pair);
        EXPECT_EQ(header, "TYPED/0/p1/0/1/0/1/3");
        EXPECT_EQ(payload, "abc");
        EXPECT_EQ(offset, -1);
    }
    wxRemoveFile(Db());

    // A change of this copy alone, which the others never saw. This
    // joiner's view is read-only until the session has synchronised it;
    // the change is made past that lock.
    session->SetSendingHeld(true);
    const auto type_here = [&] {
        view->SetLocked(false);
        Paragraph* first = view->GetScreenplay().root;
        view->GetScreenplay().edit.SetCaret(ScriptPosition(first, 0));
        view->GetEditor().DoTyping("Q", false);
        view->GetEditor().EndTyping(false, false);
    };
    type_here();
    ASSERT_EQ(Script()[0], "QThe door opens.");
    // A confirmation of nothing: the copy is rebuilt and the session goes on.
    Feed("COMMIT");
    EXPECT_EQ(Script()[0], "The door opens.");
    EXPECT_EQ(session->GetMode(), Collaboration::kJoining);

    // Until a transaction is applied outside a replay, another conflict
    // only empties the queue.
    type_here();
    session->SendTransaction("TYPED", "0/1/0/1/3", "xyz", PayloadFrames::Data, true);
    Feed("PUNT/p1");
    EXPECT_EQ(session->PendingCount(), 0u);
    EXPECT_EQ(Script()[0], "QThe door opens.");
    // A PUNT for another participant is no conflict here.
    Feed("DATA/Z");
    Feed("TYPED/5/p2/0/0/0/0/1");
    ASSERT_EQ(Script()[0], "ZQThe door opens.");
    Feed("PUNT/p2");
    EXPECT_EQ(Script()[0], "ZQThe door opens.");
    Feed("PUNT/p1");
    EXPECT_EQ(Script()[0], "ZThe door opens.");
}

// Another writer's transaction that arrives while an own one still waits
// for its COMMIT was placed first by the relay: the copy is rebuilt in
// that order (snapshot, record, own waiting ones), as every other copy
// applies them, not with the incoming one on top of the own change.
TEST_F(RecordSessionTest, AnIncomingTransactionPlacedBeforeAWaitingOwnOneIsAppliedBeforeIt)
{
    ASSERT_TRUE(document->Save(folder + "/sync.dat", true, true));
    session->SetApprovedForTest(true);
    Paragraph* rain = view->GetScreenplay().root->GetNext();
    view->SetLocked(false);  // this joiner is never synchronised
    view->GetScreenplay().edit.SetCaret(ScriptPosition(rain, 0));
    view->GetEditor().DoTyping("Q", false);
    view->GetEditor().EndTyping(false, false);
    ASSERT_EQ(session->PendingCount(), 1u);
    ASSERT_EQ(Script()[1], "QRain.");

    // p2 typed "Z" at the same place; the relay placed it before ours, but
    // at one place the writers' names decide: ours stays first, here as
    // everywhere.
    Feed("DATA/Z");
    Feed("TYPED/1/p2/0/1/0/1/1");
    EXPECT_EQ(Script(), (std::vector<std::string>{"The door opens.", "QZRain."}));
    EXPECT_EQ(session->PendingCount(), 1u);
    // The relay's confirmation puts the own one in the record after p2's.
    Feed("COMMIT");
    EXPECT_EQ(session->PendingCount(), 0u);
    ASSERT_TRUE(session->ReplayTransactions());
    EXPECT_EQ(Script(), (std::vector<std::string>{"The door opens.", "QZRain."}));
}

// A refusal by the relay stands for the oldest own transaction: that one
// goes, the later ones stay and are applied after the record.
TEST_F(RecordSessionTest, ARefusalDropsOnlyTheOldestOwnTransaction)
{
    ASSERT_TRUE(document->Save(folder + "/sync.dat", true, true));
    session->SetApprovedForTest(true);
    Paragraph* rain = view->GetScreenplay().root->GetNext();
    view->SetLocked(false);  // this joiner is never synchronised
    for (const char* letter : {"A", "B"}) {
        view->GetScreenplay().edit.SetCaret(ScriptPosition(rain, 0));
        view->GetEditor().DoTyping(letter, false);
        view->GetEditor().EndTyping(false, false);
    }
    ASSERT_EQ(session->PendingCount(), 2u);
    Feed("PUNT/p1");
    EXPECT_EQ(session->PendingCount(), 1u);
    EXPECT_EQ(Script()[1], "BRain.");
}

TEST_F(RecordSessionTest, UploadsStopPastOneHundredMebibytesSinceTheSnapshot)
{
    const wxString small = folder + "/small.bin";
    {
        wxFFile one(small, "wb");
        one.Write("xyz", 3);
    }
    session->SetApprovedForTest(true);
    // Exactly the limit still goes out; one byte more does not.
    session->SetUploadTotalForTest(Collaboration::kMaxUploadTotal - 3);
    EXPECT_TRUE(session->Upload(small, "small.bin"));
    EXPECT_EQ(written, (std::vector<std::string>{"UPLOAD/small.bin", "DATA/xyz", "UPLOADED"}));
    EXPECT_EQ(session->GetUploadTotal(), Collaboration::kMaxUploadTotal);
    written.clear();
    session->SetUploadTotalForTest(Collaboration::kMaxUploadTotal - 2);
    EXPECT_FALSE(session->Upload(small, "small.bin"));
    EXPECT_TRUE(written.empty());
    wxRemoveFile(small);
}

// After a replay the caret goes back to the paragraph of its number (the
// paragraphs themselves are new), or to the end when the script got
// shorter; a caret out of view leaves the scroll position as it was. The
// first replay, the one that joins, keeps nothing.
TEST_F(RecordSessionTest, AReplayPutsTheCaretBackByParagraphNumberOrKeepsTheScrollPosition)
{
    std::vector<FixtureParagraph> lines;
    for (int i = 0; i < 150; ++i)
        lines.push_back({Element::Action, std::string("Line ") + std::to_string(i) + "."});
    FillScreenplay(*document->GetScreenplay(), lines);
    view->SetSize(600, 500);
    view->RelayoutAndRepaint();
    ASSERT_TRUE(document->Save(folder + "/sync.dat", true, true));
    ASSERT_TRUE(session->ReplayTransactions());  // the join's

    Screenplay& script = view->GetScreenplay();
    const auto caret_at = [&](int index, int32_t offset) {
        view->SetCaretPosition(ScriptPosition(FindParagraphByIndex(script.root, index), offset));
        view->ScrollToCaret(0);
        return view->IsPositionVisible(view->GetCaretPosition());
    };
    struct Case {
        const char* what;
        int index;
        int32_t offset;
        std::string deletion;  // what the record holds
        int index_after;
        int32_t offset_after;
    };
    const std::vector<Case> cases = {
        {"the same number, another paragraph", 60, 3, "DELETE/0/p2/0/0/0/1/0", 60, 3},
        {"an offset past the new paragraph's end", 60, 7, "DELETE/0/p2/0/60/0/60/5", 60, 3},
        {"past the end: the end of the last paragraph", 140, 2, "DELETE/0/p2/0/99/8/148/9", 99, 8},
    };
    for (const Case& test : cases) {
        ASSERT_TRUE(document->Save(folder + "/sync.dat", true, true)) << test.what;
        ASSERT_TRUE(caret_at(test.index, test.offset)) << test.what;
        // Straight into the record: applied live it would move the caret.
        WriteDb(RecordOf(test.deletion.c_str()));
        ASSERT_TRUE(session->ReplayTransactions()) << test.what;
        const ScriptPosition caret = view->GetCaretPosition();
        ASSERT_NE(caret.paragraph, nullptr) << test.what;
        EXPECT_TRUE(caret.paragraph->IsInDocument()) << test.what;
        EXPECT_EQ(static_cast<int>(caret.paragraph->index), test.index_after) << test.what;
        EXPECT_EQ(caret.offset, test.offset_after) << test.what;
        EXPECT_TRUE(view->IsPositionVisible(caret)) << test.what;
    }

    // The caret out of view: the scroll position stays.
    ASSERT_TRUE(document->Save(folder + "/sync.dat", true, true));
    ASSERT_TRUE(caret_at(0, 0));
    view->SetScrollPosition(view->GetScrollX(), view->TotalPagesHeight(2));
    view->ConstrainScrollPosition();
    const int scrolled = view->GetScrollY();
    ASSERT_GT(scrolled, 0);
    ASSERT_FALSE(view->IsPositionVisible(view->GetCaretPosition()));
    ASSERT_TRUE(session->ReplayTransactions());
    EXPECT_EQ(view->GetScrollY(), scrolled);
}
