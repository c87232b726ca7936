#include "foundation/mainwindow.h"

#include <wx/window.h>

namespace {
MainWindowServices* gMainWindow = nullptr;
}

MainWindowServices* GetMainWindow()
{
    return gMainWindow;
}

MainWindowServices* SetMainWindow(MainWindowServices* window)
{
    MainWindowServices* previous = gMainWindow;
    gMainWindow = window;
    return previous;
}

double MainWindowServices::GetContentScaleFactor()
{
    wxWindow* window = GetWindow();
    return window != nullptr ? window->GetContentScaleFactor() : 1.0;
}
