#include "command_fixture.h"
#include "commands/editor_of.h"
#include "clipboard_helpers.h"

#include "commands/scripteditor.h"
#include "model/selection.h"
#include "prefs/prefs.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

TEST(PreparePastedParagraphs, CleansTextAndDropsWhatBelongsToAnotherDocument)
{
    ScopedPref name("Name", "Ann");
    CommandScript s({{Element::SceneHeading, "INT. HOUSE - DAY"}, {Element::Action, "Rain."}});
    s->styles[kSceneHeading]->autoomit = true;
    const wxString known = s->tag_categories.front().uuid;

    Selection pasted(s.script.get());
    auto* heading = new Paragraph(s.script.get());
    heading->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*s->styles[kSceneHeading]); });
    heading->SetNumber("12");
    heading->GetLeaf(0)->text = wxString::FromUTF8("a\x01" "b\x0B" "c\x0C" "d\xC2\xAD" "e\xEF\xBB\xBF" "f\xC2\x85" "g\t\nh\r");
    heading->SetMark(1, 2, "Bob");
    heading->SetPageNumber("3A");
    heading->page_break = true;
    heading->break_at = 2;
    heading->SetBreakOnto("4");
    heading->SetEditedBy("Bob");
    pasted.paragraphs.push_back(heading);

    auto* action = new Paragraph(s.script.get());
    action->style.Change([&](ScriptStyle& changed) { changed.SetBaseStyle(*s->styles[kAction]); });
    action->SetNumber("7");
    action->GetLeaf(0)->text = "one ";
    action->GetLeaf(0)->EditFormat().SetRevision(2);
    TextLeaf plain("two", ScriptStyle(s.script.get(), 0));
    action->AppendLeaf(plain);
    TextLeaf unknown_tag("three", ScriptStyle(s.script.get(), 0));
    unknown_tag.EditFormat().tag_label = "gun";
    unknown_tag.EditFormat().tag_category = "no-such-category";
    unknown_tag.EditFormat().set_mask |= kStyleTag;
    action->AppendLeaf(unknown_tag);
    TextLeaf known_tag("four", ScriptStyle(s.script.get(), 0));
    known_tag.EditFormat().tag_label = "hat";
    known_tag.EditFormat().tag_category = known;
    known_tag.EditFormat().set_mask |= kStyleTag;
    action->AppendLeaf(known_tag);
    pasted.paragraphs.push_back(action);

    s->PreparePastedParagraphs(pasted.paragraphs);

    EXPECT_EQ(heading->GetText(), "ab\ncdefg\nh");
    EXPECT_TRUE(heading->Extras().marks.empty());
    EXPECT_TRUE(heading->Extras().page_number.empty());
    EXPECT_FALSE(heading->page_break);
    EXPECT_EQ(heading->break_at, 0);
    EXPECT_TRUE(heading->Extras().break_onto.empty());
    EXPECT_EQ(heading->Extras().edited_by, "Ann");
    EXPECT_TRUE(heading->Extras().number.empty()) << "the scene heading style omits numbers of its own";

    EXPECT_EQ(action->Extras().number, "7");
    EXPECT_EQ(action->Extras().edited_by, "Ann");
    // Without its revision the first run equals the next; the unknown tag
    // is dropped, so the third run joins them too; the known tag stays.
    ASSERT_EQ(action->GetLeafCount(), 2u);
    EXPECT_EQ(action->GetLeaf(0)->text, "one twothree");
    EXPECT_FALSE(action->GetLeaf(0)->format->IsSet(kStyleRevision | kStyleTag));
    EXPECT_EQ(action->GetLeaf(1)->format->tag_category, known);
    EXPECT_EQ(action->GetLeaf(1)->format->tag_label, "hat");
}

// ---- Paste

std::vector<FixtureParagraph> ThreeParagraphs()
{
    return {{Element::SceneHeading, "INT. BARN - NIGHT"},
            {Element::Action, "Rain hammers the roof."},
            {Element::Dialogue, "We wait."}};
}

bool Paste(Screenplay& script, void (ScriptEditor::*paste)() = &ScriptEditor::DoPaste)
{
    return StoresOne(script, [&] { (EditorOf(script).*paste)(); });
}

TEST(Paste, TextGoesInAtTheCaretAndUndoRedoAreExact)
{
    ScopedPref name("Name", "Ann");
    struct Case {
        const char* what;
        const char* clipboard;
        int paragraph, offset;
        std::vector<std::string> after;
        int caret_paragraph, caret_offset;
    };
    const Case cases[] = {
        {"one line inside a paragraph", " s ", 1, 4, {"INT. BARN - NIGHT", "Rains hammers the roof.", "We wait."}, 1, 5},
        {"two lines split the paragraph", "first\r\nsecond\r\n", 1, 5,
         {"INT. BARN - NIGHT", "Rain ", "first", "second", "hammers the roof.", "We wait."}, 4, 0},
        {"lines at a paragraph's start", "a\nb", 1, 0,
         {"INT. BARN - NIGHT", "a", "b", "Rain hammers the roof.", "We wait."}, 3, 0},
        {"lines at a paragraph's end", "a\nb", 1, 22,
         {"INT. BARN - NIGHT", "Rain hammers the roof.", "a", "b", "We wait."}, 4, 0},
        {"lines at the script's end", "a\nb", 2, 8,
         {"INT. BARN - NIGHT", "Rain hammers the roof.", "We wait.", "a", "b"}, 4, 1},
    };
    for (const Case& c : cases) {
        CommandScript s(ThreeParagraphs());
        StampOthers(*s);
        PutOnClipboard(c.clipboard);
        s->edit.caret = s.At(c.paragraph, c.offset);
        ExpectExactUndoRedo(*s, [&] { return Paste(*s); });
        EXPECT_EQ(Texts(*s), c.after) << c.what;
        EXPECT_EQ(s->edit.caret, s.At(c.caret_paragraph, c.caret_offset)) << c.what;
        EXPECT_EQ(CurrentCommandName(*s), "Paste") << c.what;
    }
    EmptyClipboard();
}

TEST(Paste, AOneLinePasteKeepsTheParagraphsElementAndTheTailItsStyle)
{
    CommandScript s(ThreeParagraphs());
    PutOnClipboard("first\nsecond");
    s->edit.caret = s.At(2, 3);
    s.script_editor.DoPaste();
    // The split paragraph's text after the caret keeps its element.
    EXPECT_TRUE(s.Para(5)->style->IsBuiltinType(kDialogue));
    EXPECT_EQ(s.Para(5)->GetText(), "wait.");
    PutOnClipboard("!");
    s->edit.caret = s.At(5, 5);
    s.script_editor.DoPaste();
    EXPECT_EQ(s.Para(5)->GetText(), "wait.!");
    EXPECT_TRUE(s.Para(5)->style->IsBuiltinType(kDialogue));
    EmptyClipboard();
}

TEST(Paste, ScriptClippingsReplaceTheSelectionAndRedoReusesTheSameParagraphs)
{
    ScopedPref name("Name", "Ann");
    CommandScript s(ThreeParagraphs());
    StampOthers(*s);
    s.Select(s.At(0, 0), s.At(2, 0));
    s.script_editor.DoCopy();
    // Replace a selection running from inside the second paragraph into the
    // third.
    SelectFromStart(s, s.At(1, 5), s.At(2, 3));
    ExpectExactUndoRedo(*s, [&] { return Paste(*s); });
    EXPECT_EQ(Texts(*s), (std::vector<std::string>{"INT. BARN - NIGHT", "Rain ", "INT. BARN - NIGHT",
                                                   "Rain hammers the roof.", "wait."}));
    Paragraph* inserted = s.Para(2);
    s.script_editor.Undo();
    EXPECT_EQ(s->edit.selection.start, s.At(1, 5)) << "the replaced text is selected again";
    EXPECT_EQ(s->edit.selection.end, s.At(2, 3));
    s.script_editor.Redo();
    EXPECT_EQ(s.Para(2), inserted) << "a redo inserts the very same paragraph";
    EmptyClipboard();
}

TEST(Paste, APartialParagraphMergesIntoTheParagraphAtTheCaret)
{
    CommandScript s(ThreeParagraphs());
    s.Select(s.At(1, 5), s.At(1, 13));
    s.script_editor.DoCopy();
    s->edit.selection = ScriptRange();
    s->edit.caret = s.At(2, 3);
    ExpectExactUndoRedo(*s, [&] { return Paste(*s); });
    EXPECT_EQ(s.Para(2)->GetText(), "We hammers wait.");
    EXPECT_TRUE(s.Para(2)->style->IsBuiltinType(kDialogue));
    EmptyClipboard();
}

TEST(Paste, PastedScenesTakeTheOutlineLevelOfTheSceneAtTheCaret)
{
    CommandScript s({{Element::SceneHeading, "ONE"},
                     {Element::SceneHeading, "TWO"},
                     {Element::SceneHeading, "THREE"},
                     {Element::Action, "End."}});
    s.Para(1)->outline_level = 2;
    s.Para(2)->outline_level = 3;
    s.Select(s.At(1, 0), s.At(3, 0));
    s.script_editor.DoCopy();
    s->edit.selection = ScriptRange();
    // Behind the heading of the level-0 scene.
    s->edit.caret = s.At(0, 3);
    ExpectExactUndoRedo(*s, [&] { return Paste(*s); });
    EXPECT_EQ(Texts(*s), (std::vector<std::string>{"ONE", "TWO", "THREE", "TWO", "THREE", "End."}));
    EXPECT_EQ(s.Para(1)->outline_level, 0);
    EXPECT_EQ(s.Para(2)->outline_level, 1);
    EXPECT_EQ(s.Para(3)->outline_level, 2) << "the originals keep theirs";
    EmptyClipboard();
}

TEST(Paste, PastedParagraphsTakeALockedPageNumberOfTheParagraphAtTheCaret)
{
    CommandScript s(ThreeParagraphs());
    s.Para(1)->SetPageNumber("12A");
    PutOnClipboard("a\nb");
    s->edit.caret = s.At(1, 0);
    s.script_editor.DoPaste();
    EXPECT_EQ(s.Para(1)->Extras().page_number, "12A");
    EXPECT_EQ(s.Para(2)->Extras().page_number, "12A");
    EmptyClipboard();
}

TEST(Paste, FountainAndUnformattedPasteReadTheText)
{
    CommandScript s(ThreeParagraphs());
    // Script clippings beside the text are passed over by both.
    Selection clipping(s.script.get());
    clipping.CopyFrom(ScriptRange(s.At(0, 0), s.At(0, 4)));
    PutOnClipboard("EXT. FIELD - DAY\n\nGrass.\n", ClipboardFormatName(kClippingFormat),
                   clipping.ToXMLString(true));
    s->edit.caret = s.At(2, 8);
    ASSERT_TRUE(Paste(*s, &ScriptEditor::DoPasteFountain));
    EXPECT_EQ(s.Para(3)->GetText(), "EXT. FIELD - DAY");
    EXPECT_TRUE(s.Para(3)->style->IsBuiltinType(kSceneHeading));
    EXPECT_TRUE(s.Para(4)->style->IsBuiltinType(kAction));
    s.script_editor.Undo();
    ASSERT_TRUE(Paste(*s, &ScriptEditor::DoPasteUnformatted));
    EXPECT_EQ(Texts(*s), (std::vector<std::string>{"INT. BARN - NIGHT", "Rain hammers the roof.", "We wait.",
                                                   "EXT. FIELD - DAY", "", "Grass."}));
    s.script_editor.Undo();
    ASSERT_TRUE(Paste(*s));
    EXPECT_EQ(s.Para(2)->GetText(), "We wait.INT.") << "Paste prefers the clipping";
    EmptyClipboard();
}

TEST(Paste, CardsAndNavigatorPasteTheirOwnFormatAtThePosition)
{
    CommandScript s(ThreeParagraphs());
    s.script_editor.DoIndexCardsCopy(ScriptRange(s.At(0, 0), s.At(0, 17)));
    ASSERT_TRUE(StoresOne(*s, [&] { s.script_editor.DoIndexCardsPaste(s.At(2, 0)); }));
    EXPECT_EQ(Texts(*s), (std::vector<std::string>{"INT. BARN - NIGHT", "Rain hammers the roof.",
                                                   "INT. BARN - NIGHT", "We wait."}));
    // Without the navigator's format the text is taken: one line, which
    // goes into the paragraph at the position.
    ASSERT_TRUE(StoresOne(*s, [&] { s.script_editor.DoNavigatorPaste(s.At(1, 0)); }));
    EXPECT_EQ(s.Para(1)->GetText(), "INT. BARN - NIGHTRain hammers the roof.");
    EmptyClipboard();
}

TEST(Paste, ForeignClippingsThatAreNotScriptTextChangeNothing)
{
    const wxString clipping = ClipboardFormatName(kClippingFormat);
    struct Case {
        const char* what;
        wxString xml;
    };
    const Case cases[] = {
        {"malformed", "<xmlselection><para>"},
        {"another root", "<document><para><text>x</text></para></document>"},
        {"no paragraphs", "<xmlselection/>"},
    };
    for (const Case& c : cases) {
        ScopedTestLog log;
        CommandScript s(ThreeParagraphs());
        PutOnClipboard(wxString(), clipping, c.xml);
        s.Select(s.At(1, 0), s.At(1, 4));
        const wxString before = DocumentXml(*s);
        s.script_editor.DoPaste();
        EXPECT_FALSE(s.script_editor.CanUndo()) << c.what;
        EXPECT_EQ(DocumentXml(*s), before) << c.what << ": the selection must survive";
        EXPECT_TRUE(log.Has("PasteCommand: m_ok != true")) << c.what;
    }
    EmptyClipboard();
}

TEST(Paste, ABusyClipboardGivesNoCommand)
{
    CommandScript s(ThreeParagraphs());
    PutOnClipboard("words");
    ASSERT_TRUE(wxTheClipboard->Open());
    s.script_editor.DoPaste();
    wxTheClipboard->Close();
    EXPECT_FALSE(s.script_editor.CanUndo());
    EmptyClipboard();
}

TEST(Paste, ControlCharactersAreDroppedAndAVerticalTabBreaksTheLine)
{
    CommandScript s(ThreeParagraphs());
    PutOnClipboard(wxString::FromUTF8("a\x0C" "b\xC2\xAD" "c\x0B" "d"));
    s->edit.caret = s.At(2, 0);
    s.script_editor.DoPaste();
    EXPECT_EQ(s.Para(2)->GetText(), "abc\ndWe wait.");
    EmptyClipboard();
}

// Text another program offers as raw UTF-8 bytes.
class RawUtf8Text : public wxDataObjectSimple {
public:
    explicit RawUtf8Text(std::string bytes)
        : wxDataObjectSimple(wxDataFormat(wxDF_UNICODETEXT)), m_bytes(std::move(bytes))
    {
    }
    size_t GetDataSize() const override { return m_bytes.size(); }
    bool GetDataHere(void* buffer) const override
    {
        std::memcpy(buffer, m_bytes.data(), m_bytes.size());
        return true;
    }
    bool SetData(size_t, const void*) override { return false; }

private:
    std::string m_bytes;
};

// A code above U+10FFFF (F4 90 80 80) passes the toolkit's decoder of
// clipboard text; laid out or saved it trips the toolkit's assertion.
// Every paste makes it U+FFFD.
TEST(Paste, ACharacterAboveTheUnicodeRangeBecomesTheReplacementCharacter)
{
    const wxString expected = wxString::FromUTF8("INT. A\xEF\xBF\xBD" "B - DAY");
    for (void (ScriptEditor::*paste)() :
         {&ScriptEditor::DoPaste, &ScriptEditor::DoPasteFountain, &ScriptEditor::DoPasteUnformatted}) {
        CommandScript s(ThreeParagraphs());
        ASSERT_TRUE(wxTheClipboard->Open());
        wxTheClipboard->SetData(new RawUtf8Text("INT. A\xF4\x90\x80\x80" "B - DAY\n\nRain.\n"));
        wxTheClipboard->Close();
        s->edit.caret = s.At(2, 8);
        ASSERT_TRUE(Paste(*s, paste));
        wxString all;
        for (const Paragraph* p = s->root; p != nullptr; p = p->GetNext())
            all << p->GetText() << '\n';
        EXPECT_TRUE(all.Contains(expected)) << all.utf8_string();
        EXPECT_FALSE(all.Contains(wxUniChar(0x110000)));
        EmptyClipboard();
    }
}

TEST(EditFountain, ReplacesTheRangeAndCanSelectTheResult)
{
    ScopedPref name("Name", "Ann");
    CommandScript s(ThreeParagraphs());
    StampOthers(*s);
    s->edit.caret = s.At(0, 17);  // where Undo leaves it
    ExpectExactUndoRedo(*s, [&] {
        return StoresOne(*s, [&] {
            s.script_editor.DoEditFountain(ScriptRange(s.At(1, 0), s.At(2, 8)), "EXT. FIELD - DAY\n\nGrass sways.\n", true);
        });
    });
    EXPECT_EQ(Texts(*s), (std::vector<std::string>{"INT. BARN - NIGHT", "EXT. FIELD - DAY", "Grass sways."}));
    EXPECT_EQ(CurrentCommandName(*s), "Edit Fountain");
    EXPECT_EQ(s->edit.selection.start, s.At(0, 17));
    EXPECT_EQ(s->edit.selection.end, s->edit.caret);
}

}  // namespace
