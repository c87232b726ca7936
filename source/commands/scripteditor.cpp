// The editor's life with its screenplay, its undo history and the Edit
// menu's state queries.
#include "commands/scripteditor.h"

#include "commands/clipboardcommands.h"
#include "commands/scriptcommandprocessor.h"
#include "foundation/applog.h"
#include "foundation/clipboardformats.h"
#include "foundation/clipboardwatch.h"
#include "foundation/messagebox.h"
#include "model/collaborationservices.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/intl.h>
#include <wx/menu.h>

#include <algorithm>

namespace {

bool IsSessionBusy(const Screenplay& s)
{
    return s.Session().IsBusy();
}

void ClearViewSelection(Screenplay& s)
{
    s.edit.SetSelection(ScriptRange());
}

// What the system clipboard offered when last asked, valid while its
// generation stands (the menus ask at every refresh).
struct ClipboardOffer {
    uint64_t generation = 0;
    bool asked = false;
    bool script = false;
    bool text = false;
};

// Asks the clipboard; not asked (and nothing offered) while another part of
// the program holds it open or it cannot be opened.
ClipboardOffer AskClipboard(wxClipboardBase& clipboard)
{
    ClipboardOffer offer;
    if (clipboard.IsOpened() || !clipboard.Open())
        return offer;
    offer.asked = true;
    offer.script = clipboard.IsSupported(wxDataFormat(ClipboardFormatName(kClippingFormat)));
    offer.text = clipboard.IsSupported(wxDataFormat(wxDF_UNICODETEXT)) ||
                 clipboard.IsSupported(wxDataFormat(wxDF_TEXT));
    clipboard.Close();
    return offer;
}

// Whether the clipboard offers script text (script_format) or plain text.
bool ClipboardOffers(bool script_format)
{
    static ClipboardOffer kept;
    wxClipboardBase& clipboard = GetScriptClipboard();
    // Only the system clipboard reports its changes.
    const uint64_t generation = &clipboard == wxTheClipboard ? ClipboardGeneration() : 0;
    ClipboardOffer offer;
    if (generation != 0 && generation == kept.generation) {
        offer = kept;
    } else {
        offer = AskClipboard(clipboard);
        if (offer.asked) {
            kept = offer;
            kept.generation = generation;
        }
    }
    return offer.text || (script_format && offer.script);
}

// Whether a command that changes the document stands between the save
// point and the current command: view-only commands after the save point
// (or at the start of the history) leave the document as saved.
bool ChangedSinceSave(const ScriptCommandProcessor& history)
{
    const auto saved = history.GetLastSavedCommandNode();
    for (auto node = history.GetCurrentCommandNode(); node; node = node->GetPrevious()) {
        if (node == saved)
            return false;
        if (!ScriptCommandProcessor::IsViewOnlyCommand(static_cast<wxCommand*>(node->GetData())))
            return history.IsDirty();
    }
    return history.GetCurrentCommandNode() ? false : history.IsDirty();
}

// Every editor alive, newest last. A program holds a handful of open
// scripts, so a plain list is the cheapest lookup.
std::vector<ScriptEditor*>& LiveEditors()
{
    static std::vector<ScriptEditor*> editors;
    return editors;
}

}  // namespace

ScriptEditor* ScriptEditor::Of(const Screenplay& script)
{
    const std::vector<ScriptEditor*>& editors = LiveEditors();
    for (auto it = editors.rbegin(); it != editors.rend(); ++it) {
        if (&(*it)->m_script == &script)
            return *it;
    }
    return nullptr;
}

ScriptEditor::ScriptEditor(Screenplay& script)
    : m_script(script), m_processor(std::make_unique<ScriptCommandProcessor>(&script))
{
    m_processor->Initialize();
    LiveEditors().push_back(this);
    m_following = m_script.changes.Subscribe([this](const ScriptChange& change) {
        if (change.kind == ScriptChange::Kind::Saved) {
            m_processor->MarkAsSaved();
            NoteHistoryChanged();
        } else if (change.kind == ScriptChange::Kind::Reloading) {
            m_processor->ClearCommands();
        }
    });
    NoteHistoryChanged();
}

ScriptEditor::~ScriptEditor()
{
    m_following.Reset();
    m_processor->SetEditMenu(nullptr);
    // The history deletes the open run's command with the others.
    ForgetTypingRun();
    m_processor.reset();
    std::vector<ScriptEditor*>& editors = LiveEditors();
    editors.erase(std::remove(editors.begin(), editors.end(), this), editors.end());
    m_script.history_modified = false;
    m_script.change_count = 0;
}

void ScriptEditor::AttachEditMenu(wxMenu* edit)
{
    if (edit == nullptr)
        return;
    m_processor->SetEditMenu(edit);
    m_processor->SetUndoAccelerator(GetMenuShortcutText(wxID_UNDO));
    m_processor->SetRedoAccelerator(GetMenuShortcutText(wxID_REDO));
    m_processor->SetMenuStrings();
}

void ScriptEditor::NoteHistoryChanged()
{
    m_script.history_modified = ChangedSinceSave(*m_processor);
    m_script.change_count = m_processor->GetChangeCount();
}

void ScriptEditor::Undo()
{
    if (IsSessionBusy(m_script))
        return;
    EndTyping(false, false);
    if (!CanUndo())
        return;
    ClearViewSelection(m_script);
    if (AppLogWants(kLogModel)) {
        AppLog(wxString());
        AppLog(wxS("Screenplay::Undo()"));
    }
    m_processor->Undo();
}

void ScriptEditor::Redo()
{
    if (IsSessionBusy(m_script) || !CanRedo())
        return;
    ClearViewSelection(m_script);
    if (AppLogWants(kLogModel)) {
        AppLog(wxString());
        AppLog(wxS("Screenplay::Redo()"));
    }
    m_processor->Redo();
}

bool ScriptEditor::CanUndo() const
{
    return m_processor != nullptr && m_processor->CanUndo();
}

bool ScriptEditor::CanRedo() const
{
    return m_processor != nullptr && m_processor->CanRedo();
}

bool ScriptEditor::CanPaste() const
{
    return ClipboardOffers(true);
}

bool ScriptEditor::CanPasteText() const
{
    return ClipboardOffers(false);
}

void ScriptEditor::ClearUndoHistory()
{
    const int answer = ShowMessageBox(_("Erase all commands from the editing history?"),
                                      _("Clear Undo History"), wxOK | wxCANCEL | wxICON_EXCLAMATION);
    if (answer == wxOK && m_processor != nullptr)
        m_processor->ClearCommands();
}

