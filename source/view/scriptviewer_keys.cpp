// The window side of the keyboard in a script view: the toolkit's key and
// focus events handed to the input controller.
#include "view/scriptinputcontroller.h"
#include "view/scriptviewer.h"

void ScriptViewer::OnKeyDown(wxKeyEvent& event) { m_input->OnKeyDown(event); }
void ScriptViewer::OnChar(wxKeyEvent& event) { m_input->OnChar(event); }
void ScriptViewer::OnKeyUp(wxKeyEvent& event) { m_input->OnKeyUp(event); }
void ScriptViewer::OnSetFocus(wxFocusEvent& event) { m_input->OnSetFocus(event); }
void ScriptViewer::OnKillFocus(wxFocusEvent& event) { m_input->OnKillFocus(event); }
void ScriptViewer::SkipTrailingSpaces() { m_input->SkipTrailingSpaces(); }
bool ScriptViewer::SuggestAlternateSpeaker(Paragraph* paragraph) { return m_input->SuggestAlternateSpeaker(paragraph); }
void ScriptViewer::ApplyElement(bool insert, int x, int y) { m_input->ApplyElement(insert, x, y); }
wxUniChar ScriptViewer::GetPendingAccent() const { return m_input->GetPendingAccent(); }
