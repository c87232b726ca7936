#include "harness/wx_test_environment.h"

#include "aids/speechengine.h"
#include "foundation/folders.h"
#include "foundation/globalhook.h"
#include "harness/modal_answers.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <clocale>
#include <cstdlib>
#include <vector>

namespace {

wxString gRunFolder;
int gFolderCounter = 0;

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void AssertToFailure(const wxString& file, int line, const wxString& func,
                     const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion failed in " << func.utf8_string() << ": " << cond.utf8_string()
        << (msg.empty() ? "" : " - ") << msg.utf8_string();
}

wxString MakeSubFolder(const wxString& name)
{
    const wxString path = gRunFolder + "/" + name;
    wxFileName::Mkdir(path, 0700, wxPATH_MKDIR_FULL);
    return path;
}

class WxTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        char tmpl[] = "/tmp/orvane-test-XXXXXX";
        const char* made = mkdtemp(tmpl);
        ASSERT_NE(made, nullptr);
        gRunFolder = wxString::FromUTF8(made);
        // The program's own folder functions read these.
        setenv("XDG_CONFIG_HOME", MakeSubFolder("config").utf8_str(), 1);
        setenv("XDG_DATA_HOME", MakeSubFolder("data").utf8_str(), 1);

        wxApp::SetInstance(new TestApp);
        static int argc = 1;
        static char name[] = "orvane-tests";
        static char* argv[] = {name, nullptr};
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "the toolkit did not start (no display?)";
        ASSERT_TRUE(wxTheApp->CallOnInit());

        // Never a dialog: toolkit messages go to stderr, assertions fail
        // the test, modal windows are answered by the tests.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxSetAssertHandler(AssertToFailure);
        GlobalHook<ModalTestHook>::Set(&UnexpectedModalHook());
        // Speech goes into memory: no test needs or plays a sound device.
        SetSpeechOutput(SpeechOutput::kMemory);
        // Dictionaries come only from the folders a test fills: what the
        // machine has installed never changes a result.
        SetSystemDictionaryFolders({});
    }

    void TearDown() override
    {
        GlobalHook<ModalTestHook>::Set(nullptr);
        if (wxTheApp != nullptr) {
            wxTheApp->OnExit();
            wxEntryCleanup();
        }
        if (!gRunFolder.empty())
            wxFileName::Rmdir(gRunFolder, wxPATH_RMDIR_RECURSIVE);
    }
};

}  // namespace

wxString TestConfigHome()
{
    return gRunFolder + "/config";
}

wxString TestDataHome()
{
    return gRunFolder + "/data";
}

wxString MakeTestFolder()
{
    return MakeSubFolder(wxString::Format("case%d", ++gFolderCounter));
}

void StepTimer(wxTimer& timer)
{
    timer.Notify();
}

void SettleEvents(int rounds, int pause_ms)
{
    for (int i = 0; i < rounds; ++i) {
        wxMilliSleep(pause_ms);
        wxTheApp->Yield(true);
    }
}

void PressButton(wxWindow& window, int id)
{
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(window.FindWindow(id));
    window.GetEventHandler()->ProcessEvent(event);
}

unsigned FilePermissions(const wxString& path)
{
    struct stat info {};
    return stat(path.fn_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

wxString SourceTreePath(const wxString& relative)
{
    // CTest sets the variable; the source path is kept out of the compiler
    // command line so that clones share the compiler cache.
    wxString root;
    wxGetEnv("ORVANE_SOURCE_DIR", &root);
    return root + "/" + relative;
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new WxTestEnvironment);
    return RUN_ALL_TESTS();
}

ScopedEnv::ScopedEnv(const char* name, const wxString& value)
    : m_name(name)
{
    m_had_value = wxGetEnv(name, &m_old_value);
    setenv(name, value.utf8_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (m_had_value)
        setenv(m_name, m_old_value.utf8_str(), 1);
    else
        unsetenv(m_name);
}

ScopedProcessLocale::ScopedProcessLocale() : m_saved(std::setlocale(LC_ALL, nullptr)) {}

ScopedProcessLocale::~ScopedProcessLocale()
{
    std::setlocale(LC_ALL, m_saved.c_str());
}

std::string ReadFileBytes(const wxString& path)
{
    std::string bytes;
    FILE* file = fopen(path.fn_str(), "rb");
    if (file == nullptr)
        return bytes;
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, count);
    fclose(file);
    return bytes;
}

wxString ReadUtf8File(const wxString& path)
{
    wxString text;
    wxFFile file(path, "rb");
    if (file.IsOpened())
        file.ReadAll(&text, wxConvUTF8);
    return text;
}
