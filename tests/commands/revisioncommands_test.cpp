#include "command_fixture.h"
#include "commands/editor_of.h"

#include "commands/revisioncommands.h"
#include "commands/scripteditor.h"
#include "model/paragraph.h"
#include "prefs/prefs.h"

#include <string>
#include <vector>

namespace {

// A connected session that records what the commands send.
class RevisionCountingSession : public FakeSession {
public:
    void SendModify(const ScriptRange&) override { ++modifies; }
    void SendLists(bool) override { ++lists; }
    void SendSync(bool) override { ++syncs; }
    void SendSettings(const wxString& name) override { settings.push_back(name.utf8_string()); }

    int modifies = 0;
    int lists = 0;
    int syncs = 0;
    std::vector<std::string> settings;
};

std::vector<uint32_t> EntryLevels(const Screenplay& s)
{
    std::vector<uint32_t> levels;
    for (const APage& entry : s.a_pages)
        levels.push_back(entry.revision);
    return levels;
}

APage Entry(const wxString& label, uint32_t revision)
{
    APage entry;
    entry.label = label;
    entry.revision = revision;
    return entry;
}

wxString CurrentName(Screenplay& s)
{
    return EditorOf(s).Processor().GetCurrentCommand()->GetName();
}

TEST(RevisionCommands, BuildersMakeNoCommandWithoutAUsableSelectionOrChange)
{
    CommandScript s(Repeat(Element::Action, "Rain on the roof.", 3));
    struct Case {
        const char* what;
        int level;
        ScriptPosition from;
        ScriptPosition to;
        bool mark_makes;
        bool unmark_makes;
    };
    const Case cases[] = {
        {"level 0", 0, s.At(0, 2), s.At(1, 4), false, true},
        {"forward", 2, s.At(0, 2), s.At(1, 4), true, true},
        {"empty", 2, s.At(1, 4), s.At(1, 4), false, false},
        {"backward", 2, s.At(1, 4), s.At(0, 2), false, false},
        {"backward in one paragraph", 2, s.At(1, 6), s.At(1, 2), false, false},
    };
    for (const Case& c : cases) {
        s->revision = static_cast<uint32_t>(c.level);
        s.Select(c.from, c.to);
        int changes = s.script_editor.Processor().GetChangeCount();
        s.script_editor.DoMarkRevision();
        EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes + (c.mark_makes ? 1 : 0)) << c.what;
        s.Select(c.from, c.to);
        changes = s.script_editor.Processor().GetChangeCount();
        s.script_editor.DoUnmarkRevision();
        EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes + (c.unmark_makes ? 1 : 0)) << c.what;
    }

    // Revision mode asked as it already is makes nothing; a revision level
    // command is kept even when it changes nothing.
    s->revision_mode = false;
    const int changes = s.script_editor.Processor().GetChangeCount();
    s.script_editor.DoRevisionMode(false);
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes);
    s.script_editor.DoRevisionLevel(static_cast<int>(s->revision), s->revision_mode);
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes + 1);
}

TEST(RevisionCommands, MarkRevisionMarksTheSelectionAndUndoPutsRunsAndMarksBack)
{
    GetPrefs().SetString("Name", "Kim");
    CommandScript s(Repeat(Element::Action, "The rain falls hard.", 3));
    Paragraph* p = s.Para(1);
    p->FromMarkedText("<mark=\"1\">The <rev=\"1\">rain</rev> fa<mark=\"3\">lls hard.<mark=\"2\">");
    const std::string before = Marked(p);
    s->revision = 2;
    s->revision_mode = false;
    s.Select(s.At(1, 6), s.At(1, 13));
    ExpectExactUndoRedo(*s, [&] { return StoresOne(*s, [&] { s.script_editor.DoMarkRevision(); }); });
    EXPECT_EQ(Marked(p), "<mark=\"1\">The <rev=\"1\">ra</rev><rev=\"2\">in fa<mark=\"3\">ll</rev>s hard.<mark=\"2\">");
    EXPECT_EQ(Marked(s.Para(0)), "The rain falls hard.");
    EXPECT_FALSE(s->revision_mode) << "revision mode is on only while marking";
    EXPECT_TRUE(s->IsModified());
    EXPECT_EQ(CurrentName(*s), "Mark Revision");
    EXPECT_FALSE(s->edit.selection.IsValid()) << "Do clears the selection";

    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(Marked(p), before);
    EXPECT_EQ(s->edit.selection.start, s.At(1, 6)) << "Undo selects the range again";
    EXPECT_EQ(s->edit.selection.end, s.At(1, 13));
    GetPrefs().SetString("Name", "");
}

TEST(RevisionCommands, UnmarkRevisionClearsTheMarkingAndUndoRestoresIt)
{
    CommandScript s(Repeat(Element::Action, "Wind.", 3));
    s.Para(0)->FromMarkedText("<rev=\"2\">Wind</rev>.");
    s.Para(1)->FromMarkedText("W<mark=\"2\"><rev=\"3\">in</rev>d.");
    s.Para(2)->FromMarkedText("<rev=\"1\">Wind.</rev>");
    s.Select(s.At(0, 2), s.At(2, 3));
    ExpectExactUndoRedo(*s, [&] { return StoresOne(*s, [&] { s.script_editor.DoUnmarkRevision(); }); });
    EXPECT_EQ(Marked(s.Para(0)), "<rev=\"2\">Wi</rev>nd.");
    EXPECT_EQ(Marked(s.Para(1)), "Wind.");
    EXPECT_EQ(Marked(s.Para(2)), "Win<rev=\"1\">d.</rev>");
    EXPECT_EQ(CurrentName(*s), "Unmark Revision");
}

// The locked-page entries that Unmark Revision sets to level 0 are those of
// the pages whose first paragraph lies in the range.
TEST(RevisionCommands, UnmarkRevisionClearsTheEntriesOfThePagesTheRangeStarts)
{
    struct Case {
        const char* what;
        size_t first;
        int32_t offset;
        size_t last;
        std::vector<uint32_t> levels;
    };
    // Paragraphs 0 and 1 start and continue page 1, 2 starts page 2, 3
    // starts page 2A.
    const Case cases[] = {
        {"from the start of page 2", 2, 0, 3, {2, 0, 0, 0}},
        {"from inside the first paragraph of page 2", 2, 5, 3, {2, 0, 3, 0}},
        {"a paragraph with its previous one's number", 1, 0, 1, {2, 3, 3, 1}},
        {"from the script's start", 0, 0, 1, {0, 3, 3, 1}},
    };
    for (const Case& c : cases) {
        CommandScript s(Repeat(Element::Action, "Night falls.", 4));
        const char* numbers[] = {"1", "1", "2", "2A"};
        for (size_t i = 0; i < 4; ++i) {
            s.Para(i)->SetPageNumber(numbers[i]);
            s.Para(i)->FromMarkedText("<rev=\"1\">Night falls.</rev>");
        }
        s->a_pages = {Entry("1", 2), Entry("2A", 3), Entry("2", 3), Entry("2A", 1)};
        const std::vector<uint32_t> before = EntryLevels(*s);
        s.Select(s.At(c.first, c.offset), s.At(c.last, 4));
        s.script_editor.DoUnmarkRevision();
        std::vector<uint32_t> expected = c.levels;
        EXPECT_EQ(EntryLevels(*s), expected) << c.what;
        // Two entries of one page take back two different levels.
        ASSERT_TRUE(s.script_editor.Processor().Undo()) << c.what;
        EXPECT_EQ(EntryLevels(*s), before) << c.what;
        ASSERT_TRUE(s.script_editor.Processor().Redo()) << c.what;
        EXPECT_EQ(EntryLevels(*s), expected) << c.what;
    }
}

TEST(RevisionCommands, ChangeRevisionsTurnsOneLevelIntoAnother)
{
    struct Case {
        int from;
        int to;
        const char* text;
        std::vector<uint32_t> levels;
    };
    // Runs of levels 1 and 2, a mark of level 2 at 0 and of level 0 at 5;
    // entries of levels 0 and 2.
    const Case cases[] = {
        // From 0: every revised run, but only the level-0 marks and entries.
        {0, 3, "<rev=\"3\"><mark=\"2\">Rain f<mark=\"3\">alls</rev> now.", {3, 2}},
        // To 0: runs become unrevised, marks stay at level 0.
        {2, 0, "<rev=\"1\"><mark=\"0\">Rain </rev>f<mark=\"0\">alls now.", {0, 0}},
    };
    for (const Case& c : cases) {
        CommandScript s(Repeat(Element::Action, "Rain falls now.", 2));
        Paragraph* p = s.Para(1);
        p->FromMarkedText("<rev=\"1\">Rain </rev><rev=\"2\">falls</rev> now.");
        p->EditExtras().marks = {ParagraphMark{0, 2, "Ann"}, ParagraphMark{6, 0, "Bo"}};
        s->a_pages = {Entry("3A", 0), Entry("4A", 2)};
        ExpectExactUndoRedo(*s, [&] {
            return StoresOne(*s, [&] { s.script_editor.DoModifyRevisions(c.from, c.to, 0); });
        });
        EXPECT_EQ(Marked(p), c.text) << c.from << " to " << c.to;
        EXPECT_EQ(EntryLevels(*s), c.levels) << c.from << " to " << c.to;
        if (c.to == 0) {
            EXPECT_FALSE(p->GetLeafAt(7)->format->IsSet(kStyleRevision));
            EXPECT_EQ(p->Extras().marks.size(), 2u);
        }
        ASSERT_TRUE(s.script_editor.Processor().Undo());
        EXPECT_EQ(EntryLevels(*s), (std::vector<uint32_t>{0, 2}));
    }
}

// A range whose first paragraph opens the chain and whose last one ends it
// is the whole script, whatever its offsets: it is sent whole and its undo
// is refused during a session.
TEST(RevisionCommands, ARangeOverTheWholeChainIsSentWholeAndCannotBeUndoneInASession)
{
    CommandScript s(Repeat(Element::Action, "Thunder rolls.", 3));
    RevisionCountingSession session;
    s->session = &session;
    s->revision = 1;
    s.Select(s.At(0, 3), s.At(2, 5));
    s.script_editor.DoMarkRevision();
    ASSERT_EQ(s.script_editor.Processor().GetChangeCount(), 1);
    EXPECT_EQ(session.syncs, 1);
    EXPECT_EQ(session.modifies, 0);

    session.refuse_undo = true;
    const wxString after = DocumentXml(*s);
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(DocumentXml(*s), after);
    EXPECT_EQ(session.checks, 0) << "the refusal, not the range check";
}

TEST(RevisionCommands, ARangeCommandRefusedByTheCollaborationCheckChangesNothing)
{
    CommandScript s(Repeat(Element::Action, "Thunder rolls.", 3));
    RevisionCountingSession session;
    s->session = &session;
    s->revision = 1;
    s.Para(1)->SetPageNumber("7");
    s->a_pages = {Entry("7", 2)};
    s.Select(s.At(1, 0), s.At(1, 7));
    s.script_editor.DoUnmarkRevision();
    s.Select(s.At(1, 0), s.At(1, 7));
    s.script_editor.DoMarkRevision();
    ASSERT_EQ(s.script_editor.Processor().GetChangeCount(), 2);
    EXPECT_EQ(session.modifies, 2);
    EXPECT_EQ(session.lists, 2);

    // Undo of Mark is checked and refused: nothing changes.
    session.allow = false;
    const wxString marked = DocumentXml(*s);
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(DocumentXml(*s), marked);
    EXPECT_TRUE(session.last_check_undoing);

    // Redo of Unmark is refused before it touches the entries.
    session.allow = true;
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(EntryLevels(*s), std::vector<uint32_t>{2});
    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Redo());
    EXPECT_EQ(EntryLevels(*s), std::vector<uint32_t>{2});
    EXPECT_FALSE(session.last_check_undoing);
}

// Locked pages whose second page is numbered as the inserted page 1A.
struct InsertedPageScript : LockedPagesScript {
    InsertedPageScript()
    {
        script_editor.DoEditPageNumber(2, "1A");
        script_editor.Processor().ClearCommands();
        script->paginator->Finish();
    }
};

TEST(RevisionCommands, APageRevisionRecordsAnInsertedPageAtTheLevel)
{
    InsertedPageScript s;
    ASSERT_EQ(s->paginator->GetPage(2)->label, "1A");
    const size_t entries = s->a_pages.size();
    ExpectExactUndoRedo(*s, [&] { return StoresOne(*s, [&] { s.script_editor.DoAPageRevision(2, 3); }); });
    EXPECT_EQ(CurrentName(*s), "A-Page Revision");
    ASSERT_EQ(s->a_pages.size(), entries + 1);
    EXPECT_EQ(s->a_pages.back().label, "1A");
    EXPECT_EQ(s->a_pages.back().revision, 3u);
    EXPECT_EQ(s->a_pages.back().start, s->paginator->GetPage(2)->start);

    // The redo appended a fresh entry; Undo removes that one.
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s->a_pages.size(), entries);
}

TEST(RevisionCommands, APageRevisionOfAPlainNumberedPageIsKeptButChangesNothing)
{
    InsertedPageScript s;
    ASSERT_EQ(s->paginator->GetPage(1)->label, "1");
    const wxString before = DocumentXml(*s);
    const size_t entries = s->a_pages.size();
    EXPECT_TRUE(StoresOne(*s, [&] { s.script_editor.DoAPageRevision(1, 3); }));
    EXPECT_EQ(s->a_pages.size(), entries);
    EXPECT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s->a_pages.size(), entries);
    EXPECT_EQ(DocumentXml(*s), before);
}

TEST(RevisionCommands, RevisionLevelAndModeSetTheSettingsAndSendThem)
{
    CommandScript s(Repeat(Element::Action, "Rain.", 2));
    RevisionCountingSession session;
    s->session = &session;
    s->revision = 1;
    s->revision_mode = false;
    ExpectExactUndoRedo(*s, [&] { return StoresOne(*s, [&] { s.script_editor.DoRevisionLevel(3, true); }); });
    EXPECT_EQ(s->revision, 3u);
    EXPECT_TRUE(s->revision_mode);
    const wxString name = wxString("Set ") + s->GetRevisionName(3) + " Revisions";
    EXPECT_EQ(CurrentName(*s), name);
    EXPECT_EQ(session.settings, std::vector<std::string>(3, name.utf8_string()));

    ExpectExactUndoRedo(*s, [&] { return StoresOne(*s, [&] { s.script_editor.DoRevisionMode(false); }); });
    EXPECT_FALSE(s->revision_mode);
    EXPECT_EQ(CurrentName(*s), "Revision Mode");
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_TRUE(s->revision_mode);
    EXPECT_EQ(session.settings.back(), "Revision Mode");
}

}  // namespace
