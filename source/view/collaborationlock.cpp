#include "view/collaborationlock.h"

#include "model/collaborationservices.h"

CollaborationLock::CollaborationLock(CollaborationServices* session) : m_session(session)
{
    m_locked = m_session == nullptr || m_session->LockForEditing();
}

CollaborationLock::~CollaborationLock()
{
    // Without a connection the session drops its held flag here; with one it
    // sends the release, and the relay's answer clears the flag. A refused
    // lock has nothing to give back.
    if (m_session != nullptr && m_locked)
        m_session->UnlockForEditing();
}

bool CollaborationLock::MayProceed() const
{
    return m_locked || m_session == nullptr || !m_session->IsConnected();
}
