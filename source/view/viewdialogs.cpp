#include "view/viewdialogs.h"

namespace {

ViewDialogs* gDialogs = nullptr;

}  // namespace

ViewDialogs& GetViewDialogs()
{
    static ViewDialogs none;
    return gDialogs != nullptr ? *gDialogs : none;
}

ViewDialogs* SetViewDialogs(ViewDialogs* dialogs)
{
    ViewDialogs* previous = gDialogs;
    gDialogs = dialogs;
    return previous;
}
