#include "command_fixture.h"

#include "commands/scripteditor.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"

namespace {

std::vector<FixtureParagraph> ElementScene()
{
    return {{Element::SceneHeading, "INT. BARN - NIGHT"},
            {Element::Action, "Rain hammers the roof."},
            {Element::Character, "ANNA"}};
}

bool IsElement(Paragraph* p, Element element)
{
    return p->style->IsBuiltinType(static_cast<int32_t>(element));
}

struct ElementCase {
    const char* what;
    size_t paragraph;
    int offset;
    bool before;
    std::vector<std::string> texts;
    size_t changed;  // the paragraph that takes the element and the caret
};

TEST(ElementChange, MakesTheParagraphThatTakesTheElementAsOneUndoStep)
{
    GetPrefs().SetBool("Autocomplete", false);
    const ElementCase cases[] = {
        {"middle of Action: three paragraphs", 1, 5, false,
         {"INT. BARN - NIGHT", "Rain ", "", "hammers the roof.", "ANNA"}, 2},
        {"end of Action: a new one after", 1, 22, false,
         {"INT. BARN - NIGHT", "Rain hammers the roof.", "", "ANNA"}, 2},
        {"start of Action: a new one before", 1, 0, false,
         {"INT. BARN - NIGHT", "", "Rain hammers the roof.", "ANNA"}, 1},
        {"before, wherever the caret is", 1, 7, true,
         {"INT. BARN - NIGHT", "", "Rain hammers the roof.", "ANNA"}, 1},
    };
    for (const ElementCase& c : cases) {
        SCOPED_TRACE(c.what);
        CommandScript s(ElementScene());
        s->edit.caret = s.At(c.paragraph, c.offset);
        ExpectExactUndoRedo(*s, [&] {
            s.script_editor.DoTypingElementByName("Transition", c.before);
            return true;
        });
        EXPECT_EQ(Texts(*s), c.texts);
        EXPECT_TRUE(IsElement(s.Para(c.changed), Element::Transition));
        EXPECT_EQ(s->edit.caret.paragraph, s.Para(c.changed));
        ASSERT_TRUE(s.script_editor.Processor().Undo());
        EXPECT_EQ(Texts(*s).size(), 3u);
        EXPECT_TRUE(IsElement(s.Para(1), Element::Action));
    }
    GetPrefs().SetBool("Autocomplete", true);
}

TEST(ElementChange, AnEmptyParagraphChangesItsOwnElementOnly)
{
    CommandScript s({{Element::Action, "Rain."}, {Element::Action, ""}});
    s->edit.caret = s.At(1, 0);
    ExpectExactUndoRedo(*s, [&] {
        s.script_editor.DoTypingElement(kCharacter, false);
        return true;
    });
    EXPECT_EQ(Texts(*s), (std::vector<std::string>{"Rain.", ""}));
    EXPECT_TRUE(IsElement(s.Para(1), Element::Character));
    EXPECT_EQ(s.script_editor.Processor().GetCurrentCommand()->GetName(), "Character");

    // An index past the styles does nothing.
    const int changes = s.script_editor.Processor().GetChangeCount();
    s.script_editor.DoTypingElement(99, false);
    EXPECT_EQ(s.script_editor.Processor().GetChangeCount(), changes);
}

TEST(ElementChange, ARefusedUndoChangesNothing)
{
    CommandScript s(ElementScene());
    FakeSession session;
    s->session = &session;
    s->edit.caret = s.At(1, 5);
    s.script_editor.DoTypingElementByName("Transition", false);
    const std::vector<std::string> after = Texts(*s);
    session.allow = false;
    EXPECT_FALSE(s.script_editor.Processor().Undo());
    EXPECT_EQ(Texts(*s), after);
}

}  // namespace
