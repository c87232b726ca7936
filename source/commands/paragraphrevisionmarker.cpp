#include "commands/paragraphrevisionmarker.h"

#include "commands/scriptcommand.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"

void ParagraphRevisionMarker::RecordAndMark(Paragraph* paragraph)
{
    m_mark = paragraph->GetMarkAt(0);
    m_mark.at = 0;
    m_marked = paragraph;
    Screenplay* screenplay = m_owner->GetScreenplay();
    screenplay->MarkRevisedAt(ScriptPosition(paragraph, 0), screenplay->revision, false);
}

void ParagraphRevisionMarker::Restore()
{
    // The mark goes back where it was recorded: the caret the command was
    // made with may stand in another paragraph (an index card is edited
    // wherever the script's caret is).
    if (m_mark.at >= 0 && m_marked != nullptr) {
        m_marked->RemoveMarkAt(0);
        m_marked->RestoreMark(m_mark);
    }
    if (ViewerServices* viewer = m_owner->GetScreenplay()->viewer) {
        viewer->SetCaretPosition(m_owner->GetPosition());
        viewer->ClearSelection();
    }
}
