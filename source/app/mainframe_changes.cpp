// The main window follows what the current document announces: the
// navigator pane, the list pages, the element items and the crash-recovery
// index are brought up to date here, in one place. The script view follows
// the same announcements itself.
#include "app/mainframe.h"

#include "app/commandids.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "model/paginator.h"
#include "navigation/navigator.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "view/scriptviewer.h"

void MainFrame::FollowCurrentScreenplay()
{
    // Subscribed anew each time: a document opened where a closed one was
    // may have the same address.
    m_script_changes.Reset();
    Screenplay* screenplay = GetScreenplay();
    m_followed_screenplay = screenplay;
    m_panes.FollowListPanels();
    m_panes.FollowFormatPanel(screenplay);
    if (screenplay == nullptr)
        return;
    m_script_changes = screenplay->changes.Subscribe(
        [this, screenplay](const ScriptChange& change) { OnScriptChange(*screenplay, change); });
}

void MainFrame::OnScriptChange(Screenplay& screenplay, const ScriptChange& change)
{
    if (!m_ready)
        return;
    if (change.kind != ScriptChange::Kind::Drawing)
        m_refreshed.stale = true;
    switch (change.kind) {
    case ScriptChange::Kind::Structure:
        m_panes.RepopulateNavigator();
        if (screenplay.paginator && !screenplay.paginator->IsRunning())
            screenplay.paginator->MarkNavigatorFilled();
        break;
    case ScriptChange::Kind::Lists:
        m_panes.RefreshCharacterList();
        m_panes.RefreshLocationList();
        m_panes.RefreshOtherLists();
        break;
    case ScriptChange::Kind::PagesLaidOut:
        m_panes.RefreshNavigatorPageInfo();
        break;
    case ScriptChange::Kind::Modified:
        // A document saved or reverted leaves the recovery index at once;
        // a newly modified one joins it with its first recovery copy.
        if (!screenplay.IsModified())
            WriteUnsavedIndex();
        SetLastEditTime(screenplay.last_change_time);
        break;
    case ScriptChange::Kind::Outline:
        GetNavigator().RefreshParagraph(change.position);
        break;
    case ScriptChange::Kind::Typed:
        if (Navigator* navigator = m_panes.GetNavigatorPane())
            navigator->RefreshTypedText(change.position);
        break;
    case ScriptChange::Kind::Reloading:
        if (Navigator* navigator = m_panes.GetNavigatorPane())
            navigator->ForgetRows();
        break;
    case ScriptChange::Kind::HoldDrawing:
    case ScriptChange::Kind::ResumeDrawing: {
        const bool hold = change.kind == ScriptChange::Kind::HoldDrawing;
        GetNavigator().Freeze(hold);
        FreezeMainWindow(hold);
        break;
    }
    case ScriptChange::Kind::ScenesMoved:
        GetNavigator().SetSelectAfterRepopulate(ScriptRange(change.position, change.end));
        GetNavigator().FocusList();
        break;
    case ScriptChange::Kind::Replacing:
        m_panes.ShowReplacingProgress(change.percent);
        break;
    case ScriptChange::Kind::DictionaryLoading:
        SetNavigatorStatusText(_("Loading dictionary..."));
        break;
    case ScriptChange::Kind::DictionaryLoaded:
        ClearNavigatorStatusText();
        break;
    case ScriptChange::Kind::TypingEnded:
        DismissAutoComplete();
        break;
    // The element items read the styles' names as the menus refresh.
    case ScriptChange::Kind::Styles:
    case ScriptChange::Kind::Ruler:
    case ScriptChange::Kind::Text:
    case ScriptChange::Kind::Drawing:
    case ScriptChange::Kind::PageCount:
    case ScriptChange::Kind::Indents:
    case ScriptChange::Kind::Tags:
    case ScriptChange::Kind::CaretPlaced:
    case ScriptChange::Kind::CaretRevealed:
    case ScriptChange::Kind::CaretHidden:
    case ScriptChange::Kind::CaretShown:
    case ScriptChange::Kind::ScrollLimits:
    case ScriptChange::Kind::PaintingHeld:
    case ScriptChange::Kind::PaintingResumed:
    case ScriptChange::Kind::Remeasure:
    case ScriptChange::Kind::AlternatesRemoved:
    case ScriptChange::Kind::DragStarting:
    case ScriptChange::Kind::DropFinished:
    case ScriptChange::Kind::AutoCompleteOffered:
    case ScriptChange::Kind::CardsHidden:
    case ScriptChange::Kind::CardsFocused:
    case ScriptChange::Kind::Saved:
    case ScriptChange::Kind::CardChosen:
        // The script view follows these.
        break;
    }
}

void MainFrame::RestartAutosaveTimers(bool start)
{
    DocumentNotebook* notebook = m_panes.GetNotebook();
    if (notebook == nullptr || notebook->GetCurrentDocument() == nullptr)
        return;
    for (size_t n = 0; n < notebook->GetPageCount(); ++n) {
        if (ScriptViewer* view = ScriptViewerOfPage(notebook->GetPage(n)))
            view->StartAutosaveTimer(start, 0);
    }
}

void MainFrame::SendFontCommand()
{
    wxCommandEvent font(wxEVT_MENU, ID_FORMAT_FONT);
    font.SetEventObject(this);
    ProcessWindowEvent(font);
}
