#include "collab/transactions.h"

#include "model/screenplay.h"

TransactionSender::TransactionSender(Screenplay& screenplay, TransactionSink& sink)
    : m_screenplay(screenplay), m_sink(sink)
{
}

void TransactionSender::SendDelete(const ScriptRange&) {}
void TransactionSender::SendTypeDelete(const ScriptRange&) {}
void TransactionSender::SendInsert(const ScriptRange&, bool) {}
void TransactionSender::SendNewParagraph(const ScriptRange&) {}
void TransactionSender::SendModify(const ScriptRange&) {}
void TransactionSender::SendPara(const Paragraph*) {}
void TransactionSender::SendMarks(const ScriptRange&) {}
void TransactionSender::SendTyped(const ScriptRange&) {}
void TransactionSender::SendTyping(const ScriptPosition&) {}
void TransactionSender::SendSettings(const wxString&) {}
void TransactionSender::SendStyles() {}
void TransactionSender::SendLists(bool) {}
void TransactionSender::SendSpelling() {}
void TransactionSender::SetMuted(bool muted) { m_mute_depth += muted ? 1 : (m_mute_depth > 0 ? -1 : 0); }
wxString TransactionSender::FormatRange(const Screenplay&, const ScriptRange&) { return wxString(); }
wxString TransactionSender::FormatMarks(const Paragraph&) { return wxString(); }
