#include "foundation/mainwindow.h"

#include <wx/window.h>


double MainWindowServices::GetContentScaleFactor()
{
    wxWindow* window = GetWindow();
    return window != nullptr ? window->GetContentScaleFactor() : 1.0;
}
