// The Collaborate menu's chat commands: they act on the chat window of the
// current view's session. The window outlives the session it served, so
// that its lines can still be read, copied and saved after leaving.
#include "app/collaborationcommands.h"

#include "collab/collaboration.h"
#include "collab/collaborationchatdialog.h"
#include "view/scriptviewer.h"

CollaborationChatDialog* FindCollaborationChat(const ScriptViewer* view)
{
    if (view == nullptr)
        return nullptr;
    auto* session = dynamic_cast<Collaboration*>(view->GetCollaboration());
    return session != nullptr ? session->GetChat() : nullptr;
}

void ToggleCollaborationChat(ScriptViewer& view)
{
    if (CollaborationChatDialog* chat = FindCollaborationChat(&view)) {
        chat->Show(!chat->IsShown());
        if (chat->IsShown())
            chat->Raise();
    }
}

bool IsCollaborationChatShown(const ScriptViewer* view)
{
    const CollaborationChatDialog* chat = FindCollaborationChat(view);
    return chat != nullptr && chat->IsShown();
}

void ClearCollaborationChat(ScriptViewer& view)
{
    if (CollaborationChatDialog* chat = FindCollaborationChat(&view))
        chat->ClearChat();
}

void CopyCollaborationChat(ScriptViewer& view)
{
    if (CollaborationChatDialog* chat = FindCollaborationChat(&view))
        chat->CopyToClipboard();
}

void SaveCollaborationChat(ScriptViewer& view)
{
    if (CollaborationChatDialog* chat = FindCollaborationChat(&view))
        chat->SaveChat();
}
