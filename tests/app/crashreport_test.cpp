// The crash report: its name, its content and the pruning of old reports.
#include "app/crashreport.h"
#include "documents/document_fixture.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <memory>

namespace {

wxDateTime At(int year, wxDateTime::Month month, int day, int hour, int minute)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year,
                      static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute));
}

void Touch(const wxString& path)
{
    wxFFile file(path, "w");
    file.Write("x");
}

// Entry name to content of a zip archive.
std::map<wxString, std::string> ZipEntries(const wxString& path)
{
    std::map<wxString, std::string> entries;
    for (const ArchiveEntry& entry : ReadArchiveEntries(path))
        entries[entry.name] = entry.bytes;
    return entries;
}

TEST(CrashReport, NameIsDateTimeProductAndContext)
{
    EXPECT_EQ(CrashReportBaseName(CrashContext::Exception, At(2026, wxDateTime::Mar, 2, 9, 5)),
              "20260302_0905_orvane_exception");
    EXPECT_EQ(CrashReportBaseName(CrashContext::Current, At(2026, wxDateTime::Dec, 13, 23, 59)),
              "20261213_2359_orvane_current");
}

TEST(CrashReport, ReportHoldsVersionTextAndSessionLog)
{
    ApplicationLog log;
    gApplicationLog = &log;
    log.Log("a line of the session");
    const wxString path =
        WriteCrashReport(CrashContext::Current, 20, At(2026, wxDateTime::Mar, 2, 9, 5));
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(wxFileName(path).GetFullName(), "20260302_0905_orvane_current.zip");
    EXPECT_EQ(wxFileName(path).GetPath(), GetUserDataPath("sysreports"));
    const auto entries = ZipEntries(path);
    ASSERT_EQ(entries.count("version.txt"), 1u);
    EXPECT_EQ(entries.at("version.txt"), "Orvane version 4.2.0 (1039)");
    gApplicationLog = nullptr;
    ASSERT_EQ(entries.count("Orvane.log"), 1u);
    EXPECT_NE(entries.at("Orvane.log").find("a line of the session"), std::string::npos);
    // The context lists the loaded libraries as the dynamic linker knows them.
    std::string context;
    for (const auto& [name, text] : entries) {
        if (name.EndsWith(".xml"))
            context = text;
    }
    EXPECT_NE(context.find("<module path=\""), std::string::npos);
    EXPECT_NE(context.find("libwx_baseu"), std::string::npos);
    wxRemoveFile(path);
}

TEST(CrashReport, PruningKeepsTheNewestReportsOfTheContext)
{
    const wxString folder = MakeTestFolder();
    for (int minute = 0; minute < 22; ++minute) {
        Touch(folder + "/" +
              CrashReportBaseName(CrashContext::Exception,
                                  At(2026, wxDateTime::Jan, 1, 10, minute)) +
              ".zip");
    }
    Touch(folder + "/20260101_0900_orvane_current.zip");
    PruneCrashReports(folder, CrashContext::Exception, 20);
    EXPECT_FALSE(wxFileName::FileExists(folder + "/20260101_1000_orvane_exception.zip"));
    EXPECT_FALSE(wxFileName::FileExists(folder + "/20260101_1001_orvane_exception.zip"));
    EXPECT_TRUE(wxFileName::FileExists(folder + "/20260101_1002_orvane_exception.zip"));
    EXPECT_TRUE(wxFileName::FileExists(folder + "/20260101_1021_orvane_exception.zip"));
    EXPECT_TRUE(wxFileName::FileExists(folder + "/20260101_0900_orvane_current.zip"));
}

TEST(CrashReport, PruningLeavesFilesThatAreNotReports)
{
    const wxString folder = MakeTestFolder();
    Touch(folder + "/00000000_exception_notes.txt");
    Touch(folder + "/exception.zip");
    for (int minute = 0; minute < 3; ++minute)
        Touch(folder + wxString::Format("/20260101_100%d_orvane_exception.zip", minute));
    PruneCrashReports(folder, CrashContext::Exception, 1);
    EXPECT_TRUE(wxFileName::FileExists(folder + "/00000000_exception_notes.txt"));
    EXPECT_TRUE(wxFileName::FileExists(folder + "/exception.zip"));
    EXPECT_FALSE(wxFileName::FileExists(folder + "/20260101_1001_orvane_exception.zip"));
    EXPECT_TRUE(wxFileName::FileExists(folder + "/20260101_1002_orvane_exception.zip"));
}

}  // namespace
