#include "foundation/folders.h"

#include "foundation/applog.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void WriteFile(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(bytes.data(), bytes.size());
}

bool Exists(const wxString& path)
{
    struct stat info {};
    return lstat(path.fn_str(), &info) == 0;
}

size_t CountEntries(const wxString& folder)
{
    size_t count = 0;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
         more; more = dir.GetNext(&name))
        ++count;
    return count;
}

// Sets a file's modification time this many seconds in the past.
void AgeFile(const wxString& path, long long seconds)
{
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    struct timespec times[2] = {now, now};
    times[1].tv_sec -= seconds;
    ASSERT_EQ(utimensat(AT_FDCWD, path.fn_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// Collects the toolkit's log messages, debug messages included, while it
// is the active target.
class RecordingLog : public wxLog {
public:
    RecordingLog() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~RecordingLog() override { wxLog::SetActiveTarget(m_previous); }
    wxString text;

protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        text += message + "\n";
    }

private:
    wxLog* m_previous;
};

// Each test has its own user data folder and temporary folder, and a log
// of its own to read back.
class FoldersTest : public ::testing::Test {
protected:
    FoldersTest()
        : m_data_home("XDG_DATA_HOME", MakeTestFolder()), m_temp("TMPDIR", MakeTestFolder())
    {
        MakePrivateFolder(GetUserDataPath());
        m_log = std::make_unique<ApplicationLog>();
        gApplicationLog = m_log.get();
    }
    ~FoldersTest() override
    {
        gApplicationLog = nullptr;
        SetProgramDataFolder(wxString());
    }

    std::string LogText() const { return ReadFileBytes(m_log->GetPath()); }
    wxString TempFolder() const { return wxGetenv("TMPDIR"); }

    ScopedEnv m_data_home;
    ScopedEnv m_temp;
    std::unique_ptr<ApplicationLog> m_log;
};

TEST_F(FoldersTest, DataPathsJoinNamesWithTheSeparator)
{
    const wxString data = MakeTestFolder();
    SetProgramDataFolder(data);
    EXPECT_EQ(GetDataPath(""), data + "/");
    EXPECT_EQ(GetDataPath("icons"), data + "/icons");
    EXPECT_FALSE(GetUserDataPath().EndsWith("/"));
    EXPECT_EQ(GetUserDataPath("dict"), GetUserDataPath() + "/dict");
    EXPECT_EQ(SetProgramDataFolder(wxString()), data);
    EXPECT_NE(GetDataPath("icons"), data + "/icons");
}

TEST_F(FoldersTest, CacheFolderIsCreatedPrivate)
{
    const wxString cache = GetApplicationCacheFolder();
    EXPECT_EQ(cache, GetUserDataPath() + "/cache");
    EXPECT_TRUE(wxFileName::DirExists(cache));
    EXPECT_EQ(FilePermissions(cache), 0700u);
}

TEST_F(FoldersTest, CacheFolderThatCannotBeCreatedIsReturnedAndReported)
{
    ScopedEnv blocked("XDG_DATA_HOME", MakeTestFolder());
    WriteFile(GetUserDataPath(), "a file where the user data folder belongs");
    RecordingLog log;
    const wxString cache = GetApplicationCacheFolder();
    EXPECT_EQ(cache, GetUserDataPath() + "/cache");
    EXPECT_NE(log.text.Find("GetApplicationCacheFolder(): failed to create: " + cache + "\n"),
              wxNOT_FOUND)
        << log.text;
}

TEST_F(FoldersTest, ForceRmDirRefusesShortAndMissingPaths)
{
    const wxString kept = MakeTestFolder();
    WriteFile(kept + "/file", "x");
    for (const char* path : {"", "/", "C:"}) {
        ForceRmDir(path, true);
        EXPECT_NE(LogText().find(std::string(": ForceRmDir(): path length < 3: ") + path + "\n"),
                  std::string::npos)
            << "'" << path << "'";
    }
    const wxString missing = kept + "/missing";
    ForceRmDir(missing, true);
    EXPECT_NE(LogText().find(": ForceRmDir(): directory doesn't exist: " + missing.ToStdString()),
              std::string::npos);
    EXPECT_TRUE(Exists(kept + "/file"));
}

TEST_F(FoldersTest, ForceRmDirEmptiesNestedFoldersAndHiddenFiles)
{
    for (bool remove_self : {false, true}) {
        const wxString root = MakeTestFolder();
        ASSERT_TRUE(MakePrivateFolder(root + "/a/b/.c"));
        WriteFile(root + "/top", "1");
        WriteFile(root + "/.hidden", "2");
        WriteFile(root + "/a/b/.c/deep", "3");
        WriteFile(root + "/a/.x", "4");
        ForceRmDir(root, remove_self);
        EXPECT_EQ(Exists(root), !remove_self);
        if (!remove_self) {
            EXPECT_EQ(CountEntries(root), 0u);
        }
    }
}

TEST_F(FoldersTest, ForceRmDirRemovesLinksWithoutFollowingThem)
{
    const wxString outside = MakeTestFolder();
    WriteFile(outside + "/precious", "keep me");
    const wxString root = MakeTestFolder();
    ASSERT_EQ(symlink(outside.fn_str(), (root + "/link").fn_str()), 0);
    ASSERT_EQ(symlink((outside + "/precious").fn_str(), (root + "/filelink").fn_str()), 0);
    ForceRmDir(root, true);
    EXPECT_FALSE(Exists(root));
    EXPECT_EQ(ReadFileBytes(outside + "/precious"), "keep me");
}

TEST_F(FoldersTest, ForceRmDirLeavesAFolderItCannotListUntouched)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    const wxString root = MakeTestFolder();
    ASSERT_TRUE(MakePrivateFolder(root + "/locked"));
    WriteFile(root + "/locked/inside", "x");
    WriteFile(root + "/other", "y");
    chmod((root + "/locked").fn_str(), 0300);  // writable, not readable
    ForceRmDir(root, true);
    chmod((root + "/locked").fn_str(), 0700);
    EXPECT_TRUE(Exists(root + "/locked/inside"));
    EXPECT_FALSE(Exists(root + "/other"));
}

TEST_F(FoldersTest, ClearApplicationCacheEmptiesTheCacheAndRemovesTheOldTempCache)
{
    const wxString cache = GetApplicationCacheFolder();
    ASSERT_TRUE(MakePrivateFolder(cache + "/doc1"));
    WriteFile(cache + "/doc1/image", "x");
    WriteFile(cache + "/loose", "y");
    const wxString temp_cache = TempFolder() + "/" + kApplicationIdentifier + ".cache";
    ASSERT_TRUE(MakePrivateFolder(temp_cache + "/sub"));
    WriteFile(temp_cache + "/sub/file", "z");

    ClearApplicationCache();
    EXPECT_TRUE(wxFileName::DirExists(cache));
    EXPECT_EQ(CountEntries(cache), 0u);
    EXPECT_FALSE(Exists(temp_cache));
}

TEST_F(FoldersTest, ClearApplicationCacheLeavesAPlantedLinkAlone)
{
    const wxString victim = MakeTestFolder();
    WriteFile(victim + "/precious", "keep me");
    const wxString temp_cache = TempFolder() + "/" + kApplicationIdentifier + ".cache";
    ASSERT_EQ(symlink(victim.fn_str(), temp_cache.fn_str()), 0);

    ClearApplicationCache();
    EXPECT_EQ(ReadFileBytes(victim + "/precious"), "keep me");
    EXPECT_TRUE(Exists(temp_cache));
    EXPECT_NE(LogText().find("not a private folder of this user"), std::string::npos);
}

TEST_F(FoldersTest, ClearApplicationCacheLeavesAFolderOthersMayWriteAlone)
{
    const wxString temp_cache = TempFolder() + "/" + kApplicationIdentifier + ".cache";
    ASSERT_TRUE(MakePrivateFolder(temp_cache));
    WriteFile(temp_cache + "/planted", "x");
    chmod(temp_cache.fn_str(), 0777);
    ClearApplicationCache();
    EXPECT_TRUE(Exists(temp_cache + "/planted"));
}

TEST_F(FoldersTest, AutosaveFolderLosesOldFilesOncePerRun)
{
    ForgetAutosaveFolder();
    const wxString autosave = GetUserDataPath("autosave");
    ASSERT_TRUE(MakePrivateFolder(autosave + "/sub"));
    const long long limit = 87840LL * 60;
    const std::pair<const char*, long long> files[] = {
        {"young", limit - 30}, {"old", limit}, {"older", limit * 2},
        {".hidden", limit * 2}, {"sub/inside", limit * 2},
    };
    for (const auto& [name, age] : files) {
        WriteFile(autosave + "/" + name, "x");
        AgeFile(autosave + "/" + name, age);
    }

    EXPECT_EQ(CleanAutosaveFolder(), autosave);
    EXPECT_TRUE(Exists(autosave + "/young"));
    EXPECT_FALSE(Exists(autosave + "/old"));
    EXPECT_FALSE(Exists(autosave + "/older"));
    EXPECT_TRUE(Exists(autosave + "/.hidden"));
    EXPECT_TRUE(Exists(autosave + "/sub/inside"));

    // Aged meanwhile, but the folder is cleaned only at its first use.
    AgeFile(autosave + "/young", limit + 60);
    EXPECT_EQ(CleanAutosaveFolder(), autosave);
    EXPECT_TRUE(Exists(autosave + "/young"));
    ForgetAutosaveFolder();
}

TEST_F(FoldersTest, AutosaveFolderIsCreatedPrivate)
{
    ForgetAutosaveFolder();
    const wxString autosave = CleanAutosaveFolder();
    EXPECT_EQ(autosave, GetUserDataPath("autosave"));
    EXPECT_EQ(FilePermissions(autosave), 0700u);
    ForgetAutosaveFolder();
}

TEST_F(FoldersTest, CacheFileNamesAreFreshRandomHexadecimal)
{
    const wxString folder = MakeTestFolder();
    // The names owe nothing to the C library's generator.
    srand(7);
    const wxString first = MakeUniqueCacheFileName(folder);
    srand(7);
    const wxString second = MakeUniqueCacheFileName(folder);
    EXPECT_NE(first, second);
    for (const wxString& name : {first, second}) {
        ASSERT_EQ(name.length(), 16u);
        for (wxUniChar c : name)
            EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << name;
    }
    EXPECT_TRUE(wxFileName::DirExists(GetUserDataPath("cache")));
}

class FindOrCopyTest : public FoldersTest {
protected:
    FindOrCopyTest() : m_store(MakeTestFolder()), m_sources(MakeTestFolder()) {}

    wxString Source(const char* name, const std::string& bytes)
    {
        const wxString path = m_sources + "/" + name;
        WriteFile(path, bytes);
        return path;
    }

    wxString m_store;
    wxString m_sources;
};

TEST_F(FindOrCopyTest, AnIdenticalFileIsFoundUnderItsName)
{
    const std::string bytes(2048, 'q');  // the third read gives 0 bytes on both sides
    WriteFile(m_store + "/other", std::string(2048, 'r'));
    ASSERT_TRUE(MakePrivateFolder(m_store + "/folder"));
    WriteFile(m_store + "/.same", bytes);
    EXPECT_EQ(FindOrCopyFileInFolder(m_store, Source("picture.png", bytes)), ".same");
    EXPECT_EQ(CountEntries(m_store), 3u);

    WriteFile(m_store + "/empty", "");
    EXPECT_EQ(FindOrCopyFileInFolder(m_store, Source("nothing", "")), "empty");
}

TEST_F(FindOrCopyTest, ADifferentFileIsCopiedUnderANewName)
{
    std::string bytes(1024, 'a');
    WriteFile(m_store + "/near", bytes);
    bytes.back() = 'b';  // differs only in the last byte of the block
    const wxString name = FindOrCopyFileInFolder(m_store, Source("picture.png", bytes));
    ASSERT_EQ(name.length(), 16u);
    EXPECT_EQ(ReadFileBytes(m_store + "/" + name), bytes);
    EXPECT_EQ(CountEntries(m_store), 2u);

    // A longer file that starts alike is no match either.
    const wxString longer = FindOrCopyFileInFolder(m_store, Source("longer", bytes + "z"));
    EXPECT_NE(longer, name);
    EXPECT_EQ(ReadFileBytes(m_store + "/" + longer), bytes + "z");
}

TEST_F(FindOrCopyTest, AFailedCopyGivesAnEmptyName)
{
    EXPECT_EQ(FindOrCopyFileInFolder(m_store, m_sources + "/missing.png"), "");
    EXPECT_EQ(CountEntries(m_store), 0u);
    EXPECT_EQ(FindOrCopyFileInFolder(m_store + "/missing", Source("a.png", "abc")), "");
}

TEST(CommonPathPrefixTest, LongestSharedLeadingFolder)
{
    using Paths = std::vector<wxString>;
    const std::pair<Paths, const char*> cases[] = {
        {{"/a/b/x", "/a/c/y"}, "/a/"},
        {{"/ab/x", "/ac/y"}, "/"},
        {{"/a/b/x"}, "/a/b/"},
        {{"/a/b/x", "/a/b/x"}, "/a/b/"},
        {{"/a/b", "/a/b/c"}, "/a/"},
        {{"/A/x", "/a/x"}, "/"},
        {{"a/x", "b/x"}, ""},
        {{}, ""},
    };
    for (const auto& [paths, prefix] : cases)
        EXPECT_EQ(CommonPathPrefix(paths), prefix) << (paths.empty() ? "" : paths[0]);
}

TEST(IsPlainFileNameTest, RefusesAnythingThatLeavesTheFolder)
{
    const std::pair<const char*, bool> cases[] = {
        {"image.png", true}, {".hidden", true}, {"a..b", true}, {"", false},
        {".", false},        {"..", false},     {"../x", false}, {"/etc/passwd", false},
        {"a/b", false},      {"a\\b", false},
    };
    for (const auto& [name, plain] : cases)
        EXPECT_EQ(IsPlainFileName(name), plain) << name;
    EXPECT_FALSE(IsPlainFileName(wxString("a\0b", 3)));
}

TEST_F(FoldersTest, DictionariesNeedTheirAffixFile)
{
    const wxString data = MakeTestFolder();
    SetProgramDataFolder(data);
    EXPECT_TRUE(ListBuiltInDictionaries().empty());
    ASSERT_TRUE(MakePrivateFolder(data + "/dict"));
    for (const char* file : {"en_US.dic", "en_US.aff", "de_DE.dic", "fr.aff", ".xx.dic",
                             ".xx.aff"})
        WriteFile(data + "/dict/" + file, "x");
    EXPECT_EQ(ListBuiltInDictionaries(), wxArrayString(1, "en_US"));

    EXPECT_TRUE(ListUserDictionaries().empty());
    ASSERT_TRUE(MakePrivateFolder(GetUserDataPath("dict")));
    WriteFile(GetUserDataPath("dict/nl.dic"), "x");
    WriteFile(GetUserDataPath("dict/nl.aff"), "x");
    EXPECT_EQ(ListUserDictionaries(), wxArrayString(1, "nl"));
}

TEST_F(FoldersTest, TemplatesAreSortedAfterTheDefault)
{
    const wxString data = MakeTestFolder();
    SetProgramDataFolder(data);
    wxArrayString expected;
    expected.Add("Screenplay");
    EXPECT_EQ(ListBuiltInTemplates(), expected);

    ASSERT_TRUE(MakePrivateFolder(data + "/templates"));
    for (const char* file : {"Zeta.orvane.template", "Alpha.orvane.template", "Beta.template",
                             "Gamma.orvane", ".Hidden.orvane.template"})
        WriteFile(data + "/templates/" + file, "x");
    expected.Add("Alpha");
    expected.Add("Zeta");
    EXPECT_EQ(ListBuiltInTemplates(), expected);

    EXPECT_TRUE(ListUserTemplates().empty());
    ASSERT_TRUE(MakePrivateFolder(GetUserDataPath("templates")));
    WriteFile(GetUserDataPath("templates/b.orvane.template"), "x");
    WriteFile(GetUserDataPath("templates/B.orvane.template"), "x");
    wxArrayString user;
    user.Add("B");
    user.Add("b");
    EXPECT_EQ(ListUserTemplates(), user);
}

}  // namespace
