// The collaboration session's modal editing lock around one command of the
// view: taken when the guard is made, given back when it goes. Without a
// connected session the lock counts as granted at once.
#pragma once

#include "model/collaborationservices.h"

class EditLock {
public:
    explicit EditLock(CollaborationServices* session) : m_session(session)
    {
        m_granted = m_session == nullptr || m_session->LockForEditing();
    }
    ~EditLock() { Release(); }
    EditLock(const EditLock&) = delete;
    EditLock& operator=(const EditLock&) = delete;

    // False when a connected session refused the lock (it told the writer).
    bool Granted() const { return m_granted; }
    // Gives the lock back early.
    void Release()
    {
        if (m_granted && m_session != nullptr)
            m_session->UnlockForEditing();
        m_session = nullptr;
    }

private:
    CollaborationServices* m_session;
    bool m_granted = false;
};
