// What the command tests share: a view that lays pages out as the script
// view does and records what commands ask of it, a script built from
// (element, text) pairs, and the check every command must pass: the
// document after Do then Undo is the document before, and after Redo the
// document after Do, each compared after pagination has finished.
#pragma once

#include "commands/scriptcommand.h"
#include "commands/editor_of.h"
#include "commands/scripteditor.h"
#include "harness/scoped_pref.h"
#include "commands/scriptcommandprocessor.h"
#include "model/collaborationservices.h"
#include "model/pages_fixture.h"
#include "model/scriptchange.h"
#include "model/xml_fixtures.h"
#include "prefs/prefs.h"

#include <gtest/gtest.h>
#include <wx/regex.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using CommandViewer = FakeLayoutViewer;

// What a screenplay announced on its `changes`, in order.
class ChangeLog {
public:
    explicit ChangeLog(Screenplay& screenplay)
        : m_subscription(screenplay.changes.Subscribe([this](const ScriptChange& change) { seen.push_back(change); }))
    {
    }

    int Count(ScriptChange::Kind kind) const
    {
        return static_cast<int>(
            std::count_if(seen.begin(), seen.end(), [kind](const ScriptChange& change) { return change.kind == kind; }));
    }
    // The announcements of one kind, in order.
    std::vector<ScriptChange> Of(ScriptChange::Kind kind) const
    {
        std::vector<ScriptChange> found;
        std::copy_if(seen.begin(), seen.end(), std::back_inserter(found),
                     [kind](const ScriptChange& change) { return change.kind == kind; });
        return found;
    }
    void Clear() { seen.clear(); }

    std::vector<ScriptChange> seen;

private:
    Subscription m_subscription;
};

// A script on the command viewer's grid (or on a view derived from it),
// caret at the start; `changes` records what the script announces.
template <class View>
struct ScriptOnViewer {
    View viewer;
    std::unique_ptr<Screenplay> script;
    ScriptEditor script_editor;
    ChangeLog changes;

    explicit ScriptOnViewer(const std::vector<FixtureParagraph>& paragraphs)
        : script(BuildPaged(paragraphs, viewer)), script_editor(*script), changes(*script)
    {
        script->document_facts = &viewer;
        script->edit.caret = ScriptPosition(script->root, 0);
    }
    Screenplay& operator*() { return *script; }
    Screenplay* operator->() { return script.get(); }
    Paragraph* Para(size_t index) { return ChainOf(script->root).at(index); }
    ScriptPosition At(size_t index, int32_t offset) { return ScriptPosition(Para(index), offset); }
    void Select(const ScriptPosition& from, const ScriptPosition& to)
    {
        script->edit.selection = ScriptRange(from, to);
        script->edit.caret = to;
    }
};
using CommandScript = ScriptOnViewer<CommandViewer>;

// The whole document body as text, after pagination has finished.
inline wxString DocumentXml(Screenplay& script)
{
    if (script.paginator != nullptr)
        script.paginator->Finish();
    wxXmlNode root(wxXML_ELEMENT_NODE, "document");
    script.Save(&root);
    return XmlText(&root);
}

// The document XML without the caret's place, which is saved with the
// document but is no part of the script.
inline wxString WithoutCaret(const wxString& xml)
{
    wxString text = xml;
    wxRegEx(" last_position=\"[^\"]*\"").ReplaceAll(&text, wxString());
    return text;
}

// Runs the action (which submits one command and returns whether it was
// stored), then checks Undo and Redo against the document before and after.
// Returns the document after Do.
inline wxString ExpectExactUndoRedo(Screenplay& script, const std::function<bool()>& action)
{
    ScriptEditor& editor = EditorOf(script);
    const wxString before = DocumentXml(script);
    const int changes = editor.Processor().GetChangeCount();
    EXPECT_TRUE(action());
    editor.EndTyping(false, false);
    const wxString after = DocumentXml(script);
    EXPECT_NE(after, before) << "the command changed nothing";
    EXPECT_EQ(editor.Processor().GetChangeCount(), changes + 1);
    EXPECT_TRUE(editor.Processor().Undo());
    EXPECT_EQ(DocumentXml(script), before) << "Undo did not restore the document";
    EXPECT_TRUE(editor.Processor().Redo());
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

// The paragraph's text with its formats marked.
inline std::string Marked(Paragraph* p)
{
    return p->ToMarkedText().utf8_string();
}

// A collaboration session that is connected and answers as told.
class FakeSession : public NoSession {
public:
    bool IsConnected() const override { return connected; }
    bool IsBusy() const override { return busy; }
    bool CheckRange(const ParagraphList& touched_paragraphs, int64_t, bool undoing) override
    {
        ++checks;
        touched.assign(touched_paragraphs.begin(), touched_paragraphs.end());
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

// The command viewer under the name the element style, case and annotation
// tests know it by; what they count comes from the script's announcements.
using RecordingViewer = CommandViewer;
using RecordingScript = ScriptOnViewer<RecordingViewer>;

// A connected session that records what it was sent, skipping what comes
// while sending is held back.
class RecordingSession : public FakeSession {
public:
    void SetSendingHeld(bool held) override
    {
        sending_held = held;
        ++sending_switches;
    }
    void SendModify(const ScriptRange& range) override
    {
        if (!sending_held)
            modified.push_back(range);
    }
    void SendPara(const Paragraph* paragraph) override
    {
        if (!sending_held)
            paras.push_back(paragraph);
    }

    bool sending_held = false;
    int sending_switches = 0;
    std::vector<ScriptRange> modified;
    std::vector<const Paragraph*> paras;
};

// Runs a builder call and tells whether it stored exactly one command.
inline bool StoresOne(Screenplay& script, const std::function<void()>& call)
{
    const ScriptCommandProcessor& history = EditorOf(script).Processor();
    const int changes = history.GetChangeCount();
    call();
    return history.GetChangeCount() == changes + 1;
}

// About five pages with locked page numbers, the first paragraph long
// enough to run from page 1 onto page 2; the history is empty.
struct LockedPagesScript : CommandScript {
    LockedPagesScript() : CommandScript(Paragraphs())
    {
        script_editor.DoLockPages(false);
        script_editor.Processor().ClearCommands();
        script->paginator->Finish();
    }
    static std::vector<FixtureParagraph> Paragraphs()
    {
        std::string text;
        for (int i = 0; i < 300; ++i)
            text += "The rain falls. ";
        std::vector<FixtureParagraph> paragraphs = Repeat(Element::Action, "Rain on the roof.", 80);
        paragraphs.insert(paragraphs.begin(), {Element::Action, text});
        return paragraphs;
    }
    Paragraph* StartOfPage(uint32_t n) { return script->paginator->GetPage(n)->start.paragraph; }
};

// A script on a view of a test's own making, caret at the start.
template <class View>
struct ScriptOnView : ScriptOnViewer<View> {
    using ScriptOnViewer<View>::ScriptOnViewer;
};
