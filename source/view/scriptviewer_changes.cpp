// The script view follows what its screenplay announces: each change is
// laid out, redrawn or passed on here, in one place.
#include "model/screenplay.h"
#include "view/scriptviewer.h"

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
    case ScriptChange::Kind::Structure:
        RebuildIndexCards();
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
    case ScriptChange::Kind::Lists:
        SendLists();
        break;
    case ScriptChange::Kind::Styles:
    case ScriptChange::Kind::PagesLaidOut:
    case ScriptChange::Kind::Modified:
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
    }
}
