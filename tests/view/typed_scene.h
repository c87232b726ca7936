// The short scene the typing tests write through the keyboard, what the
// model holds afterwards, and the check that undo takes it back.
#pragma once

#include "model/paragraph.h"
#include "commands/editor_of.h"
#include "commands/scripteditor.h"
#include "model/screenplay.h"

#include <wx/defs.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Each paragraph's element and text, in order.
using ScriptContents = std::vector<std::pair<std::string, std::string>>;

inline ScriptContents Contents(Screenplay& s)
{
    ScriptContents out;
    for (Paragraph* p = s.root; p != nullptr; p = p->GetNext())
        out.emplace_back(p->style->GetBaseStyle()->name.str().utf8_string(), p->GetText().utf8_string());
    return out;
}

// The scene as the element flow leaves it: Enter after a heading gives
// Action, Tab on an empty Action a cue, Tab after a cue a parenthetical,
// Enter after it dialogue, then Action; a transition typed in an Action
// becomes one on Enter and the next paragraph a Scene Heading.
inline ScriptContents TypedScene()
{
    return {{"Scene Heading", "INT. HOUSE - DAY"}, {"Action", "Rain falls."},
            {"Character", "MARA"},                 {"Parenthetical", "(quietly)"},
            {"Dialogue", "We go now."},            {"Transition", "CUT TO:"},
            {"Scene Heading", ""}};
}

// Types the scene with type(text) and key(key code).
template <typename TypeText, typename PressKey>
void TypeTheScene(TypeText type, PressKey key)
{
    type("INT. HOUSE - DAY");
    key(WXK_RETURN);
    type("Rain falls.");
    key(WXK_RETURN);
    key(WXK_TAB);  // an empty Action becomes a Character cue
    type("MARA");
    key(WXK_TAB);  // Tab after a cue: a Parenthetical
    type("(quietly)");
    key(WXK_RETURN);
    type("We go now.");
    key(WXK_RETURN);
    type("CUT TO:");
    key(WXK_RETURN);  // a transition typed in an Action becomes one
}

// Undo takes the scene back the last step first (the new paragraph's
// element, then the transition's) down to the empty script; redo brings
// it all back.
inline void ExpectUndoTakesTheSceneBack(Screenplay& s)
{
    ScriptEditor& editor = EditorOf(s);
    editor.EndTyping(false, false);
    editor.Undo();
    EXPECT_EQ(Contents(s).back(), (std::pair<std::string, std::string>{"Action", ""}));
    editor.Undo();
    EXPECT_EQ(Contents(s)[5], (std::pair<std::string, std::string>{"Action", "CUT TO:"}));
    int steps = 2;
    while (editor.CanUndo() && steps < 100) {
        editor.Undo();
        ++steps;
    }
    EXPECT_EQ(Contents(s), (ScriptContents{{"Scene Heading", ""}}));
    EXPECT_GT(steps, 8);
    while (editor.CanRedo())
        editor.Redo();
    EXPECT_EQ(Contents(s), TypedScene());
}
