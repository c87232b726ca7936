#include "foundation/notbuiltnotice.h"

#include "foundation/applog.h"

#include <wx/string.h>

void NotBuiltNotice::Note()
{
    if (m_noted)
        return;
    m_noted = true;
    AppLog(wxString::Format("The %s is not built yet: its requests are ignored", m_what));
}
