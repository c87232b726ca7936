#include "foundation/mainwindow.h"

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
