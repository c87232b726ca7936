// The element commands: set the element of the paragraph being typed (or
// reformat the selected paragraphs), apply an element to the selection,
// choose an element from the list, and the element style dialogs.
#include "app/commandids.h"
#include "app/mainframe.h"
#include "commands/scripteditor.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "view/scriptinputcontroller.h"
#include "view/scriptviewer.h"

void MainFrame::OnElement(wxCommandEvent& event)
{
    ScriptViewer* view = GetScriptViewer();
    if (view == nullptr || view->IsLockedForEditing())
        return;
    Screenplay& screenplay = view->GetScreenplay();
    const size_t index = static_cast<size_t>(event.GetId() - ID_ELEMENT_FIRST);
    if (index >= screenplay.styles.size())
        return;
    const ScriptRange selection = view->GetSelectionRange();
    if (selection.IsValid() && !selection.IsEmpty()) {
        // A selection takes the element whole, paragraph by paragraph.
        wxCommandEvent reformat(wxEVT_MENU, event.GetId() + (ID_REFORMAT_FIRST - ID_ELEMENT_FIRST));
        OnReformat(reformat);
        return;
    }
    view->GetEditor().DoTypingElementByName(screenplay.styles[index]->name, false, GetNavigator().GetCurrentParagraph());
    view->SetFocus();
}

void MainFrame::OnReformat(wxCommandEvent& event)
{
    ScriptViewer* view = GetScriptViewer();
    if (view == nullptr || view->IsLockedForEditing())
        return;
    Screenplay& screenplay = view->GetScreenplay();
    const size_t index = static_cast<size_t>(event.GetId() - ID_REFORMAT_FIRST);
    if (index >= screenplay.styles.size())
        return;
    view->GetEditor().DoScriptStyleByName(screenplay.styles[index]->name);
    view->SetFocus();
}

void MainFrame::OnApplyElement(wxCommandEvent& event)
{
    ScriptViewer* view = GetScriptViewer();
    if (view == nullptr || view->IsLockedForEditing())
        return;
    view->Input().ApplyElement(event.GetId() == ID_INSERT_ELEMENT, -1, -1);
}

void MainFrame::OnElementStyle(wxCommandEvent& event)
{
    ScriptViewer* view = GetScriptViewer();
    if (view == nullptr)
        return;
    switch (event.GetId()) {
    case ID_QUICK_REFORMAT:
        view->Reformat();
        break;
    case ID_MODIFY_ELEMENT:
        view->ModifyStyle();
        break;
    case ID_CREATE_ELEMENT:
        view->CreateStyle();
        break;
    case ID_DELETE_ELEMENT:
        view->DeleteElement();
        break;
    default:
        break;
    }
}
