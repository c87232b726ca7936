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
        UpdateCaret(false);
        break;
    case ScriptChange::Kind::CaretRevealed:
        ScrollToCaret(0);
        break;
    case ScriptChange::Kind::CaretHidden:
        ShowCaret(false);
        break;
    case ScriptChange::Kind::CaretShown:
        ShowCaret(true);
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
    case ScriptChange::Kind::Structure:
    case ScriptChange::Kind::Lists:
        // The index cards and the session's lists follow these once the
        // view has them.
        break;
    case ScriptChange::Kind::CardsHidden:
    case ScriptChange::Kind::CardsFocused:
    case ScriptChange::Kind::CardChosen:
        // This view shows no index cards.
        break;
    case ScriptChange::Kind::Styles:
    case ScriptChange::Kind::PagesLaidOut:
    case ScriptChange::Kind::Outline:
    case ScriptChange::Kind::HoldDrawing:
    case ScriptChange::Kind::ResumeDrawing:
    case ScriptChange::Kind::ScenesMoved:
    case ScriptChange::Kind::Replacing:
        // The windows around the view follow these.
        break;
    case ScriptChange::Kind::TypingEnded:
        // The autocomplete list closes through its own keys and focus.
        break;
    case ScriptChange::Kind::Saved:
    case ScriptChange::Kind::Reloading:
        // The editor's history follows these.
        break;
    }
}

void ScriptViewer::ShowModifiedInTab()
{
    // A bullet before the name marks a modified document.
    const wxString name = m_document != nullptr ? m_document->GetDisplayName() : wxString();
    SetDocumentTabText(m_screenplay->IsModified() ? wxS("\u2022") + name : name);
}
