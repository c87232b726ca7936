#include "command_fixture.h"

#include "commands/scripteditor.h"
#include "commands/titlepagecommands.h"
#include "model/paragraph.h"
#include "model/titlepage.h"

namespace {

// A view that shows the index cards until the script hides them.
class CardsViewer : public CommandViewer {
public:
    void Follow(Screenplay* followed)
    {
        m_changes = followed->changes.Subscribe([this, followed](const ScriptChange& change) {
            if (change.kind != ScriptChange::Kind::CardsHidden)
                return;
            followed->edit.cards.shown = false;
            title_page_open_when_switched = followed->title_page->IsOpen();
        });
    }
    bool title_page_open_when_switched = true;

private:
    Subscription m_changes;
};

struct TitlePageScript : ScriptOnView<CardsViewer> {
    TitlePageScript() : ScriptOnView({{Element::SceneHeading, "INT. ROOM"}, {Element::Action, "Rain."}})
    {
        viewer.Follow(script.get());
    }
    bool IsOpen() { return script->title_page->IsOpen(); }
    std::vector<wxString> Names()
    {
        std::vector<wxString> names;
        wxList& commands = script_editor.Processor().GetCommands();
        for (wxList::compatibility_iterator node = commands.GetFirst(); node; node = node->GetNext())
            names.push_back(static_cast<wxCommand*>(node->GetData())->GetName());
        return names;
    }
    Paragraph* Field(const wxString& name)
    {
        return FindParagraphByBookmark(name, script->title_page->GetRoot());
    }
};

}  // namespace

TEST(TitlePageCommand, ClosingAnUneditedOpenTakesTheOpenBack)
{
    TitlePageScript s;
    s.script_editor.DoTitlePage(true);
    EXPECT_TRUE(s.IsOpen());
    EXPECT_EQ(s.Names(), (std::vector<wxString>{"Open Title Page"}));
    s.script_editor.DoTitlePage(false);
    EXPECT_FALSE(s.IsOpen());
    EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand(), nullptr) << "no title-page step left to undo";
    EXPECT_TRUE(s.script_editor.CanRedo());
    EXPECT_EQ(s.Names(), (std::vector<wxString>{"Open Title Page"})) << "Redo offers the open";
    s.script_editor.Redo();
    EXPECT_TRUE(s.IsOpen());
}

TEST(TitlePageCommand, AnEditBetweenOpenAndCloseKeepsBothSteps)
{
    TitlePageScript s;
    s.script_editor.DoTitlePage(true);
    ASSERT_TRUE(s.script_editor.DoTitlePageBookmark(s->root, "Notes"));
    s.script_editor.DoTitlePage(false);
    EXPECT_FALSE(s.IsOpen());
    EXPECT_EQ(s.Names(), (std::vector<wxString>{"Open Title Page", "Title Page Bookmark", "Close Title Page"}));
    s.script_editor.Undo();
    EXPECT_TRUE(s.IsOpen());
}

TEST(TitlePageCommand, CountsAsAChangeOfTheDocumentOnlyDuringASession)
{
    {
        TitlePageScript s;
        s.script_editor.DoTitlePage(true);
        EXPECT_FALSE(s->IsModified());
        s.script_editor.Processor().Submit(new TitlePageCommand(s.script.get(), false));
        EXPECT_FALSE(s.IsOpen());
        EXPECT_FALSE(s->IsModified());
    }
    {
        FakeSession session;
        TitlePageScript s;
        s->session = &session;
        s.script_editor.DoTitlePage(true);
        EXPECT_TRUE(s->IsModified());
    }
}

TEST(TitlePageCommand, OpeningFromTheIndexCardsShowsTheScriptFirst)
{
    TitlePageScript s;
    s->edit.cards.shown = true;
    s.script_editor.DoTitlePage(true);
    EXPECT_FALSE(s->edit.cards.shown);
    EXPECT_FALSE(s.viewer.title_page_open_when_switched);
    EXPECT_TRUE(s.IsOpen());
}

TEST(TitlePageBookmark, MovingAFieldNameEmptiesItsHolderAndUndoGivesBothNamesBack)
{
    TitlePageScript s;
    s.script_editor.DoTitlePage(true);
    Paragraph* author = s.Field("Author");
    ASSERT_NE(author, nullptr);
    Paragraph* target = author->GetNext();
    target->SetBookmark("Old");
    ExpectExactUndoRedo(*s.script, [&] { return s.script_editor.DoTitlePageBookmark(target, "Author"); });
    EXPECT_EQ(target->Extras().bookmark, "Author");
    EXPECT_EQ(author->Extras().bookmark, "");
    s.script_editor.Processor().Undo();
    EXPECT_EQ(target->Extras().bookmark, "Old");
    EXPECT_EQ(author->Extras().bookmark, "Author");
}

TEST(TitlePageBookmark, GivingTheNameItHoldsKeepsIt)
{
    TitlePageScript s;
    s.script_editor.DoTitlePage(true);
    Paragraph* title = s.Field("Title");
    ASSERT_TRUE(s.script_editor.DoTitlePageBookmark(title, "Title"));
    EXPECT_EQ(title->Extras().bookmark, "Title");
    s.script_editor.Processor().Undo();
    EXPECT_EQ(title->Extras().bookmark, "Title");
}

TEST(TitlePageBookmark, UndoAndRedoWhileTheTitlePageIsClosedChangeNothing)
{
    TitlePageScript s;
    s.script_editor.DoTitlePage(true);
    Paragraph* draft = s.Field("Draft");
    Paragraph* target = draft->GetNext();
    ASSERT_TRUE(s.script_editor.DoTitlePageBookmark(target, "Draft"));
    s->title_page->SetOpen(false);
    EXPECT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(target->Extras().bookmark, "Draft");
    EXPECT_EQ(draft->Extras().bookmark, "");
    EXPECT_TRUE(s.script_editor.Processor().Redo());
    EXPECT_EQ(target->Extras().bookmark, "Draft");

    // A Do that found the title page closed has nothing to take back later.
    s->title_page->SetOpen(false);
    ASSERT_TRUE(s.script_editor.DoTitlePageBookmark(target, "Contact"));
    s->title_page->SetOpen(true);
    EXPECT_TRUE(s.script_editor.Processor().Undo());
    EXPECT_EQ(target->Extras().bookmark, "Draft");
}
