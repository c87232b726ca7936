#include "view/collaborationlock.h"

#include "model/collaborationservices.h"

CollaborationLock::CollaborationLock(CollaborationServices* session) : m_session(session)
{
    m_locked = m_session == nullptr || m_session->LockForEditing();
}

CollaborationLock::~CollaborationLock()
{
    if (m_session != nullptr && m_locked && m_session->IsConnected())
        m_session->UnlockForEditing();
}

bool CollaborationLock::MayProceed() const
{
    return m_locked || m_session == nullptr || !m_session->IsConnected();
}
