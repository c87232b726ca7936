#include "command_fixture.h"
#include "clipboard_helpers.h"

#include "commands/dragdropcommands.h"
#include "commands/scripteditor.h"
#include "harness/modal_answers.h"
#include "model/selection.h"

#include <wx/dnd.h>

#include <functional>
#include <vector>

namespace {

// The data a drop target receives: the program's drag format and text in
// one composite, filled in the one format the drag offered first.
class ReceivedDrop {
public:
    // Script data under the format (a full name).
    ReceivedDrop(const wxString& format, const wxString& xml) : ReceivedDrop(format, nullptr)
    {
        const VLXmlDataObject sent(xml, format);
        std::vector<char> bytes(sent.GetDataSize());
        sent.GetDataHere(bytes.data());
        EXPECT_TRUE(composite.SetData(wxDataFormat(format), bytes.size(), bytes.data()));
    }
    // Plain text.
    explicit ReceivedDrop(const wxString& text) : ReceivedDrop(ClipboardFormatName(kDropFormat), nullptr)
    {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        EXPECT_TRUE(composite.SetData(wxDataFormat(wxDF_UNICODETEXT), utf8.length(), utf8.data()));
    }
    // What a drag of this data object would deliver in its first format.
    static std::unique_ptr<ReceivedDrop> Of(const wxDataObject& dragged)
    {
        const wxDataFormat format = dragged.GetPreferredFormat();
        std::vector<char> bytes(dragged.GetDataSize(format));
        dragged.GetDataHere(format, bytes.data());
        VLXmlDataObject decoded(wxString(), format.GetId());
        decoded.SetData(bytes.size(), bytes.data());
        return std::make_unique<ReceivedDrop>(format.GetId(), decoded.GetText());
    }

    wxDataObjectComposite composite;
    VLXmlDataObject* xml;
    ClipboardTextDataObject* text;

private:
    // The empty composite with the script object under the format.
    ReceivedDrop(const wxString& format, std::nullptr_t)
        : xml(new VLXmlDataObject(wxString(), format)), text(new ClipboardTextDataObject)
    {
        composite.Add(xml, true);
        composite.Add(text);
    }
};

// A view whose drags run at once: the drop (when one is set) happens
// inside the drag, as in the toolkit's modal drag loop.
class DragViewer : public CommandViewer {
public:
    int RunDrag(wxDataObject& data) override
    {
        ++drags;
        return drop ? drop(data) : result;
    }

    std::function<int(wxDataObject&)> drop;
    int result = wxDragNone;
};

struct DragScript {
    DragViewer viewer;
    std::unique_ptr<Screenplay> script;
    ScriptEditor script_editor;
    ChangeLog changes;

    explicit DragScript(const std::vector<FixtureParagraph>& paragraphs)
        : script(BuildPaged(paragraphs, viewer)), script_editor(*script), changes(*script)
    {
        script->edit.caret = ScriptPosition(script->root, 0);
    }
    Screenplay* operator->() { return script.get(); }
    Paragraph* Para(size_t index) { return ChainOf(script->root).at(index); }
    ScriptPosition At(size_t index, int32_t offset) { return ScriptPosition(Para(index), offset); }
    // Drags the selection and drops it at the position in this view.
    void DragTo(const ScriptPosition& drop, int result)
    {
        script->edit.drag_pending = true;
        viewer.drop = [this, drop, result](wxDataObject& data) {
            const auto received = ReceivedDrop::Of(data);
            script_editor.DoDragDrop(received->composite, result, drop, received->xml, received->text);
            return result;
        };
        script_editor.DoDragSelection();
    }
};

std::vector<FixtureParagraph> Scenes()
{
    return {{Element::SceneHeading, "INT. A"}, {Element::Action, "a"},
            {Element::SceneHeading, "INT. B"}, {Element::Action, "b"},
            {Element::SceneHeading, "INT. C"}, {Element::Action, "c"}};
}

TEST(DragDrop, ADropInsideTheDraggedSelectionOnlyMovesTheCaret)
{
    DragScript s({{Element::Action, "Rain hammers the roof."}});
    for (const int32_t offset : {5, 9, 12}) {
        s->edit.selection = ScriptRange(s.At(0, 5), s.At(0, 12));
        s.DragTo(s.At(0, offset), wxDragMove);
        EXPECT_FALSE(s.script_editor.CanUndo()) << offset;
        EXPECT_EQ(s->edit.caret, s.At(0, offset));
        EXPECT_FALSE(s->edit.drag_pending);
    }
}

TEST(DragDrop, MovingAWordLaterInsertsFirstAndKeepsTheCaretAfterIt)
{
    ScopedPref name("Name", "Ann");
    ScopedPref smart("Smart selection", true);
    DragScript s({{Element::Action, "Rain hammers the roof."}, {Element::Action, "Wind."}});
    StampOthers(*s.script);
    SelectFromStart(s, s.At(0, 5), s.At(0, 12));
    ExpectExactUndoRedo(*s.script, [&] {
        return StoresOne(*s.script, [&] { s.DragTo(s.At(0, 17), wxDragMove); });
    });
    EXPECT_EQ(s.Para(0)->GetText(), "Rain the hammers roof.");
    EXPECT_EQ(CurrentCommandName(*s.script), "Drag and Drop");
    s.script_editor.Undo();
    s.script_editor.Redo();
    EXPECT_EQ(s->edit.caret, s.At(0, 17)) << "just after the inserted word";
}

TEST(DragDrop, TextAcrossParagraphsMovesAsWholeParagraphs)
{
    ScopedPref name("Name", "Ann");
    DragScript s({{Element::Action, "one two"}, {Element::Action, "three four"}});
    StampOthers(*s.script);
    // From inside the first paragraph into the second, dropped behind
    // "four": the source's rest joins the first paragraph.
    SelectFromStart(s, s.At(0, 4), s.At(1, 6));
    ExpectExactUndoRedo(*s.script, [&] {
        return StoresOne(*s.script, [&] { s.DragTo(s.At(1, 10), wxDragMove); });
    });
    EXPECT_EQ(Texts(*s.script), (std::vector<std::string>{"one four", "two", "three "}));
    s.script_editor.Undo();
    s.script_editor.Redo();
    EXPECT_EQ(s->edit.caret, s.At(2, 6));
}

TEST(DragDrop, MovingASceneEarlierRemovesFirstAndUndoSelectsItAgain)
{
    ScopedPref name("Name", "Ann");
    DragScript s(Scenes());
    StampOthers(*s.script);
    SelectFromStart(s, s.At(2, 0), s.At(3, 1));
    ExpectExactUndoRedo(*s.script, [&] {
        return StoresOne(*s.script, [&] { s.DragTo(s.At(0, 0), wxDragMove); });
    });
    EXPECT_EQ(Texts(*s.script), (std::vector<std::string>{"INT. B", "b", "INT. A", "a", "INT. C", "c"}));
    s.script_editor.Undo();
    EXPECT_EQ(Texts(*s.script), (std::vector<std::string>{"INT. A", "a", "INT. B", "b", "INT. C", "c"}));
    EXPECT_EQ(s->edit.selection.start, s.At(2, 0));
    EXPECT_EQ(s->edit.selection.end, s.At(3, 1));
    EXPECT_EQ(s->edit.caret.paragraph, nullptr);
}

TEST(DragDrop, ACopyDragLeavesTheSource)
{
    DragScript s(Scenes());
    // Undo leaves the caret where the copy went in.
    s->edit.selection = ScriptRange(s.At(0, 5), s.At(0, 6));
    s->edit.caret = s.At(5, 1);
    ExpectExactUndoRedo(*s.script, [&] {
        return StoresOne(*s.script, [&] { s.DragTo(s.At(5, 1), wxDragCopy); });
    });
    EXPECT_EQ(s.Para(0)->GetText(), "INT. A");
    EXPECT_EQ(s.Para(5)->GetText(), "cA");
    s.script_editor.Undo();
    EXPECT_EQ(s.Para(5)->GetText(), "c");
    EXPECT_EQ(s.Para(0)->GetText(), "INT. A");
}

TEST(DragDrop, TextFromElsewhereIsInsertedAndAMoveRemovesItAtTheSource)
{
    DragScript target(Scenes());
    target->edit.caret = target.At(2, 0);
    ExpectExactUndoRedo(*target.script, [&] {
        ReceivedDrop drop("Hello\r\nWorld");
        return StoresOne(*target.script, [&] {
            target.script_editor.DoDragDrop(drop.composite, wxDragMove, target.At(2, 0), drop.xml, drop.text);
        });
    });
    EXPECT_EQ(target.Para(2)->GetText(), "Hello");
    EXPECT_EQ(target.Para(3)->GetText(), "World");

    // The source document: the drop landed elsewhere as a move.
    DragScript source({{Element::Action, "Give this away."}});
    source->edit.selection = ScriptRange(source.At(0, 5), source.At(0, 10));
    source->edit.drag_pending = true;
    source.viewer.result = wxDragMove;
    source.script_editor.DoDragSelection();
    EXPECT_EQ(source.Para(0)->GetText(), "Give away.");
    EXPECT_EQ(CurrentCommandName(*source.script), "Drag and Drop");
    EXPECT_FALSE(source->edit.drag_pending);
    EXPECT_TRUE(source->drag_xml.Contains("this")) << "the drag kept its own fragment";
}

TEST(DragDrop, DataThatGivesNoParagraphsChangesNothing)
{
    DragScript s(Scenes());
    const wxString before = DocumentXml(*s.script);
    ReceivedDrop drop(ClipboardFormatName(kDropFormat), "<xmlselection><para>");
    s.script_editor.DoDragDrop(drop.composite, wxDragCopy, s.At(1, 0), drop.xml, drop.text);
    EXPECT_EQ(DocumentXml(*s.script), before);
}

// The fragment the navigator or the cards drag for the range.
wxString SceneFragment(Screenplay& script, const ScriptRange& range)
{
    Selection scenes(&script);
    scenes.CopyFrom(range);
    return scenes.ToXMLString(true);
}

TEST(DragDrop, CardsMoveTheirScenesAndDropsFromElsewhereDoNothing)
{
    DragScript s(Scenes());
    const ScriptRange scene_b(s.At(2, 0), s.At(3, 1));
    const wxString fragment = SceneFragment(*s.script, scene_b);
    ReceivedDrop drop(ClipboardFormatName(kCardsFormat), fragment);
    // Past the last card: the last paragraph, one past its length.
    const ScriptPosition past_end = s.At(5, 2);
    s.script_editor.DoIndexCardsDragDrop(drop.composite, wxDragMove, past_end, drop.xml);
    EXPECT_FALSE(s.script_editor.CanUndo()) << "not dragged from the cards";

    s->edit.cards.selected = scene_b;
    s->edit.caret = scene_b.start;  // where Undo leaves the view
    ExpectExactUndoRedo(*s.script, [&] {
        s->edit.cards_dragging = true;
        s->drag_xml = fragment;
        return StoresOne(*s.script, [&] { s.script_editor.DoIndexCardsDragDrop(drop.composite, wxDragMove, past_end, drop.xml); });
    });
    EXPECT_EQ(Texts(*s.script), (std::vector<std::string>{"INT. A", "a", "INT. C", "c", "INT. B", "b"}));
    EXPECT_FALSE(s->edit.cards_dragging);
    s.script_editor.Undo();
    s.script_editor.Redo();
    EXPECT_EQ(s->edit.caret, s.At(4, 0)) << "at the start of the moved scene";
}

TEST(DragDrop, NavigatorRowsDroppedOnThemselvesAtAnotherLevelKeepTheirPlace)
{
    DragScript s(Scenes());
    s.Para(4)->outline_level = 1;
    const ScriptRange scenes_bc(s.At(2, 0), s.At(5, 1));
    const wxString fragment = SceneFragment(*s.script, scenes_bc);
    ReceivedDrop drop(ClipboardFormatName(kNavigatorFormat), fragment);
    s.script_editor.DoNavigatorDragDrop(drop.composite, wxDragMove, scenes_bc.start, drop.xml, 2, nullptr);
    EXPECT_FALSE(s.script_editor.CanUndo()) << "not dragged from the navigator";
    s->edit.caret = scenes_bc.start;  // where Undo leaves the view

    ExpectExactUndoRedo(*s.script, [&] {
        s->drag_xml = fragment;
        return StoresOne(*s.script, [&] {
            s.script_editor.DoNavigatorDragDrop(drop.composite, wxDragMove, scenes_bc.start, drop.xml, 2, &scenes_bc);
        });
    });
    EXPECT_EQ(Texts(*s.script), (std::vector<std::string>{"INT. A", "a", "INT. B", "b", "INT. C", "c"}));
    EXPECT_EQ(s.Para(2)->outline_level, 2);
    EXPECT_EQ(s.Para(4)->outline_level, 3);
    const std::vector<ScriptChange> moved = s.changes.Of(ScriptChange::Kind::ScenesMoved);
    ASSERT_FALSE(moved.empty());
    EXPECT_EQ(moved.back().position, s.At(2, 0)) << "the navigator selects the dropped scenes";
    EXPECT_EQ(s.changes.Count(ScriptChange::Kind::HoldDrawing), s.changes.Count(ScriptChange::Kind::ResumeDrawing));
    s.script_editor.Undo();
    EXPECT_EQ(s.Para(2)->outline_level, 0);
    EXPECT_EQ(s.Para(4)->outline_level, 1);
}

TEST(DragDrop, ASceneDropThatWouldLandInsideItsSourceIsRefused)
{
    DragScript s(Scenes());
    const ScriptRange selected(s.At(0, 0), s.At(3, 1));
    ReceivedDrop drop(ClipboardFormatName(kNavigatorFormat), SceneFragment(*s.script, selected));
    s.script_editor.DoNavigatorDragDrop(drop.composite, wxDragMove, s.At(2, 0), drop.xml, 0, &selected);
    EXPECT_FALSE(s.script_editor.CanUndo());
}

TEST(NoteDragDrop, MovesOrCopiesANoteOntoAParagraphWithout)
{
    ScopedPref name("Name", "Ann");
    for (const int result : {int(wxDragMove), int(wxDragCopy)}) {
        DragScript s(Scenes());
        s.Para(1)->has_note = true;
        s.Para(1)->SetNote("Check this.");
        s->edit.caret = s.At(1, 0);  // where Undo leaves it
        ExpectExactUndoRedo(*s.script, [&] {
            return StoresOne(*s.script, [&] { s.script_editor.DoNoteDragDrop(s.Para(1), s.Para(3), result); });
        });
        EXPECT_EQ(CurrentCommandName(*s.script), "Drag and Drop Note");
        EXPECT_EQ(s.Para(3)->Extras().note, "Check this.");
        EXPECT_TRUE(s.Para(3)->has_note);
        EXPECT_EQ(s.Para(1)->has_note, result == wxDragCopy);
        EXPECT_EQ(s->edit.caret, s.At(3, 0));
    }
}

TEST(NoteDragDrop, OwnParagraphAndParagraphsWithANoteAreRefused)
{
    DragScript s(Scenes());
    s.Para(1)->has_note = true;
    s.Para(1)->SetNote("Mine.");
    s.Para(3)->has_note = true;
    s.Para(3)->SetNote("Theirs.");
    s.script_editor.DoNoteDragDrop(s.Para(1), s.Para(1), wxDragMove);
    s.script_editor.DoNoteDragDrop(s.Para(0), s.Para(2), wxDragMove);  // no note to drag
    {
        ScopedModalAnswers answers;
        answers.AnswerNextMessage(wxOK);
        s.script_editor.DoNoteDragDrop(s.Para(1), s.Para(3), wxDragMove);
        ASSERT_EQ(answers.Messages().size(), 1u);
        EXPECT_EQ(answers.Messages()[0].message, "Cannot drag a note on to an existing note.");
        EXPECT_EQ(answers.Messages()[0].caption, "Drag and Drop Note");
    }
    EXPECT_FALSE(s.script_editor.CanUndo());
    EXPECT_EQ(s.Para(3)->Extras().note, "Theirs.");
    EXPECT_EQ(s.Para(1)->Extras().note, "Mine.");
}

TEST(NoteDragDrop, TheNoteDragClearsItsParagraphAfterwards)
{
    DragScript s(Scenes());
    s.script_editor.DoNoteDrag();
    EXPECT_EQ(s.viewer.drags, 0) << "no note is being dragged";
    s->edit.note_drag = s.Para(1);
    s.script_editor.DoNoteDrag();
    EXPECT_EQ(s.viewer.drags, 1);
    EXPECT_EQ(s->edit.note_drag, nullptr);
}

}  // namespace
