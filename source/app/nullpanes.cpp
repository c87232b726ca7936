#include "app/nullpanes.h"

#include "foundation/applog.h"

void NotBuiltNotice::Note()
{
    if (m_noted)
        return;
    m_noted = true;
    AppLog(wxString::Format("The %s is not built yet: its requests are ignored", m_what));
}

bool NullNavigator::IsPageVisible(uint32_t /*page*/)
{
    m_notice.Note();
    return false;
}

void NullNavigator::ShowCaretPosition(const ScriptPosition& /*position*/)
{
    m_notice.Note();
}

void NullNavigator::SetCurrentRow(int /*row*/)
{
    m_notice.Note();
}

const Paragraph* NullNavigator::GetCurrentParagraph()
{
    m_notice.Note();
    return nullptr;
}

void NullNavigator::RefreshParagraph(const ScriptPosition& /*position*/)
{
    m_notice.Note();
}

void NullNavigator::SetDragging(bool /*dragging*/)
{
    m_notice.Note();
}

bool NullNavigator::IsDragging() const
{
    m_notice.Note();
    return false;
}

bool NullNavigator::GetSelectedRange(ScriptRange& /*range*/) const
{
    m_notice.Note();
    return false;
}

void NullNavigator::SetSelectAfterRepopulate(const ScriptRange& /*range*/)
{
    m_notice.Note();
}

void NullNavigator::Freeze(bool /*freeze*/)
{
    m_notice.Note();
}

void NullNavigator::SetProgress(int /*percent*/, const wxString& /*text*/)
{
    m_notice.Note();
}

void NullNavigator::ShowProgress(bool /*show*/)
{
    m_notice.Note();
}
