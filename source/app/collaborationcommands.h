// The Collaborate menu's commands: host the current document, join a
// session in a new document, show the session's state and leave it.
#pragma once

#include <wx/string.h>

class CollaborationChatDialog;
class DocumentNotebook;
class ScriptViewer;
class wxWindow;

// Hosts a session on a new copy of the view's document (saved under a name
// the writer picks); false when refused or failed (the writer has been told
// why). The notebook's tab of the document loses its tool tip.
bool StartCollaboration(ScriptViewer& view, wxWindow* parent, DocumentNotebook* notebook = nullptr);

// Asks for a session ID and joins that session in a new untitled document,
// which is closed again when joining fails.
void JoinCollaboration(DocumentNotebook& notebook, wxWindow* parent);

// Joins the session on the view; false (and the writer told) when it fails
// or the view is already in a session.
bool JoinCollaboration(ScriptViewer& view, const wxString& session_id, const wxString& security_word);

// The session ID with a pasted "Session ID: " in front of it removed.
wxString CleanSessionId(const wxString& typed);

// The session's status dialog, while the session is connected.
void CollaborationStatus(ScriptViewer& view);

// Asks the relay for a fresh copy of the script, after asking the writer.
void CollaborationResync(ScriptViewer& view);

// Whether the view's session is connected.
bool IsCollaborating(const ScriptViewer* view);

// The chat window of the view's session (kept after the session ends), or null.
CollaborationChatDialog* FindCollaborationChat(const ScriptViewer* view);
// Shows the chat window, or hides it when it is showing.
void ToggleCollaborationChat(ScriptViewer& view);
bool IsCollaborationChatShown(const ScriptViewer* view);
void ClearCollaborationChat(ScriptViewer& view);
void CopyCollaborationChat(ScriptViewer& view);
void SaveCollaborationChat(ScriptViewer& view);
