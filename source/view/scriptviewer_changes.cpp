// The script view follows what its screenplay announces: each change is
// laid out, redrawn or passed on here, in one place.
#include "model/screenplay.h"
#include "view/scriptviewer.h"
#include "view/viewdocument.h"

void ScriptViewer::OnScriptChange(const ScriptChange& change)
{
    switch (change.kind) {
    case ScriptChange::Kind::Text:
        Invalidate(Invalidation::ParagraphOf(change.paragraph));
        break;
    case ScriptChange::Kind::Typed:
        Invalidate(Invalidation::Lines(change.position));
        break;
    case ScriptChange::Kind::Drawing:
        Invalidate(Invalidation::Drawing());
        break;
    case ScriptChange::Kind::PageCount:
        UpdateScrollbars();
        break;
    case ScriptChange::Kind::Indents:
        UpdateRulerPanelVisibility();
        UpdateRuler(change.recompute);
        break;
    case ScriptChange::Kind::Ruler:
        UpdateRuler(change.recompute);
        break;
    case ScriptChange::Kind::Tags:
        RefreshTaggedItems();
        break;
    case ScriptChange::Kind::Modified:
        ShowModifiedInTab();
        break;
    case ScriptChange::Kind::CaretPlaced:
    case ScriptChange::Kind::CaretRevealed:
    case ScriptChange::Kind::CaretHidden:
    case ScriptChange::Kind::CaretShown:
        FollowCaret(change);
        break;
    case ScriptChange::Kind::ScrollLimits:
        ConstrainScrollPosition();
        break;
    case ScriptChange::Kind::PaintingHeld:
        SetPainting(false);
        break;
    case ScriptChange::Kind::PaintingResumed:
        SetPainting(true);
        break;
    case ScriptChange::Kind::Remeasure:
        SetZoom(m_zoom);
        break;
    case ScriptChange::Kind::AlternatesRemoved:
        ForgetMarkerUnderMouse();
        break;
    case ScriptChange::Kind::DragStarting:
        UnsetToolTip();
        break;
    case ScriptChange::Kind::DropFinished:
        ClearDropCaret();
        break;
    case ScriptChange::Kind::AutoCompleteOffered:
        CheckAutoComplete(change.position, true);
        break;
    case ScriptChange::Kind::Structure:  // the index cards and the session's
    case ScriptChange::Kind::Lists:      // lists, once the view has them
    case ScriptChange::Kind::CardsHidden:  // this view shows no index cards
    case ScriptChange::Kind::CardsFocused:
    case ScriptChange::Kind::CardChosen:
    case ScriptChange::Kind::Styles:  // the windows around the view
    case ScriptChange::Kind::PagesLaidOut:
    case ScriptChange::Kind::Outline:
    case ScriptChange::Kind::HoldDrawing:
    case ScriptChange::Kind::ResumeDrawing:
    case ScriptChange::Kind::ScenesMoved:
    case ScriptChange::Kind::Replacing:
    case ScriptChange::Kind::DictionaryLoading:
    case ScriptChange::Kind::DictionaryLoaded:
    case ScriptChange::Kind::TypingEnded:  // the autocomplete list, by its own keys
    case ScriptChange::Kind::Saved:        // the editor's history
    case ScriptChange::Kind::Reloading:
        // Others follow these.
        break;
    }
}

void ScriptViewer::FollowCaret(const ScriptChange& change)
{
    if (change.kind == ScriptChange::Kind::CaretPlaced)
        UpdateCaret(false);
    else if (change.kind == ScriptChange::Kind::CaretRevealed)
        ScrollToCaret(0);
    else
        ShowCaret(change.kind == ScriptChange::Kind::CaretShown);
}

void ScriptViewer::ShowModifiedInTab()
{
    // A bullet before the name marks a modified document.
    const wxString name = m_document != nullptr ? m_document->GetDisplayName() : wxString();
    SetDocumentTabText(m_screenplay->IsModified() ? wxS("\u2022") + name : name);
}
