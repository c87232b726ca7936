// Lets the toolkit run until a condition holds, for the collaboration
// tests whose sessions talk through sockets.
#pragma once

#include <wx/app.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <functional>

// True once done() holds; false when the time is up first.
inline bool PumpUntil(const std::function<bool()>& done, int timeout_ms = 5000)
{
    const wxLongLong start = wxGetLocalTimeMillis();
    while (!done()) {
        if ((wxGetLocalTimeMillis() - start).GetValue() > timeout_ms)
            return false;
        wxTheApp->Yield(true);
        wxMilliSleep(2);
    }
    return true;
}
