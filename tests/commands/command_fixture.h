// What the command tests share: a view that lays pages out as the script
// view does and records what commands ask of it, a script built from
// (element, text) pairs, and the check every command must pass: the
// document after Do then Undo is the document before, and after Redo the
// document after Do, each compared after pagination has finished.
#pragma once

#include "commands/scriptcommand.h"
#include "commands/scriptcommandprocessor.h"
#include "model/collaborationservices.h"
#include "model/pages_fixture.h"
#include "model/xml_fixtures.h"
#include "prefs/prefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

class CommandViewer : public PagesViewer {
public:
    void SetCaretPosition(const ScriptPosition& position) override { caret = position; }
    ScriptRange GetSelectionRange() const override { return selection; }
    void SetSelectionRange(const ScriptRange& range) override { selection = range; }
    bool IsLockedForEditing() const override { return locked; }
    bool IsCaretVisible() const override { return caret_shown; }
    void ShowCaret(bool show) override
    {
        caret_shown = show;
        ++caret_switches;
    }
    void UpdateCaret(bool) override { ++caret_updates; }
    CollaborationServices* GetCollaboration() const override { return session; }

    ScriptRange selection;
    bool locked = false;
    bool caret_shown = true;
    int caret_switches = 0;
    int caret_updates = 0;
    CollaborationServices* session = nullptr;
};

// A script on the command viewer's grid, caret at the start.
struct CommandScript {
    CommandViewer viewer;
    std::unique_ptr<Screenplay> script;

    explicit CommandScript(const std::vector<FixtureParagraph>& paragraphs)
    {
        script = BuildPaged(paragraphs, viewer);
        viewer.caret = ScriptPosition(script->root, 0);
    }
    Screenplay& operator*() { return *script; }
    Screenplay* operator->() { return script.get(); }
    Paragraph* Para(size_t index) { return ChainOf(script->root).at(index); }
    ScriptPosition At(size_t index, int32_t offset) { return ScriptPosition(Para(index), offset); }
    void Select(const ScriptPosition& from, const ScriptPosition& to)
    {
        viewer.selection = ScriptRange(from, to);
        viewer.caret = to;
    }
};

// The whole document body as text, after pagination has finished.
inline wxString DocumentXml(Screenplay& script)
{
    if (script.paginator != nullptr)
        script.paginator->Finish();
    wxXmlNode root(wxXML_ELEMENT_NODE, "document");
    script.Save(&root);
    return XmlText(&root);
}

// Runs the action (which submits one command and returns whether it was
// stored), then checks Undo and Redo against the document before and after.
// Returns the document after Do.
inline wxString ExpectExactUndoRedo(Screenplay& script, const std::function<bool()>& action)
{
    const wxString before = DocumentXml(script);
    const int changes = script.command_processor->GetChangeCount();
    EXPECT_TRUE(action());
    script.EndTyping(false, false);
    const wxString after = DocumentXml(script);
    EXPECT_NE(after, before) << "the command changed nothing";
    EXPECT_EQ(script.command_processor->GetChangeCount(), changes + 1);
    EXPECT_TRUE(script.command_processor->Undo());
    EXPECT_EQ(DocumentXml(script), before) << "Undo did not restore the document";
    EXPECT_TRUE(script.command_processor->Redo());
    EXPECT_EQ(DocumentXml(script), after) << "Redo did not repeat the command";
    return after;
}

// The texts of the current chain's paragraphs.
inline std::vector<std::string> Texts(Screenplay& script)
{
    std::vector<std::string> texts;
    for (Paragraph* p : ChainOf(script.root))
        texts.push_back(p->GetText().utf8_string());
    return texts;
}

// A collaboration session that is connected and answers as told.
class FakeSession : public CollaborationServices {
public:
    bool IsConnected() const override { return connected; }
    bool IsBusy() const override { return busy; }
    bool CheckRange(const std::vector<Paragraph*>& touched_paragraphs, int64_t, bool undoing) override
    {
        ++checks;
        touched = touched_paragraphs;
        last_check_undoing = undoing;
        return allow;
    }
    bool RefuseUndo(int64_t) override { return refuse_undo; }

    bool connected = true;
    bool busy = false;
    bool allow = true;
    bool refuse_undo = false;
    bool last_check_undoing = false;
    int checks = 0;
    std::vector<Paragraph*> touched;
};

// Sets the writer's name ("Name") for a test's length, then empties it.
struct ScopedWriterName {
    explicit ScopedWriterName(const wxString& name) { GetPrefs().SetString("Name", name); }
    ~ScopedWriterName() { GetPrefs().SetString("Name", ""); }
    ScopedWriterName(const ScopedWriterName&) = delete;
    ScopedWriterName& operator=(const ScopedWriterName&) = delete;
};

// A script on a view of a test's own making (a CommandViewer that answers
// more), caret at the start.
template <class View>
struct ScriptOnView {
    View viewer;
    std::unique_ptr<Screenplay> script;

    explicit ScriptOnView(const std::vector<FixtureParagraph>& paragraphs)
    {
        script = BuildPaged(paragraphs, viewer);
        viewer.caret = ScriptPosition(script->root, 0);
    }
    Screenplay* operator->() { return script.get(); }
    Paragraph* Para(size_t index) { return ChainOf(script->root).at(index); }
};
