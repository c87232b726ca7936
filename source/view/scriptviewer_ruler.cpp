// The view's side of the ruler panel: the line-length commands and the
// ruler's updates that the model and the commands ask for.
#include "foundation/units.h"
#include "commands/scripteditor.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/rulerpanel.h"
#include "view/rulerstrip.h"
#include "view/scriptviewer.h"
#include "view/viewpositions.h"

#include <wx/math.h>

namespace {

// The right indent one tenth of an inch shorter (step -1) or longer
// (step 1), taken to the nearest twentieth of an inch.
int32_t SteppedRightIndent(int32_t right_indent, int step)
{
    const float inches = static_cast<float>(FromTenthsOfMillimetre(right_indent, kUnitInches));
    const float moved = static_cast<float>(inches - step * 0.1);
    const float rounded = static_cast<float>(wxRound(moved * 20) / 20.0);
    return ToTenthsOfMillimetre(rounded, kUnitInches);
}

}  // namespace

void ScriptViewer::AdjustLineLength(int step)
{
    if (m_ruler == nullptr || IndexCardsShown())
        return;
    if (step == 0 && m_ruler->IsExpanded()) {
        m_ruler->UpdateVisibility();
        return;
    }
    const ScriptPosition at = InScreenplay(m_edit->caret) ? m_edit->caret : m_edit->selection.start;
    if (!InScreenplay(at))
        return;
    m_ruler->ShowPanel(true);
    if (step != -1 && step != 1)
        return;
    ScriptStyle effective;
    at.paragraph->style->Merge(effective, *at.paragraph->style->GetBaseStyle());
    m_editor->DoAdjustIndentation(effective.leftindent, SteppedRightIndent(effective.rightindent, step));
}

void ScriptViewer::UpdateRulerVisibility()
{
    if (m_ruler != nullptr)
        m_ruler->UpdateVisibility();
}

void ScriptViewer::UpdateRuler(bool recompute)
{
    if (m_ruler != nullptr)
        m_ruler->UpdateRuler(recompute);
}

bool ScriptViewer::IsRulerShown() const
{
    return m_ruler != nullptr && m_ruler->IsShown();
}

bool ScriptViewer::RulerHasSelectionIndents() const
{
    return m_ruler != nullptr && m_ruler->GetSelectionIndents();
}

int ScriptViewer::GetRulerCover() const
{
    if (m_ruler == nullptr || !m_ruler->IsShown() || m_ruler->GetHeight() < 1)
        return 0;
    return m_ruler->GetHeight();
}
