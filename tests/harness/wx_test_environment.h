// The toolkit inside a GoogleTest environment. The toolkit starts in SetUp,
// so listing the tests (--gtest_list_tests) needs no display.
#pragma once

#include <wx/string.h>

#include <string>

class wxTimer;
class wxWindow;

// The temporary folders that stand for the user's settings and data
// folders during this test run.
wxString TestConfigHome();
wxString TestDataHome();

// A fresh, empty temporary folder for one test, removed at the end of the
// run; each call gives a new one.
wxString MakeTestFolder();

// Runs one tick of a timer's work at once, as if it had fired: tests never
// wait for real time.
void StepTimer(wxTimer& timer);

// Lets the real windows catch up: rounds of a pause (10 ms unless given) and
// a pass of the event loop (paints, layouts, posted events, the X server's
// replies).
void SettleEvents(int rounds = 10, int pause_ms = 10);

// Clicks the window's button of that id as the toolkit would, without the
// display's pointer.
void PressButton(wxWindow& window, int id);

// The file's permission bits (0777 mask), or 0 when it cannot be read.
unsigned FilePermissions(const wxString& path);

// The program's source tree (for fixtures under tests/).
wxString SourceTreePath(const wxString& relative);

// The whole text of a UTF-8 file; empty when it cannot be read.
wxString ReadUtf8File(const wxString& path);

// Sets an environment variable for the lifetime of the object and puts the
// old value back afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const wxString& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_had_value;
    wxString m_old_value;
};

// Restores the process locale after a test changed it.
class ScopedProcessLocale {
public:
    ScopedProcessLocale();
    ~ScopedProcessLocale();
    ScopedProcessLocale(const ScopedProcessLocale&) = delete;
    ScopedProcessLocale& operator=(const ScopedProcessLocale&) = delete;

private:
    std::string m_saved;
};

// Reads a whole file as bytes; empty when it cannot be read.
std::string ReadFileBytes(const wxString& path);
