#include "collab/transactionapply.h"

#include "model/screenplay.h"

TransactionApplier::TransactionApplier(Screenplay& screenplay, ApplyTarget& target)
    : m_screenplay(screenplay), m_target(target)
{
}

bool TransactionApplier::Apply(const std::vector<wxString>&, const wxString&)
{
    return true;
}

wxString TransactionApplier::NoticeText(const wxString&, const wxString&)
{
    return wxString();
}
