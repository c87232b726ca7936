#include "view/viewdialogs.h"

#include "foundation/globalhook.h"

ViewDialogs& GetViewDialogs()
{
    static ViewDialogs none;
    ViewDialogs* registered = GlobalHook<ViewDialogs>::Get();
    return registered != nullptr ? *registered : none;
}
