// The application object's command line and start-up log.
#include "app/vlapp.h"

#include <gtest/gtest.h>
#include <wx/cmdline.h>
#include <wx/utils.h>

namespace {

TEST(VLApp, HelpPrintsTheUsageBeforeTheToolkitStarts)
{
    std::string program = "orvane";
    std::string help = "--help";
    std::string file = "script.fountain";
    char* asks[] = {program.data(), help.data(), nullptr};
    char* opens[] = {program.data(), file.data(), nullptr};
    testing::internal::CaptureStdout();
    EXPECT_TRUE(PrintUsageIfAsked(2, asks));
    const std::string usage = testing::internal::GetCapturedStdout();
    EXPECT_NE(usage.find("--help"), std::string::npos);
    EXPECT_NE(usage.find(".orvane file"), std::string::npos);
    EXPECT_FALSE(PrintUsageIfAsked(2, opens));
}

TEST(VLApp, CommandLineTakesOneOptionalDocument)
{
    const struct {
        std::vector<const char*> arguments;
        bool accepted;
    } cases[] = {
        {{}, true},
        {{"script.fountain"}, true},
        {{"one.orvane", "two.orvane"}, false},
        {{"--unknown"}, false},
    };
    for (const auto& c : cases) {
        wxString line;
        for (const char* argument : c.arguments)
            line += wxString(argument) + " ";
        wxCmdLineParser parser(line);
        DescribeCommandLine(parser);
        EXPECT_EQ(parser.Parse(false) == 0, c.accepted) << line;
    }
}

TEST(VLApp, LoggedLibraryVersionIsTheOneRunning)
{
    const wxVersionInfo running = wxGetLibraryVersionInfo();
    EXPECT_EQ(LibraryVersionLine(), wxString::Format("Library version %d.%d.%d", running.GetMajor(),
                                                     running.GetMinor(), running.GetMicro()));
    EXPECT_EQ(running.GetMajor(), 3);
    EXPECT_EQ(running.GetMinor(), 2);
}

}  // namespace
