// The real main window on the test display for tests that drive its menu
// commands by identifier: native files to open, every folder and address
// handed to the desktop recorded instead of launched, and the recent-documents list emptied
// afterwards (its files vanish with the test's folders). Each test file
// derives its own fixture from it.
#pragma once

#include "app/launch.h"
#include "app/mainframe.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "documents/scriptdocumentview.h"
#include "foundation/folders.h"
#include "foundation/webaddress.h"
#include "fixtures/screenplay_builder.h"
#include "harness/main_frame_on_display.h"
#include "harness/wx_test_environment.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

class FrameCommandsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = OpenMainFrameOnDisplay(previous_factory);
        folder = MakeTestFolder();
        previous_recorder = SetLaunchRecorder([this](const wxString& kind, const wxString& target) {
            launches.push_back(kind + ":" + target);
            return true;
        });
        previous_browser = SetBrowserLauncher([this](const wxString& address) {
            launches.push_back("browser:" + address);
            return true;
        });
    }
    void TearDown() override
    {
        GetPrefs().SetStringList("Recent documents/", wxArrayString());
        SetLaunchRecorder(previous_recorder);
        SetBrowserLauncher(previous_browser);
        CloseMainFrameOnDisplay(frame, previous_factory);
    }

    bool Run(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        return frame->ProcessWindowEvent(command);
    }

    // Saves a native document with the paragraphs in where (the test's
    // folder when empty) and returns its path.
    wxString MakeNative(const wxString& name, const std::vector<FixtureParagraph>& text,
                        const wxString& where = wxString())
    {
        const wxString path = (where.empty() ? folder : where) + "/" + name;
        Document document(frame, "maker");
        FillScreenplay(*document.GetScreenplay(), text);
        EXPECT_TRUE(document.Save(path));
        return path;
    }

    // Opens such a document in a new tab and returns it.
    Document* OpenNative(const wxString& name, const std::vector<FixtureParagraph>& text)
    {
        EXPECT_TRUE(frame->Panes().GetNotebook()->OpenDocument(MakeNative(name, text)));
        return frame->GetCurrentDocument();
    }

    wxString CurrentText() const { return frame->GetScreenplay()->root->GetText(); }

    DocumentViewFactory previous_factory;
    LaunchRecorder previous_recorder;
    BrowserLauncher previous_browser;
    MainFrame* frame = nullptr;
    wxString folder;
    std::vector<wxString> launches;
};

// The same with the program's data folder at the source tree's resources,
// for the windows that show its pictures and pages.
class ResourceFrameCommandsFixture : public FrameCommandsFixture {
protected:
    void SetUp() override
    {
        FrameCommandsFixture::SetUp();
        previous_data = SetProgramDataFolder(SourceTreePath("resources"));
    }
    void TearDown() override
    {
        SetProgramDataFolder(previous_data);
        FrameCommandsFixture::TearDown();
    }

    wxString previous_data;
};
