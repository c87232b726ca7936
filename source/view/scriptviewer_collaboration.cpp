// Leaving the view's shared session, as the Collaborate menu and the close
// of the document both do.
#include "foundation/messagebox.h"
#include "model/collaborationservices.h"
#include "view/scriptviewer.h"

#include <wx/intl.h>

void ScriptViewer::LeaveCollaboration()
{
    CollaborationServices* session = GetCollaboration();
    if (session == nullptr || !session->IsConnected())
        return;
    const int answer = ShowMessageBox(_("Would you like to resync your copy before leaving the collaboration?"),
                                      _("Leave Collaboration"), wxYES_NO | wxCANCEL);
    // The connection may have gone while the question was up: a resync
    // asked of no session would end the next one.
    if (!session->IsConnected())
        return;
    if (answer == wxYES)
        session->RequestResyncAndLeave();
    else if (answer == wxNO)
        session->EndSession();
}
