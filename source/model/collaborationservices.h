// What commands and the model need of a document's collaboration session.
// The session implements it; a document without a session answers through
// NoSession, so that every send can be called without asking first.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class Paragraph;
struct ScriptPosition;
struct ScriptRange;

// A paragraph as a command's list or a session record keeps it: the address
// to reach it by, and its serial, which tells it from a later paragraph
// that the same address may hold once this one is freed. Made from and
// read as a plain paragraph pointer.
struct ParagraphRef {
    ParagraphRef() = default;
    ParagraphRef(Paragraph* p);  // NOLINT(google-explicit-constructor): lists are filled from pointers
    operator Paragraph*() const { return paragraph; }  // NOLINT(google-explicit-constructor)
    // The paragraph exists now (it may be out of any chain).
    bool IsLive() const;
    // p is this very paragraph, not a later one at its address.
    bool Is(const Paragraph* p) const;
    bool Is(const ParagraphRef& other) const { return serial == other.serial && paragraph == other.paragraph; }

    Paragraph* paragraph = nullptr;
    uint64_t serial = 0;
};

using ParagraphList = std::vector<ParagraphRef>;

class CollaborationServices {
public:
    virtual ~CollaborationServices() = default;

    // The session's socket exists and is connected.
    virtual bool IsConnected() const = 0;
    // Another participant holds the modal editing lock, or the connection is
    // still being set up.
    virtual bool IsBusy() const = 0;
    // Takes the session's modal editing lock for a document-wide change
    // (telling the writer when it is refused); without a connected session
    // it counts as held at once. Unlock gives a held lock back.
    virtual bool LockForEditing() = 0;
    virtual void UnlockForEditing() = 0;
    // False when another participant holds a typing lock on one of the
    // paragraphs or edited one after the time stamp; the session then tells
    // the writer and cuts the history.
    virtual bool CheckRange(const ParagraphList& touched, int64_t time, bool undoing) = 0;
    // True (the undo is refused) while a session runs.
    virtual bool RefuseUndo(int64_t time) = 0;
    // Asks the writer to confirm a resynchronisation of every participant
    // (autosaving first on OK); false when declined.
    virtual bool ConfirmResync() = 0;
    virtual bool IsTypingLocked(const Paragraph* paragraph) const = 0;
    // A key was refused because another writer is typing in the paragraph:
    // the writer is told who holds it.
    virtual void TypingRefused(const Paragraph* paragraph) = 0;
    // The document was renamed: the session's chat window retitles itself.
    virtual void DocumentRenamed() {}

    // Leaving: EndSession closes the connection at once (the relay tells
    // the others that this writer left); RequestResyncAndLeave asks the
    // relay for its copy first and ends the session once that copy is
    // loaded, so the session is still connected when it returns and
    // IsLeavingAfterResync holds until then.
    virtual void EndSession() = 0;
    virtual void RequestResyncAndLeave() = 0;
    virtual bool IsLeavingAfterResync() const = 0;

    // Holds single transactions back while set, so that a change goes out
    // as one transaction when it ends.
    virtual void SetSendingHeld(bool held) = 0;

    // Transactions; each does nothing outside a running session.
    // A removal as a cut makes it: paragraphs it takes whole go with their
    // breaks.
    virtual void SendDelete(const ScriptRange& range) = 0;
    // A removal of text that leaves the range's first paragraph, even when
    // it takes all of that paragraph's text.
    virtual void SendDeleteKeepingFirst(const ScriptRange& range) = 0;
    virtual void SendTypeDelete(const ScriptRange& range) = 0;
    virtual void SendInsert(const ScriptRange& range, bool whole) = 0;
    void SendInsertWhole(const ScriptRange& range) { SendInsert(range, true); }
    virtual void SendNewParagraph(const ScriptRange& range) = 0;
    virtual void SendModify(const ScriptRange& range) = 0;
    virtual void SendPara(const Paragraph* paragraph) = 0;
    virtual void SendMarks(const ScriptRange& range) = 0;
    virtual void SendTyped(const ScriptRange& range) = 0;
    virtual void SendTyping(const ScriptPosition& position) = 0;
    virtual void SendSettings(const wxString& name) = 0;
    virtual void SendStyles() = 0;
    virtual void SendLists(bool flag) = 0;
    // The document's spelling lists (learned and ignored words).
    virtual void SendSpelling() = 0;
    virtual void SendSync(bool with_settings) = 0;

    // Replaces the list by the paragraphs from the range's first to its last
    // along the chain.
    static void CollectParagraphs(const ScriptRange& range, ParagraphList& paragraphs);
    // Whether every paragraph of the list still exists: a command must not
    // read one that another writer's removal has freed, also after the
    // session has ended.
    static bool AllLive(const ParagraphList& paragraphs);
};

// The session of a document that has none: nothing is connected or busy,
// every lock is granted at once, every range may be changed, undo is never
// refused, and sends go nowhere.
class NoSession : public CollaborationServices {
public:
    bool IsConnected() const override { return false; }
    bool IsBusy() const override { return false; }
    bool LockForEditing() override { return true; }
    void UnlockForEditing() override {}
    bool CheckRange(const ParagraphList&, int64_t, bool) override { return true; }
    bool RefuseUndo(int64_t) override { return false; }
    bool ConfirmResync() override { return true; }
    bool IsTypingLocked(const Paragraph*) const override { return false; }
    void EndSession() override {}
    void RequestResyncAndLeave() override {}
    bool IsLeavingAfterResync() const override { return false; }
    void TypingRefused(const Paragraph*) override {}
    void SetSendingHeld(bool) override {}
    void SendDelete(const ScriptRange&) override {}
    void SendDeleteKeepingFirst(const ScriptRange&) override {}
    void SendTypeDelete(const ScriptRange&) override {}
    void SendInsert(const ScriptRange&, bool) override {}
    void SendNewParagraph(const ScriptRange&) override {}
    void SendModify(const ScriptRange&) override {}
    void SendPara(const Paragraph*) override {}
    void SendMarks(const ScriptRange&) override {}
    void SendTyped(const ScriptRange&) override {}
    void SendTyping(const ScriptPosition&) override {}
    void SendSettings(const wxString&) override {}
    void SendStyles() override {}
    void SendLists(bool) override {}
    void SendSpelling() override {}
    void SendSync(bool) override {}

    // The one shared instance.
    static NoSession& Instance();
};
