#include "printing_fixture.h"

#include "printing/outputnames.h"

namespace {

TEST(OutputNamesTest, WatermarkNeverSteersTheOutputPath)
{
    const wxString folder = "/home/writer/scripts";
    const wxString base = folder + "/Pilot.pdf";
    struct Case {
        const char* watermark;
        const char* name;
    };
    const Case cases[] = {
        {"Blue 2", "Pilot - Blue 2.pdf"},
        {"A/B", "Pilot - A-B.pdf"},
        {"../../etc/passwd", "Pilot - ----etc-passwd.pdf"},
        {"..", "Pilot - -.pdf"},
        {"C:\\Temp\\x", "Pilot - C:-Temp-x.pdf"},
        {"tab\there", "Pilot - tab-here.pdf"},
        {"what?*", "Pilot - what--.pdf"},
    };
    for (const Case& c : cases) {
        const wxFileName path(BatchOutputPath(base, wxString::FromUTF8(c.watermark)));
        EXPECT_EQ(path.GetPath(), folder) << c.watermark;
        EXPECT_EQ(path.GetFullName(), wxString::FromUTF8(c.name)) << c.watermark;
    }
}

// The desktop's opener is a stand-in on the PATH that records its
// arguments: the folder, whatever characters a shell would act on, arrives
// whole as its one argument.
TEST(OutputNamesTest, ShowingTheOutputFolderNeverBuildsAShellCommandLine)
{
    TempFolder bin;
    const wxString record = bin.File("arguments");
    const wxString opener = bin.File("xdg-open");
    // The record appears whole, by a rename, so that it is never read half
    // written.
    wxFFile(opener, "w").Write("#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" + record + ".part' && mv '" +
                               record + ".part' '" + record + "'\n");
    wxChmod(opener, 0700);
    const wxString folder = bin.File("out\" ; touch pwned ; \"$(id)");
    wxFileName::Mkdir(folder, 0700);
    wxString path;
    wxGetEnv("PATH", &path);
    wxSetEnv("PATH", bin.path + ":" + path);
    const bool shown = ShowOutputFolder(folder);
    wxSetEnv("PATH", path);
    ASSERT_TRUE(shown);
    for (int i = 0; i < 200 && !wxFileName::FileExists(record); ++i)
        wxMilliSleep(100);
    EXPECT_EQ(ReadWholeFile(record), "1|" + folder + "|");
    EXPECT_FALSE(wxFileName::FileExists("pwned"));
}

}  // namespace
