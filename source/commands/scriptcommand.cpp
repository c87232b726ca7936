#include "commands/scriptcommand.h"

#include "model/screenplay.h"

#include <wx/time.h>

ScriptCommand::ScriptCommand(Screenplay* screenplay, const wxString& name)
    : wxCommand(true, name), m_time(wxGetLocalTimeMillis().GetValue()), m_screenplay(screenplay)
{
    if (m_screenplay != nullptr)
        m_screenplay->last_change_time = wxGetLocalTime();
}
