#include "app/nullpanes.h"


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
