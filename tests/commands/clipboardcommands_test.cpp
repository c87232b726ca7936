#include "command_fixture.h"
#include "clipboard_helpers.h"

#include "commands/scripteditor.h"
#include "model/selection.h"

namespace {

std::vector<FixtureParagraph> Conversation()
{
    return {{Element::Character, "bob"},
            {Element::Parenthetical, "quietly"},
            {Element::Dialogue, "Hi there."},
            {Element::Action, "He goes."}};
}

// The paragraph texts of a fragment read back into the script's model.
std::vector<std::string> FragmentTexts(Screenplay& script, const wxString& xml)
{
    Selection selection(&script);
    selection.SetFromXMLString(xml);
    std::vector<std::string> texts;
    for (Paragraph* p : selection.paragraphs)
        texts.push_back(p->GetText().utf8_string());
    return texts;
}

TEST(Copy, PutsTheFragmentAndFormattedTextOnTheClipboard)
{
    CommandScript s(Conversation());
    // From inside the first paragraph to the very start of the fourth: the
    // fourth, touched only at its start, is left out of the copy.
    s.Select(s.At(0, 1), s.At(3, 0));
    s.script_editor.DoCopy();

    const wxString clipping = ClipboardFormatName(kClippingFormat);
    EXPECT_TRUE(ClipboardOffers(clipping));
    EXPECT_FALSE(ClipboardOffers(ClipboardFormatName(kCardsFormat)));
    EXPECT_EQ(FragmentTexts(*s, ClipboardText(clipping)),
              (std::vector<std::string>{"ob", "quietly", "Hi there."}));
    EXPECT_EQ(ClipboardText(), "OB\r\n(quietly)\r\nHi there.");
    EmptyClipboard();
}

TEST(Copy, AnInvalidOrEmptySelectionLeavesTheClipboardAlone)
{
    CommandScript s(Conversation());
    const std::pair<ScriptPosition, ScriptPosition> cases[] = {
        {s.At(1, 2), s.At(1, 2)},             // empty
        {s.At(2, 0), s.At(1, 3)},             // backwards
        {ScriptPosition(), s.At(1, 3)},       // no start
    };
    for (const auto& [from, to] : cases) {
        PutOnClipboard("untouched");
        s.Select(from, to);
        s.script_editor.DoCopy();
        s.script_editor.DoCopyFountain();
        EXPECT_EQ(ClipboardText(), "untouched");
        EXPECT_FALSE(ClipboardOffers(ClipboardFormatName(kClippingFormat)));
    }
    EmptyClipboard();
}

TEST(Copy, CardAndNavigatorCopiesAddTheirOwnFormat)
{
    CommandScript s({{Element::SceneHeading, "INT. HOUSE - DAY"},
                     {Element::Action, "Rain."},
                     {Element::SceneHeading, "EXT. YARD - NIGHT"}});
    struct Case {
        void (ScriptEditor::*copy)(const ScriptRange&);
        const char* own;
        const char* other;
    };
    const Case cases[] = {{&ScriptEditor::DoIndexCardsCopy, kCardsFormat, kNavigatorFormat},
                          {&ScriptEditor::DoNavigatorCopy, kNavigatorFormat, kCardsFormat}};
    for (const Case& c : cases) {
        // Whole scenes end at the start of the next scene; that empty end
        // stays in these copies.
        (s.script_editor.*c.copy)(ScriptRange(s.At(0, 0), s.At(2, 0)));
        const wxString own = ClipboardFormatName(c.own);
        EXPECT_TRUE(ClipboardOffers(own)) << c.own;
        EXPECT_FALSE(ClipboardOffers(ClipboardFormatName(c.other))) << c.own;
        EXPECT_EQ(ClipboardText(ClipboardFormatName(kClippingFormat)), ClipboardText(own));
        EXPECT_EQ(FragmentTexts(*s, ClipboardText(own)),
                  (std::vector<std::string>{"INT. HOUSE - DAY", "Rain.", ""}));
        EXPECT_EQ(ClipboardText(), "INT. HOUSE - DAY\r\nRain.\r\n");
    }
    EmptyClipboard();
}

TEST(Copy, CopyAsFountainPutsFountainTextAlone)
{
    CommandScript s({{Element::SceneHeading, "INT. HOUSE - DAY"},
                     {Element::Character, "BOB"},
                     {Element::Dialogue, "Hi."}});
    s.Select(s.At(0, 0), s.At(2, 3));
    Selection expected(s.script.get());
    expected.CopyFrom(s->edit.selection);
    s.script_editor.DoCopyFountain();
    EXPECT_FALSE(ClipboardOffers(ClipboardFormatName(kClippingFormat)));
    EXPECT_EQ(ClipboardText(), expected.GetFountainText());
    EXPECT_NE(ClipboardText().Find("INT. HOUSE - DAY"), wxNOT_FOUND);
    EmptyClipboard();
}

TEST(Copy, FailuresAreLoggedWithTheLengthNeverTheText)
{
    struct Case {
        const char* what;
        void (ScriptEditor::*copy)();
        bool can_open;
        bool held_elsewhere;
        int attempts;
        int pauses;
        const char* line;
    };
    const Case cases[] = {
        {"copy, held open elsewhere", &ScriptEditor::DoCopy, true, true, 0, 0,
         "CopyToClipboard() failed:  12 characters"},
        {"copy, cannot open", &ScriptEditor::DoCopy, false, false, 0, 0,
         "CopyToClipboard() failed:  12 characters"},
        {"copy, data refused", &ScriptEditor::DoCopy, true, false, 10, 10,
         "CopyToClipboard(): SetData() failed:  12 characters"},
        {"Fountain, cannot open", &ScriptEditor::DoCopyFountain, false, false, 0, 0,
         "DoCopyFountain() failed:  "},
        {"Fountain, data refused", &ScriptEditor::DoCopyFountain, true, false, 1, 0,
         "DoCopyFountain(): SetData() failed:  "},
    };
    for (const Case& c : cases) {
        ScopedTestLog log;
        FakeClipboard clipboard;
        clipboard.can_open = c.can_open;
        clipboard.held_elsewhere = c.held_elsewhere;
        clipboard.accept_data = false;
        CommandScript s({{Element::Action, "Secret words"}, {Element::Action, "more"}});
        s.Select(s.At(0, 0), s.At(0, 12));
        (s.script_editor.*c.copy)();
        EXPECT_EQ(clipboard.attempts, c.attempts) << c.what;
        EXPECT_EQ(clipboard.pauses, c.pauses) << c.what;
        EXPECT_EQ(clipboard.clears, c.attempts > 0 ? 1 : 0) << c.what;
        EXPECT_FALSE(clipboard.opened) << c.what << ": left open";
        EXPECT_TRUE(log.Has(c.line)) << c.what << "\n" << log.Text();
        EXPECT_FALSE(log.Has("Secret")) << c.what;
    }
}

TEST(Copy, ALaterAttemptMayStillPlaceTheData)
{
    ScopedTestLog log;
    FakeClipboard clipboard;
    clipboard.refuse_first = 3;
    CommandScript s({{Element::Action, "Words"}});
    s.Select(s.At(0, 0), s.At(0, 5));
    s.script_editor.DoCopy();
    EXPECT_EQ(clipboard.attempts, 4);
    EXPECT_EQ(clipboard.pauses, 3);
    EXPECT_FALSE(clipboard.opened);
    EXPECT_FALSE(log.Has("failed"));
}

// ---- Cut

TEST(Cut, CopiesThenRemovesTheTextAsOneExactStep)
{
    ScopedPref name("Name", "Ann");
    ScopedPref smart("Smart selection", false);
    struct Case {
        const char* what;
        int from_paragraph, from_offset, to_paragraph, to_offset;
        const char* clipboard;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        {"inside a paragraph", 2, 3, 2, 8, "there", {"bob", "quietly", "Hi .", "He goes."}},
        {"across paragraphs", 0, 1, 2, 3, "OB\r\n(quietly)\r\nHi ",
         {"bthere.", "He goes."}},
        {"whole paragraphs", 1, 0, 3, 0, "(quietly)\r\nHi there.", {"bob", "He goes."}},
    };
    for (const Case& c : cases) {
        CommandScript s(Conversation());
        StampOthers(*s);
        SelectFromStart(s, s.At(c.from_paragraph, c.from_offset), s.At(c.to_paragraph, c.to_offset));
        ExpectExactUndoRedo(*s, [&] { return StoresOne(*s, [&] { s.script_editor.DoCut(); }); });
        EXPECT_EQ(Texts(*s), c.after) << c.what;
        EXPECT_EQ(ClipboardText(), c.clipboard) << c.what;
        EXPECT_EQ(CurrentCommandName(*s), "Cut") << c.what;
    }
    EmptyClipboard();
}

TEST(Cut, TheWritersOfTheParagraphsAfterTheCutStayAsTheyWere)
{
    ScopedPref name("Name", "Ann");
    CommandScript s(Conversation());
    StampOthers(*s);
    s.Select(s.At(0, 1), s.At(2, 3));
    s.script_editor.DoCut();
    EXPECT_EQ(s.Para(0)->Extras().edited_by, "Ann") << "the paragraph that was cut into";
    EXPECT_EQ(s.Para(1)->Extras().edited_by, "Bob") << "after the cut";
    s.script_editor.Undo();
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(s.Para(i)->Extras().edited_by, "Bob") << i;
    EmptyClipboard();
}

TEST(Cut, SmartSelectionRemovesOneFollowingBlankButCopiesTheWordAlone)
{
    ScopedPref smart("Smart selection", true);
    CommandScript s({{Element::Action, "one two three"}});
    s.Select(s.At(0, 4), s.At(0, 7));
    s.script_editor.DoCut();
    EXPECT_EQ(Texts(*s), std::vector<std::string>{"one three"});
    EXPECT_EQ(ClipboardText(), "two");
    EXPECT_EQ(FragmentTexts(*s, ClipboardText(ClipboardFormatName(kClippingFormat))),
              std::vector<std::string>{"two"});
    EmptyClipboard();
}

TEST(Cut, CardAndNavigatorCutsPutThreeFormatsAndRemoveTheScenes)
{
    ScopedPref smart("Smart selection", true);
    struct Case {
        void (ScriptEditor::*cut)(const ScriptRange&);
        const char* format;
    };
    const Case cases[] = {{&ScriptEditor::DoIndexCardsCut, kCardsFormat},
                          {&ScriptEditor::DoNavigatorCut, kNavigatorFormat}};
    for (const Case& c : cases) {
        CommandScript s({{Element::SceneHeading, "INT. HOUSE - DAY"},
                         {Element::Action, "Rain."},
                         {Element::SceneHeading, "EXT. YARD - NIGHT"},
                         {Element::Action, "Dogs."}});
        ExpectExactUndoRedo(*s, [&] {
            return StoresOne(*s, [&] { (s.script_editor.*c.cut)(ScriptRange(s.At(0, 0), s.At(2, 0))); });
        });
        EXPECT_EQ(Texts(*s), (std::vector<std::string>{"EXT. YARD - NIGHT", "Dogs."})) << c.format;
        EXPECT_TRUE(ClipboardOffers(ClipboardFormatName(c.format))) << c.format;
        EXPECT_TRUE(ClipboardOffers(ClipboardFormatName(kClippingFormat))) << c.format;
        EXPECT_TRUE(ClipboardOffersText()) << c.format;
    }
    EmptyClipboard();
}

TEST(Cut, TextGoesEvenWhenTheCopyFailed)
{
    ScopedTestLog log;
    FakeClipboard clipboard;
    clipboard.can_open = false;
    CommandScript s({{Element::Action, "Keep this. Lose this."}});
    s.Select(s.At(0, 10), s.At(0, 21));
    s.script_editor.DoCut();
    EXPECT_EQ(Texts(*s), std::vector<std::string>{"Keep this."});
    EXPECT_TRUE(log.Has("CopyToClipboard() failed:  "));
}

TEST(Cut, NothingHappensForAnEmptySelection)
{
    CommandScript s(Conversation());
    PutOnClipboard("untouched");
    s.Select(s.At(1, 2), s.At(1, 2));
    s.script_editor.DoCut();
    s.script_editor.DoIndexCardsCut(ScriptRange(s.At(2, 0), s.At(1, 0)));
    EXPECT_FALSE(s.script_editor.CanUndo());
    EXPECT_EQ(ClipboardText(), "untouched");
    EmptyClipboard();
}

// A view that shows index cards: one card per scene heading, rebuilt when
// the script announces a change of its structure, the current card the one
// the script last chose; it keeps the script's card state as the card view
// does.
class CardsViewer : public CommandViewer {
public:
    void Follow(Screenplay* followed)
    {
        script = followed;
        script->edit.cards.shown = true;
        m_changes = followed->changes.Subscribe([this](const ScriptChange& change) {
            if (change.kind == ScriptChange::Kind::Structure)
                RebuildCards();
            else if (change.kind == ScriptChange::Kind::CardChosen)
                script->edit.cards.current = change.card;
        });
        RebuildCards();
    }
    void RebuildCards()
    {
        int& cards = script->edit.cards.count;
        cards = 0;
        for (Paragraph* p = script->root; p != nullptr; p = p->GetNext())
            cards += p->style->IsBuiltinType(kSceneHeading) ? 1 : 0;
    }

    Screenplay* script = nullptr;

private:
    Subscription m_changes;
};

TEST(Cut, WithTheCardsShownTheCardAtTheSameIndexStaysCurrent)
{
    CardsViewer viewer;
    auto script = BuildPaged({{Element::SceneHeading, "ONE"},
                              {Element::SceneHeading, "TWO"},
                              {Element::SceneHeading, "THREE"}},
                             viewer);
    ScriptEditor script_editor(*script);
    viewer.Follow(script.get());
    Paragraph* two = script->root->GetNext();
    Paragraph* three = two->GetNext();
    // The last card is current; cutting it leaves the new last card current.
    EditState::Cards& cards = script->edit.cards;
    cards.current = 2;
    script_editor.DoIndexCardsCut(ScriptRange(ScriptPosition(two, 3), ScriptPosition(three, 5)));
    EXPECT_EQ(cards.count, 2);
    EXPECT_EQ(cards.current, 1);
    // Undo brings three cards back and keeps the index remembered then.
    cards.current = 1;
    script_editor.Undo();
    EXPECT_EQ(cards.count, 3);
    EXPECT_EQ(cards.current, 1);
    EmptyClipboard();
}

TEST(Cut, ARefusedCollaborationCheckUndoesNothing)
{
    FakeSession session;
    CommandScript s(Conversation());
    s->session = &session;
    s.Select(s.At(0, 0), s.At(2, 0));
    s.script_editor.DoCut();
    const wxString after = DocumentXml(*s);
    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(DocumentXml(*s), after);
    EXPECT_GT(session.checks, 0);
    s->session = nullptr;
    EmptyClipboard();
}

}  // namespace
