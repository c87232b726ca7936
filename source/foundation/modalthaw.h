// Lifting a freeze of the main window while a modal dialog runs over it.
#pragma once

#include <wx/window.h>
#include <wx/weakref.h>

class DialogHost;

// A frozen window does not paint: behind a modal dialog the main window
// would stay black wherever the dialog or another window uncovers it.
// While this object lives the main window is thawed; its freezes are put
// back when it goes (unless the window went first).
class MainWindowThaw {
public:
    explicit MainWindowThaw(DialogHost* main);
    ~MainWindowThaw();
    MainWindowThaw(const MainWindowThaw&) = delete;
    MainWindowThaw& operator=(const MainWindowThaw&) = delete;

private:
    wxWeakRef<wxWindow> m_window;
    int m_freezes = 0;
};
