// The shared session's modal editing lock, held on the stack for the length
// of a document-wide command. Without a connected session it counts as held
// at once; when the session refuses it, the session has told the writer and
// the command ends without a word of its own.
#pragma once

class CollaborationServices;

class CollaborationLock {
public:
    // session may be null (no session).
    explicit CollaborationLock(CollaborationServices* session);
    ~CollaborationLock();
    CollaborationLock(const CollaborationLock&) = delete;
    CollaborationLock& operator=(const CollaborationLock&) = delete;

    bool IsLocked() const { return m_locked; }
    // The command may go on: no connected session, or the lock is held.
    bool MayProceed() const;

private:
    CollaborationServices* m_session;
    bool m_locked = false;
};
