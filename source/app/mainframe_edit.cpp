// The Edit menu and the search commands of the main window: undo and the
// clipboard, Fountain, Select All, the last search with Find Next and Find
// Previous, the find-next commands of marks, Find and Replace, Go To and
// Preferences.
#include "app/commandids.h"
#include "app/mainframe.h"
#include "navigation/indexcards.h"
#include "chrome/viewcolours.h"
#include "commands/scripteditor.h"
#include "model/screenplay.h"
#include "navigation/findreplacedialog.h"
#include "navigation/gotodialog.h"
#include "prefs/prefpanel.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/textentry.h>

namespace {

// The operation of each find-next command of a mark; the first identifier
// of each pair searches forward.
struct MarkFinder {
    int forward_id;
    int backward_id;
    void (ScriptViewer::*find)(bool forward);
};

const MarkFinder kMarkFinders[] = {
    {ID_HIGHLIGHT_NEXT, ID_HIGHLIGHT_PREVIOUS, &ScriptViewer::FindNextHighlighting},
    {ID_ADJUSTED_NEXT, ID_ADJUSTED_PREVIOUS, &ScriptViewer::FindNextAdjustedLine},
    {ID_NOTE_NEXT, ID_NOTE_PREVIOUS, &ScriptViewer::FindNextNote},
    {ID_BOOKMARK_NEXT, ID_BOOKMARK_PREVIOUS, &ScriptViewer::FindNextBookmark},
    {ID_REVISION_NEXT, ID_REVISION_PREVIOUS, &ScriptViewer::FindNextRevision},
    {ID_ERROR_NEXT, ID_ERROR_PREVIOUS, &ScriptViewer::FindNextError},
};

// The text field of the frame's own panes that has the keyboard focus (the
// find bar's search box), or null. The menu's keys reach the frame before
// such a field sees them, so the clipboard commands act on the field.
wxTextEntry* FocusedTextField(wxWindow* frame)
{
    wxWindow* focus = wxWindow::FindFocus();
    if (focus == nullptr || wxGetTopLevelParent(focus) != frame)
        return nullptr;
    return dynamic_cast<wxTextEntry*>(focus);
}

// The clipboard and Select All commands on a text field; false for another
// command.
bool EditTextField(wxTextEntry& field, int id)
{
    switch (id) {
    case wxID_CUT:
        field.Cut();
        return true;
    case wxID_COPY:
        field.Copy();
        return true;
    case wxID_PASTE:
    case ID_PASTE_UNFORMATTED:
        field.Paste();
        return true;
    case wxID_DELETE: {
        long from = 0;
        long to = 0;
        field.GetSelection(&from, &to);
        field.Remove(from, to);
        return true;
    }
    case wxID_SELECTALL:
        field.SelectAll();
        return true;
    default:
        return false;
    }
}

}  // namespace

// ---- The last search

void MainFrame::Find(const FindSpec& spec)
{
    SetLastFind(spec);
    if (ScriptViewer* view = GetScriptViewer())
        view->FindNext(spec);
}

void MainFrame::Replace(const FindSpec& spec, const wxString& replacement, bool all)
{
    SetLastFind(spec);
    if (ScriptViewer* view = GetScriptViewer())
        view->Replace(spec, replacement, all);
}

// ---- Edit commands

void MainFrame::OnUndo(wxCommandEvent& /*event*/)
{
    if (ScriptEditor* editor = GetEditor())
        editor->Undo();
}

void MainFrame::OnRedo(wxCommandEvent& /*event*/)
{
    if (ScriptEditor* editor = GetEditor())
        editor->Redo();
}

void MainFrame::OnClipboard(wxCommandEvent& event)
{
    wxTextEntry* field = FocusedTextField(this);
    if (field != nullptr && EditTextField(*field, event.GetId()))
        return;
    ScriptEditor* editor = GetEditor();
    if (editor == nullptr)
        return;
    ScriptViewer* view = GetScriptViewer();
    if (view != nullptr && view->IndexCardsShown()) {
        IndexCards& cards = IndexCards::Of(*view, *this);
        if (event.GetId() == wxID_CUT)
            cards.Cut();
        else if (event.GetId() == wxID_COPY)
            cards.Copy();
        else if (event.GetId() == wxID_PASTE)
            cards.Paste();
        return;
    }
    switch (event.GetId()) {
    case wxID_CUT:
        editor->DoCut();
        break;
    case wxID_COPY:
        editor->DoCopy();
        break;
    case wxID_PASTE:
        editor->DoPaste();
        break;
    case wxID_DELETE:
        editor->DoDeleteSelection();
        break;
    case ID_PASTE_UNFORMATTED:
        editor->DoPasteUnformatted();
        break;
    default:
        break;
    }
}

void MainFrame::OnFountain(wxCommandEvent& event)
{
    ScriptViewer* view = GetScriptViewer();
    if (view == nullptr)
        return;
    if (event.GetId() == ID_EDIT_AS_FOUNTAIN) {
        view->EditFountain();
        return;
    }
    if (!GetPrefs().GetBool("Tools/Fountain enabled"))
        return;
    if (event.GetId() == ID_COPY_AS_FOUNTAIN)
        view->GetEditor().DoCopyFountain();
    else
        view->GetEditor().DoPasteFountain();
}

void MainFrame::OnSelectAll(wxCommandEvent& event)
{
    wxTextEntry* field = FocusedTextField(this);
    if (field != nullptr && EditTextField(*field, event.GetId()))
        return;
    if (ScriptViewer* view = GetScriptViewer())
        view->SelectAll();
}

void MainFrame::OnClearHistory(wxCommandEvent& /*event*/)
{
    if (ScriptEditor* editor = GetEditor())
        editor->ClearUndoHistory();
}

// ---- Search commands

void MainFrame::OnFindMark(wxCommandEvent& event)
{
    ScriptViewer* view = GetScriptViewer();
    if (view == nullptr)
        return;
    const int id = event.GetId();
    if (id == ID_ERROR_NEXT || id == ID_ERROR_PREVIOUS)
        CloseTransientWindow();
    for (const MarkFinder& finder : kMarkFinders) {
        if (id == finder.forward_id || id == finder.backward_id) {
            (view->*finder.find)(id == finder.forward_id);
            return;
        }
    }
}

void MainFrame::OnFindNextPrevious(wxCommandEvent& event)
{
    if (m_last_find.text.empty())
        return;
    FindSpec search = m_last_find;
    search.forward = event.GetId() == ID_FIND_NEXT;
    SetLastFind(search);
    if (ScriptViewer* view = GetScriptViewer())
        view->FindNext(search);
}

void MainFrame::OnFindReplace(wxCommandEvent& /*event*/)
{
    CloseTransientWindow();
    if (m_find_replace == nullptr)
        m_find_replace = new FindReplaceDialog(this, wxID_ANY, wxDefaultPosition, wxDefaultSize);
    m_find_replace->SetFindTextFromSelection();
    m_find_replace->Show();
    m_find_replace->Raise();
}

void MainFrame::OnGoTo(wxCommandEvent& /*event*/)
{
    if (GetScriptViewer() == nullptr)
        return;
    if (m_go_to == nullptr)
        m_go_to = new GoToDialog(this);
    m_go_to->ShowModal();
}

void MainFrame::OnPreferences(wxCommandEvent& /*event*/)
{
    CloseTransientWindow();
    bool taken = false;
    {
        PrefPanel dialog(this, PrefPanel::kGeneralPage);
        ConnectViewColoursButton(dialog);
        taken = dialog.ShowModal() == wxID_OK;
    }
    // Autosave may have been switched on or off, or its interval changed.
    if (taken)
        RestartAutosaveTimers(true);
    if (ScriptViewer* view = GetScriptViewer())
        view->Repaint();
}
