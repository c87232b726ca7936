// What commands and the model need of a document's collaboration session.
// The session implements it; a view without a session hands out the inert
// defaults, so that every send can be called without asking first.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class Paragraph;
struct ScriptPosition;
struct ScriptRange;

class CollaborationServices {
public:
    virtual ~CollaborationServices() = default;

    // The session's socket exists and is connected.
    virtual bool IsConnected() const { return false; }
    // Another participant holds the modal editing lock, or the connection is
    // still being set up.
    virtual bool IsBusy() const { return false; }
    // Takes the session's modal editing lock for a document-wide change
    // (telling the writer when it is refused); without a connected session
    // it counts as held at once. Unlock gives a held lock back.
    virtual bool LockForEditing() { return true; }
    virtual void UnlockForEditing() {}
    // False when another participant holds a typing lock on one of the
    // paragraphs or edited one after the time stamp; the session then tells
    // the writer and cuts the history.
    virtual bool CheckRange(const std::vector<Paragraph*>& /*touched*/, int64_t /*time*/,
                            bool /*undoing*/)
    {
        return true;
    }
    // True (the undo is refused) while a session runs.
    virtual bool RefuseUndo(int64_t /*time*/) { return false; }
    // Asks the writer to confirm a resynchronisation of every participant
    // (autosaving first on OK); false when declined.
    virtual bool ConfirmResync() { return true; }
    virtual bool IsTypingLocked(const Paragraph* /*paragraph*/) const { return false; }

    // Transactions; each does nothing outside a running session.
    virtual void SendDelete(const ScriptRange& /*range*/) {}
    virtual void SendTypeDelete(const ScriptRange& /*range*/) {}
    virtual void SendInsert(const ScriptRange& /*range*/, bool /*whole*/) {}
    void SendInsertWhole(const ScriptRange& range) { SendInsert(range, true); }
    virtual void SendNewParagraph(const ScriptRange& /*range*/) {}
    virtual void SendModify(const ScriptRange& /*range*/) {}
    virtual void SendPara(const Paragraph* /*paragraph*/) {}
    virtual void SendMarks(const ScriptRange& /*range*/) {}
    virtual void SendTyped(const ScriptRange& /*range*/) {}
    virtual void SendTyping(const ScriptPosition& /*position*/) {}
    virtual void SendSettings(const wxString& /*name*/) {}
    virtual void SendStyles() {}
    virtual void SendLists(bool /*flag*/) {}
    // The document's spelling lists (learned and ignored words).
    virtual void SendSpelling() {}
    virtual void SendSync(bool /*with_settings*/) {}

    // Replaces the list by the paragraphs from the range's first to its last
    // along the chain.
    static void CollectParagraphs(const ScriptRange& range, std::vector<Paragraph*>& paragraphs);

    // The inert session of a view that has none.
    static CollaborationServices& None();
};
