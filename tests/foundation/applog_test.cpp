#include "foundation/applog.h"

#include "foundation/folders.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <regex>
#include <unistd.h>

namespace {

// Makes a log the process-wide one for the test's duration.
class InstalledLog {
public:
    InstalledLog() { gApplicationLog = &log; }
    ~InstalledLog() { gApplicationLog = nullptr; }
    ApplicationLog log;
};

const char* const kTimeText =
    "(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) "
    "[ 123][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] [0-9]{4}";

class ApplicationLogTest : public ::testing::Test {
protected:
    // Each test gets its own user data folder.
    ApplicationLogTest() : m_data_home("XDG_DATA_HOME", MakeTestFolder()) {}
    ScopedEnv m_data_home;
};

TEST_F(ApplicationLogTest, LinesHaveTheTimeTextAndSingleLineFeeds)
{
    ApplicationLog log;
    EXPECT_EQ(log.GetPath(), GetUserDataPath() + "/Orvane.log");
    ASSERT_TRUE(log.IsOpen());
    log.Log("abc");
    log.Log("");
    log.Log("first\nsecond");

    const std::string text = ReadFileBytes(log.GetPath());
    const std::regex expected(std::string("^") + kTimeText + ": abc\n" + kTimeText + ": \n" +
                              kTimeText + ": first\nsecond\n$");
    EXPECT_TRUE(std::regex_match(text, expected)) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST_F(ApplicationLogTest, NonAsciiTextIsUtf8WithoutByteOrderMark)
{
    ApplicationLog log;
    log.Log(wxString::FromUTF8("Szene \xc3\xa4 \xe2\x80\x94 \xf0\x9f\x8e\xac"));
    const std::string text = ReadFileBytes(log.GetPath());
    ASSERT_GE(text.size(), 3u);
    EXPECT_NE(text.substr(0, 3), "\xef\xbb\xbf");
    EXPECT_NE(text.find("Szene \xc3\xa4 \xe2\x80\x94 \xf0\x9f\x8e\xac\n"), std::string::npos);
}

TEST_F(ApplicationLogTest, EachRunStartsWithAnEmptyLog)
{
    wxString path;
    {
        ApplicationLog first;
        first.Log("first run");
        path = first.GetPath();
    }
    ApplicationLog second;
    second.Log("second run");
    const std::string text = ReadFileBytes(path);
    EXPECT_EQ(text.find("first run"), std::string::npos);
    EXPECT_NE(text.find("second run"), std::string::npos);
}

TEST_F(ApplicationLogTest, FolderAndFileAreReadableByTheOwnerOnly)
{
    ApplicationLog log;
    EXPECT_EQ(FilePermissions(GetUserDataPath()), 0700u);
    EXPECT_EQ(FilePermissions(log.GetPath()), 0600u);
}

TEST_F(ApplicationLogTest, SecondInstanceWritesItsOwnLogAndRemovesIt)
{
    ApplicationLog first;
    first.Log("first instance");
    wxString second_path;
    {
        ApplicationLog second;
        second_path = second.GetPath();
        EXPECT_EQ(second_path,
                  wxString::Format("%s/Orvane.%ld.log", GetUserDataPath(), (long)getpid()));
        second.Log("second instance");
        EXPECT_NE(ReadFileBytes(second_path).find("second instance"), std::string::npos);
    }
    EXPECT_FALSE(wxFileName::FileExists(second_path));
    const std::string text = ReadFileBytes(first.GetPath());
    EXPECT_NE(text.find("first instance"), std::string::npos);
    EXPECT_EQ(text.find("second instance"), std::string::npos);

    first.Log("still writing");
    EXPECT_NE(ReadFileBytes(first.GetPath()).find("still writing"), std::string::npos);
}

TEST_F(ApplicationLogTest, UnopenableLogIsSilent)
{
    // A regular file where the folder should be: nothing can be created.
    const wxString blocker = MakeTestFolder() + "/file";
    ASSERT_TRUE(wxFile().Create(blocker));
    ScopedEnv data_home("XDG_DATA_HOME", blocker + "/below");
    ApplicationLog log;
    EXPECT_FALSE(log.IsOpen());
    log.Log("goes nowhere");
    EXPECT_FALSE(wxFileName::FileExists(log.GetPath()));
}

TEST_F(ApplicationLogTest, AdditionalLoggingOpensEveryCategoryButPaintingAndCollaboration)
{
    InstalledLog installed;
    ApplicationLog& log = installed.log;
    EXPECT_EQ(log.GetMask(), 0u);
    EXPECT_FALSE(log.IsAdditionalLogging());
    EXPECT_FALSE(AppLogWants(kLogPaginator));

    log.EnableAdditionalLogging();
    EXPECT_TRUE(log.IsAdditionalLogging());
    EXPECT_EQ(log.GetMask(), 479u);
    for (uint32_t bit : {kLogModel, kLogParagraphs, kLogDefaultStyles, kLogLayout, kLogPaginator,
                         kLogSpelling, kLogPrinting})
        EXPECT_TRUE(AppLogWants(bit)) << bit;
    EXPECT_FALSE(AppLogWants(kLogPainting));
    EXPECT_FALSE(AppLogWants(kLogCollaboration));

    // The collaboration client adds its own bit whatever the mask holds.
    log.AddToMask(kLogCollaboration);
    EXPECT_TRUE(AppLogWants(kLogCollaboration));
    EXPECT_EQ(log.GetMask(), 479u | 0x200u);
}

TEST_F(ApplicationLogTest, GuardSendsToolkitMessagesIntoTheLogAndNests)
{
    InstalledLog installed;
    wxLog* const outside = wxLog::GetActiveTarget();
    {
        LogTargetGuard outer;
        wxLog* const outer_target = wxLog::GetActiveTarget();
        EXPECT_NE(dynamic_cast<VLLogBase*>(outer_target), nullptr);
        {
            LogTargetGuard inner;
            EXPECT_NE(wxLog::GetActiveTarget(), outer_target);
            wxLogError("damaged file: %s", "x.fdx");
        }
        EXPECT_EQ(wxLog::GetActiveTarget(), outer_target);
        wxLogWarning("a warning");
    }
    EXPECT_EQ(wxLog::GetActiveTarget(), outside);

    const std::string text = ReadFileBytes(installed.log.GetPath());
    EXPECT_NE(text.find("damaged file: x.fdx"), std::string::npos) << text;
    EXPECT_NE(text.find("a warning"), std::string::npos) << text;
}

TEST_F(ApplicationLogTest, GuardWithoutALogDropsMessages)
{
    ASSERT_EQ(gApplicationLog, nullptr);
    LogTargetGuard guard;
    wxLogError("nobody hears this");
    SUCCEED();
}

}  // namespace

TEST_F(ApplicationLogTest, AToolkitAssertionInTheWritersProgramIsALogLine)
{
    InstalledLog installed;
    const wxAssertHandler_t previous = wxSetAssertHandler(LogToolkitAssertion);
    // A code above U+10FFFF has no UTF-8 form: the toolkit asserts.
    const wxString text = wxString::FromUTF8("\xf4\x90\x80\x80", 4);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    wxSetAssertHandler(previous);
    EXPECT_EQ(utf8.length(), 0u);
    const std::string log = ReadFileBytes(installed.log.GetPath());
    EXPECT_NE(log.find("Toolkit assertion in "), std::string::npos) << log;
    EXPECT_NE(log.find("strconv.cpp"), std::string::npos) << log;
}
