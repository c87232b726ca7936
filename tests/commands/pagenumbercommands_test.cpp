#include "command_fixture.h"
#include "commands/editor_of.h"

#include "commands/pagenumbercommands.h"
#include "commands/scripteditor.h"
#include "foundation/numberlabel.h"
#include "model/paragraph.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A connected session that records what the commands send.
class SyncSession : public FakeSession {
public:
    void SendSync(bool) override { ++syncs; }
    void SendPara(const Paragraph*) override { ++paras; }
    void SendSettings(const wxString& name) override { settings.push_back(name.utf8_string()); }
    int syncs = 0;
    int paras = 0;
    std::vector<std::string> settings;
};

std::vector<std::string> PageLabels(Screenplay& s)
{
    s.paginator->Finish();
    std::vector<std::string> labels;
    const PageInfoArray& pages = s.paginator->GetPages();
    for (size_t i = 0; i < pages.GetCount(); ++i)
        labels.push_back(pages.Item(i).label.utf8_string());
    return labels;
}

// Every paragraph carries the number of the page it starts on, and exactly
// the paragraphs that a page begins inside carry a break onto that page.
void ExpectLockedToPages(Screenplay& s)
{
    s.paginator->Finish();
    const PageInfoArray& pages = s.paginator->GetPages();
    int splits = 0;
    for (size_t i = 0; i < pages.GetCount(); ++i) {
        const PageInfo& page = pages.Item(i);
        for (Paragraph* p = page.start.paragraph; p != nullptr; p = p->GetNext()) {
            if (p == page.start.paragraph && page.start.offset > 0) {
                ++splits;
                EXPECT_TRUE(p->page_break) << "page " << i + 1;
                EXPECT_EQ(p->break_at, page.start.offset) << "page " << i + 1;
                EXPECT_EQ(p->Extras().break_onto, page.label) << "page " << i + 1;
            } else {
                EXPECT_EQ(p->Extras().page_number, page.label) << "paragraph " << p->index;
            }
            if (p == page.end.paragraph)
                break;
        }
    }
    int breaks = 0;
    for (Paragraph* p = s.root; p != nullptr; p = p->GetNext())
        breaks += p->page_break ? 1 : 0;
    EXPECT_EQ(breaks, splits);
    EXPECT_GT(splits, 0) << "the fixture must split a paragraph";
}

// The label of the page on which the paragraph starts.
wxString PageLabelOf(Screenplay& s, Paragraph* p)
{
    s.paginator->Finish();
    return s.paginator->GetPage(s.paginator->GetPageOfPosition(ScriptPosition(p, 0), 1))->label;
}

TEST(PageNumberCommands, LockingNumbersEveryParagraphByItsPageAndUndoUnlocksAgain)
{
    CommandScript s(LockedPagesScript::Paragraphs());
    const std::vector<std::string> labels = PageLabels(*s);
    ASSERT_GE(labels.size(), 4u);
    ExpectExactUndoRedo(*s, [&] { return StoresOne(*s, [&] { s.script_editor.DoLockPages(false); }); });
    EXPECT_TRUE(s->pages_locked);
    EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), "Lock Page Numbers");
    ExpectLockedToPages(*s);
    EXPECT_EQ(PageLabels(*s), labels) << "locking keeps the numbers the pages had";

    // The first lock undone: no lock, no break, and no number it wrote.
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_FALSE(s->pages_locked);
    for (Paragraph* p = s->root; p != nullptr; p = p->GetNext()) {
        EXPECT_TRUE(p->Extras().page_number.empty());
        EXPECT_FALSE(p->page_break);
    }
}

// After an undone lock and edits that move text to other pages, a new lock
// numbers the paragraphs by their pages now, not by the texts left behind.
TEST(PageNumberCommands, ALockAfterAnUndoneLockNumbersByThePagesOfNow)
{
    CommandScript s(LockedPagesScript::Paragraphs());
    s.script_editor.DoLockPages(false);
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    // Stale numbers that sort after the pages' own.
    for (Paragraph* p = s->root; p != nullptr; p = p->GetNext())
        p->SetPageNumber("90");
    s.script_editor.DoLockPages(false);
    ExpectLockedToPages(*s);
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(s->root->Extras().page_number, "90") << "Undo puts back what the paragraphs held";
}

TEST(PageNumberCommands, RelockingRaisesLowNumbersAndRefreshesBreaks)
{
    LockedPagesScript s;
    Screenplay& script = *s;
    Paragraph* lowered = s.StartOfPage(3)->GetNext();
    lowered->SetPageNumber("1");
    Paragraph* split = script.root;
    ASSERT_TRUE(split->page_break);
    const int32_t split_at = split->break_at;
    split->page_break = false;
    split->break_at = 0;
    split->SetBreakOnto(wxString());
    Paragraph* bogus = s.StartOfPage(3);
    bogus->page_break = true;
    bogus->break_at = bogus->GetLength() + 5;
    bogus->SetBreakOnto("X");
    script.paginator->Reset();
    const wxString lowered_page = PageLabelOf(script, lowered);
    ASSERT_EQ(CompareNumberLabels("1", lowered_page, 0), -1);

    ExpectExactUndoRedo(script, [&] { return StoresOne(script, [&] { EditorOf(script).DoLockPages(true); }); });
    EXPECT_EQ(EditorOf(script).Processor().GetCurrentCommand()->GetName(), "Relock Page Numbers");
    EXPECT_EQ(lowered->Extras().page_number, lowered_page) << "a number below its page's is raised";
    EXPECT_TRUE(split->page_break) << "a paragraph split by a page end gets its break";
    EXPECT_EQ(split->break_at, split_at);
    EXPECT_FALSE(bogus->page_break) << "a paragraph no page end splits loses its break";
    EXPECT_TRUE(bogus->Extras().break_onto.empty());

    // A number above its page's stays.
    ASSERT_TRUE(EditorOf(script).Processor().Undo());
    s.StartOfPage(2)->GetNext()->SetPageNumber("9");
    EditorOf(script).DoLockPages(true);
    EXPECT_EQ(s.StartOfPage(2)->GetNext()->Extras().page_number, "9");
}

TEST(PageNumberCommands, UnlockAndUndoRestoreEveryNumberAndBreak)
{
    LockedPagesScript s;
    ExpectExactUndoRedo(*s, [&] { return StoresOne(*s, [&] { s.script_editor.DoUnlockPages(); }); });
    EXPECT_FALSE(s->pages_locked);
    for (Paragraph* p = s->root; p != nullptr; p = p->GetNext()) {
        EXPECT_TRUE(p->Extras().page_number.empty());
        EXPECT_FALSE(p->page_break);
    }
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    ExpectLockedToPages(*s);
}

TEST(PageNumberCommands, EntryPointsIgnoreRequestsThatChangeNothing)
{
    CommandScript s(Repeat(Element::Action, "Rain.", 3));
    s.script_editor.DoUnlockPages();
    s.script_editor.DoRenumberPages(1, "5");
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), 0) << "nothing to unlock or renumber";
    s.script_editor.DoLockPages(false);
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), 1);
    EXPECT_TRUE(s->IsModified());
    s.script_editor.DoLockPages(false);
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), 1) << "locked already";
}

TEST(PageNumberCommands, WholeScriptPageCommandsCannotBeUndoneInASession)
{
    const std::vector<std::pair<const char*, std::function<void(Screenplay&)>>> commands = {
        {"lock", [](Screenplay& s) { EditorOf(s).DoLockPages(true); }},
        {"unlock", [](Screenplay& s) { EditorOf(s).DoUnlockPages(); }},
        {"renumber", [](Screenplay& s) { EditorOf(s).DoRenumberPages(2, "7"); }},
    };
    for (const auto& [what, submit] : commands) {
        LockedPagesScript s;
        SyncSession session;
        s->session = &session;
        ASSERT_TRUE(StoresOne(*s, [&] { submit(*s); })) << what;
        EXPECT_EQ(session.syncs, 1) << what << " sends the whole document";
        session.refuse_undo = true;
        const wxString after = DocumentXml(*s);
        EXPECT_FALSE(s.script_editor.Processor().Undo()) << what;
        EXPECT_EQ(DocumentXml(*s), after) << what;
    }
}

TEST(PageNumberCommands, PageNumberingSetsTheFirstNumberAndTheLabelling)
{
    CommandScript s(Repeat(Element::Action, "Rain.", 80));
    SyncSession session;
    s->session = &session;
    ASSERT_EQ(PageLabels(*s)[1], "2");
    ExpectExactUndoRedo(*s, [&] { return StoresOne(*s, [&] { s.script_editor.DoPageNumbering("5", 2); }); });
    EXPECT_EQ(s->pagenumber_start, "5");
    EXPECT_EQ(s->pagenumber_mode, 2u);
    EXPECT_EQ(PageLabels(*s)[1], "6") << "every page numbered again";
    EXPECT_EQ(session.settings, std::vector<std::string>(3, "Page Numbering"));
}

// The first page begins with the long paragraph, which runs onto page 2:
// page 1 owns its number, page 2 its break.
TEST(PageNumberCommands, EditPageNumberNumbersThePageAndTheBreakOntoIt)
{
    struct Case {
        uint32_t page;
        const char* root_number;  // the long paragraph's afterwards
        const char* root_onto;
    };
    const Case cases[] = {
        {1, "7", "2"},
        {2, "1", "7"},
    };
    for (const Case& c : cases) {
        LockedPagesScript s;
        SyncSession session;
        s->session = &session;
        const PageInfo page = *s->paginator->GetPage(c.page);
        ExpectExactUndoRedo(*s, [&] {
            return StoresOne(*s, [&] { s.script_editor.DoEditPageNumber(static_cast<int>(c.page), "7"); });
        });
        EXPECT_EQ(s->root->Extras().page_number, c.root_number) << "page " << c.page;
        EXPECT_EQ(s->root->Extras().break_onto, c.root_onto) << "page " << c.page;
        EXPECT_TRUE(s->root->page_break) << "page " << c.page;
        for (Paragraph* p = page.start.paragraph->GetNext(); p != nullptr && p->index <= page.end.paragraph->index;
             p = p->GetNext())
            EXPECT_EQ(p->Extras().page_number, "7") << "page " << c.page << " paragraph " << p->index;
        EXPECT_EQ(PageLabels(*s)[c.page - 1], "7");
        EXPECT_GT(session.paras, 0);
    }
}

TEST(PageNumberCommands, EditPageNumberRefusedByTheCollaborationCheckChangesNothing)
{
    LockedPagesScript s;
    SyncSession session;
    s->session = &session;
    s.script_editor.DoEditPageNumber(3, "30");
    ASSERT_TRUE(s.script_editor.Processor().Undo());
    const wxString before = DocumentXml(*s);
    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Redo());
    EXPECT_EQ(DocumentXml(*s), before);
    EXPECT_EQ(session.touched.size(), 1u) << "the paragraph at the page's start";

    // A page that does not exist makes no command.
    session.allow = true;
    const int changes = s.script_editor.Processor().GetChangeCount();
    s.script_editor.DoEditPageNumber(40, "30");
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes);
}

TEST(PageNumberCommands, RenumberPagesNumbersFromAPageOnByLeadingNumbers)
{
    struct Case {
        int first;
        const char* number;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {2, "12A", {"1", "12A", "13", "14", "15"}},
        // The long paragraph is renumbered on page 1 and then given the
        // break onto page 2: Undo must put back its first record.
        {1, "5", {"5", "6", "7", "8", "9"}},
    };
    for (const Case& c : cases) {
        LockedPagesScript s;
        ASSERT_EQ(PageLabels(*s).size(), 5u);
        ExpectExactUndoRedo(*s, [&] {
            return StoresOne(*s, [&] { s.script_editor.DoRenumberPages(c.first, c.number); });
        });
        EXPECT_EQ(PageLabels(*s), c.labels) << c.number;
        EXPECT_EQ(s.StartOfPage(4)->Extras().page_number, c.labels[3]) << c.number;
    }
}

TEST(PageNumberCommands, UnlockCurrentPageRemovesItsLockingAndUndoRestoresEveryField)
{
    struct Case {
        uint32_t page;
        bool root_keeps_number;  // the long paragraph starts page 1
    };
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        LockedPagesScript s;
        const PageInfo page = *s->paginator->GetPage(c.page);
        ExpectExactUndoRedo(*s, [&] {
            return StoresOne(*s, [&] { s.script_editor.DoUnlockCurrentPage(static_cast<int>(c.page)); });
        });
        EXPECT_FALSE(s->root->page_break) << "page " << c.page;
        EXPECT_TRUE(s->root->Extras().break_onto.empty()) << "page " << c.page;
        EXPECT_EQ(s->root->Extras().page_number.empty(), !c.root_keeps_number) << "page " << c.page;
        for (Paragraph* p = page.start.paragraph->GetNext(); p != nullptr && p->index <= page.end.paragraph->index;
             p = p->GetNext())
            EXPECT_TRUE(p->Extras().page_number.empty()) << "page " << c.page << " paragraph " << p->index;
        EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), "Unlock Current Page");
    }
}

}  // namespace
