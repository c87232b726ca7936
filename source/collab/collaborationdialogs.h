// The windows around a shared session apart from the host's confirmation
// window: the one-time notice before starting or joining, the join dialog,
// the dialog that hands out a text to copy, and the session's status.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/string.h>

class Collaboration;
class wxListBox;
class wxStaticText;

// The one-time notice before a session; true when the caller may go on (the
// notice was not due, or it was answered with OK). The "Do not show this
// message again" box is stored only on OK.
bool ShowCollaborationNotice();

// Asks for the session ID the host handed out. The security word box is
// hidden: it holds the program's word so that joiners present the same
// word as the host.
class JoinCollaborationDialog : public VLDialog {
public:
    explicit JoinCollaborationDialog(wxWindow* parent);

    wxString GetSessionId() const { return m_sessionId->GetValue(); }
    wxString GetSecurityWord() const { return m_securityWord->GetValue(); }
    wxTextCtrl* GetSessionIdBox() const { return m_sessionId; }

private:
    VLTextCtrl* m_sessionId = nullptr;
    VLTextCtrl* m_securityWord = nullptr;
};

// A text in a read-only box with a button that copies it.
class CopyToClipboardDialog : public VLDialog {
public:
    CopyToClipboardDialog(wxWindow* parent, const wxString& title, const wxString& label,
                          const wxString& value);

    void OnCopy(wxCommandEvent& event);

private:
    VLTextCtrl* m_text = nullptr;
};

// The session's name (only the host may change it), its ID and the
// participants.
class CollaborationStatusDialog : public VLDialog {
public:
    CollaborationStatusDialog(wxWindow* parent, Collaboration& session);

    void OnOK(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);

    wxTextCtrl* GetNameBox() const { return m_name; }
    wxListBox* GetParticipantList() const { return m_participants; }

private:
    Collaboration& m_session;
    VLTextCtrl* m_name = nullptr;
    wxListBox* m_participants = nullptr;
};

// The text-to-copy dialog the host sees once the relay has started the
// session, with the session ID to pass on.
void ShowSessionStartedDialog(const wxString& session_id);

// Puts the text on the clipboard; false when the clipboard is not available.
bool CopyTextToClipboard(const wxString& text);
