#include "prefs/prefs.h"

#include "foundation/applog.h"
#include "foundation/folders.h"
#include "harness/wx_test_environment.h"
#include "prefs/prefs_table.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <wx/colourdata.h>
#include <wx/dir.h>
#include <wx/display.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <clocale>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

wxString Key(const PrefDefinition& def)
{
    return wxString::FromUTF8(def.key);
}

void WriteFile(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened());
    ASSERT_EQ(file.Write(bytes.data(), bytes.size()), bytes.size());
}

class PrefsTest : public ::testing::Test {
protected:
    PrefsTest() : m_path(MakeTestFolder() + "/Orvane.conf") {}

    // A settings object on this test's file, loaded from it.
    std::unique_ptr<Prefs> Reloaded() const
    {
        auto prefs = std::make_unique<Prefs>(m_path);
        prefs->Load();
        return prefs;
    }

    wxString m_path;
};

TEST(PrefsTable, KeysAreUniqueAndListsAreNamedByPrefix)
{
    std::set<std::string> keys;
    const auto table = GetPrefTable();
    for (size_t row = 0; row < table.size(); ++row) {
        const PrefDefinition& def = table[row];
        SCOPED_TRACE(def.key);
        EXPECT_TRUE(keys.insert(def.key).second);
        EXPECT_EQ(FindPrefDefinition(Key(def)), static_cast<int>(row));
        EXPECT_EQ(Key(def).EndsWith("/"), def.type == PrefType::List);
        EXPECT_FALSE(Key(def).StartsWith("/"));
        EXPECT_TRUE(def.used_by != nullptr && def.used_by[0] != '\0');
    }
    // Names that a list's entries would take are no settings of their own.
    for (const PrefDefinition& list : table) {
        if (list.type != PrefType::List)
            continue;
        for (const PrefDefinition& def : table) {
            wxString rest;
            if (def.type != PrefType::List && Key(def).StartsWith(Key(list), &rest)) {
                EXPECT_FALSE(rest.IsNumber()) << def.key;
            }
        }
    }
    EXPECT_EQ(FindPrefDefinition("No such setting"), -1);
}

TEST(PrefsTable, EveryDefaultReadsAsItsType)
{
    // A default that does not parse asserts while the defaults are set.
    Prefs prefs{MakeTestFolder() + "/unused.conf"};
    for (const PrefDefinition& def : GetPrefTable()) {
        SCOPED_TRACE(def.key);
        if (def.default_value == nullptr)
            continue;
        const wxString text = wxString::FromUTF8(def.default_value);
        switch (def.type) {
        case PrefType::Bool:
            EXPECT_TRUE(text == "0" || text == "1");
            EXPECT_EQ(prefs.GetBool(Key(def)), text == "1");
            break;
        case PrefType::Int:
            EXPECT_EQ(wxString::Format("%ld", prefs.GetInt(Key(def))), text);
            break;
        case PrefType::Double:
            EXPECT_DOUBLE_EQ(prefs.GetDouble(Key(def)), std::stod(def.default_value));
            break;
        case PrefType::Text:
            EXPECT_EQ(prefs.GetString(Key(def)), text);
            break;
        case PrefType::Colour:
            EXPECT_EQ(prefs.GetColour(Key(def)).GetAsString(wxC2S_HTML_SYNTAX), text);
            break;
        case PrefType::List:
            EXPECT_TRUE(text.empty());
            EXPECT_TRUE(prefs.GetStringList(Key(def)).empty());
            break;
        }
    }
}

TEST(PrefsDefaults, DefaultsThatFeaturesRelyOn)
{
    Prefs prefs{MakeTestFolder() + "/unused.conf"};
    EXPECT_FALSE(prefs.GetBool("Smart quotes"));
    EXPECT_TRUE(prefs.GetBool("Smart selection"));
    EXPECT_FALSE(prefs.GetBool("Autocorrect"));
    EXPECT_TRUE(prefs.GetBool("Spell checking"));
    EXPECT_TRUE(prefs.GetBool("Multiple windows"));
    EXPECT_TRUE(prefs.GetBool("Application window/Maximized"));
    EXPECT_FALSE(prefs.GetBool("Application window/Fullscreen"));
    EXPECT_FALSE(prefs.GetBool("Load last document"));
    EXPECT_TRUE(prefs.GetBool("Tools/Fountain enabled"));
    EXPECT_TRUE(prefs.GetBool("Warnings/Extensions"));
    EXPECT_EQ(prefs.GetInt("Last set timer"), 1800);
    EXPECT_EQ(prefs.GetInt("UI theme"), 0);
    EXPECT_DOUBLE_EQ(prefs.GetDouble("UI brightness"), 0.5);
    EXPECT_DOUBLE_EQ(prefs.GetDouble("Zoom"), 1.0);
    EXPECT_EQ(prefs.GetInt("Index cards show"), 2);
    EXPECT_EQ(prefs.GetInt("Fountain editor/Height"), -1);
    EXPECT_EQ(prefs.GetColour("Colors/Create synopsis"), wxColour(0x40, 0xA0, 0xFF));
    EXPECT_EQ(prefs.GetColour("Colors/Custom text"), *wxBLACK);
    EXPECT_EQ(prefs.GetColour("Colors/Custom background"), *wxWHITE);
    EXPECT_EQ(prefs.GetString("Default font"), "Nimbus Mono PS");
    EXPECT_EQ(prefs.GetString("Name"), "");
    EXPECT_TRUE(prefs.GetBool("Script errors/Capitalize"));
}

TEST(PrefsDefaults, WindowDefaultsFitTheScreen)
{
    Prefs prefs{MakeTestFolder() + "/unused.conf"};
    const wxRect area = wxDisplay().GetClientArea();
    const wxRect frame(prefs.GetInt("Application window/Xpos"),
                       prefs.GetInt("Application window/Ypos"),
                       prefs.GetInt("Application window/Width"),
                       prefs.GetInt("Application window/Height"));
    EXPECT_EQ(frame.GetTopLeft(), area.GetTopLeft() + wxPoint(50, 50));
    EXPECT_GT(frame.width, 0);
    EXPECT_GT(frame.height, 0);
    EXPECT_LE(frame.width, 960);
    EXPECT_LE(frame.height, 700);
    EXPECT_TRUE(area.Contains(frame)) << frame.x << "," << frame.y << " " << frame.width << "x"
                                      << frame.height;
    EXPECT_FALSE(prefs.GetString("Document directory").empty());
}

TEST_F(PrefsTest, SetDefaultsPutsEverySettingBack)
{
    Prefs prefs(m_path);
    prefs.SetBool("Smart quotes", true);
    prefs.SetStringList("Find history/", wxArrayString(1, "x"));
    prefs.SetColour("Colors/Highlight", *wxRED);
    prefs.SetDefaults();
    EXPECT_FALSE(prefs.GetBool("Smart quotes"));
    EXPECT_TRUE(prefs.GetStringList("Find history/").empty());
    EXPECT_EQ(prefs.GetColour("Colors/Highlight"), wxColour(0xFF, 0xFF, 0x00));
}

// A value unlike the default for every row, of the row's type; texts and
// list entries carry characters that a settings file must escape.
void SetUnusualValues(Prefs& prefs)
{
    int n = 0;
    for (const PrefDefinition& def : GetPrefTable()) {
        const wxString key = Key(def);
        ++n;
        switch (def.type) {
        case PrefType::Bool: prefs.SetBool(key, !prefs.GetBool(key)); break;
        case PrefType::Int: prefs.SetInt(key, -1000 * n - 7); break;
        case PrefType::Double: prefs.SetDouble(key, 1.0 / (n + 3)); break;
        case PrefType::Colour: prefs.SetColour(key, wxColour(n, 255 - n, 0x3C)); break;
        case PrefType::Text:
            prefs.SetString(key, wxString::Format(" %s \"q\" = #; [g] a\\b\n\tc $HOME %%d ", key) +
                                     wxString::FromUTF8("\xC3\xA9\xE2\x80\x99\xF0\x9F\x8E\xAC "));
            break;
        case PrefType::List: {
            wxArrayString list;
            list.Add(key + " first");
            list.Add("");
            list.Add(wxString::FromUTF8("/home/\xC3\xBC/a b.orvane"));
            list.Add(" = \\ \n ");
            prefs.SetStringList(key, list);
            break;
        }
        }
    }
    prefs.SetInt("Last set timer", 45);
    prefs.SetInt("Autosave interval", 12);
    prefs.SetInt("UI theme", 16);
}

void ExpectSameValues(const Prefs& a, const Prefs& b)
{
    for (const PrefDefinition& def : GetPrefTable()) {
        const wxString key = Key(def);
        SCOPED_TRACE(def.key);
        switch (def.type) {
        case PrefType::Bool: EXPECT_EQ(a.GetBool(key), b.GetBool(key)); break;
        case PrefType::Int: EXPECT_EQ(a.GetInt(key), b.GetInt(key)); break;
        case PrefType::Double: EXPECT_EQ(a.GetDouble(key), b.GetDouble(key)); break;
        case PrefType::Text: EXPECT_EQ(a.GetString(key), b.GetString(key)); break;
        case PrefType::Colour: EXPECT_EQ(a.GetColour(key), b.GetColour(key)); break;
        case PrefType::List: EXPECT_EQ(a.GetStringList(key), b.GetStringList(key)); break;
        }
    }
}

TEST_F(PrefsTest, EverySettingSurvivesSaveAndLoad)
{
    Prefs saved(m_path);
    SetUnusualValues(saved);
    ASSERT_TRUE(saved.Save());

    Prefs loaded(m_path);
    EXPECT_TRUE(loaded.Load());
    ExpectSameValues(saved, loaded);
    // And the defaults are not what was saved, so the load did something.
    EXPECT_NE(loaded.GetInt("Index cards show"), Prefs(m_path).GetInt("Index cards show"));
}

TEST_F(PrefsTest, FileIsPrivateAndValuesHaveStableForms)
{
    Prefs prefs(m_path);
    prefs.SetColour("Colors/Highlight", wxColour(0x0A, 0xB0, 0xFF));
    prefs.SetDouble("Zoom", 1.25);
    prefs.SetBool("Smart quotes", true);
    ASSERT_TRUE(prefs.Save());

    struct stat info {};
    ASSERT_EQ(stat(m_path.fn_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::string text = ReadFileBytes(m_path);
    EXPECT_NE(text.find("Highlight=#0AB0FF\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Zoom=1.25\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Smart\\ quotes=1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[Application\\ window]\nXpos="), std::string::npos) << text;
}

TEST_F(PrefsTest, StoredValuesOverrideDefaultsAndBadOnesAreIgnored)
{
    WriteFile(m_path,
              "Name=Dana Writer\n"
              "Smart quotes=true\n"
              "Zoom=2.5\n"
              "UI brightness=nan\n"
              "Spell checking=maybe\n"
              "Index cards show=x2\n"
              "Some future setting=42\n"
              "[Colors]\n"
              "Highlight=#00ff00\n"
              "Create synopsis=not a colour\n"
              "[Application window]\n"
              "Width=1234\n"
              "[Find history]\n"
              "0=alpha\n"
              "1=beta\n"
              "3=after a gap\n");
    Prefs prefs(m_path);
    EXPECT_TRUE(prefs.Load());
    EXPECT_EQ(prefs.GetString("Name"), "Dana Writer");
    EXPECT_TRUE(prefs.GetBool("Smart quotes"));
    EXPECT_DOUBLE_EQ(prefs.GetDouble("Zoom"), 2.5);
    EXPECT_EQ(prefs.GetColour("Colors/Highlight"), wxColour(0, 0xFF, 0));
    EXPECT_EQ(prefs.GetInt("Application window/Width"), 1234);
    wxArrayString history;
    history.Add("alpha");
    history.Add("beta");
    EXPECT_EQ(prefs.GetStringList("Find history/"), history);
    // Unreadable values keep their defaults.
    EXPECT_DOUBLE_EQ(prefs.GetDouble("UI brightness"), 0.5);
    EXPECT_TRUE(prefs.GetBool("Spell checking"));
    EXPECT_EQ(prefs.GetInt("Index cards show"), 2);
    EXPECT_EQ(prefs.GetColour("Colors/Create synopsis"), wxColour(0x40, 0xA0, 0xFF));
}

TEST_F(PrefsTest, LoadStartsFromDefaults)
{
    WriteFile(m_path, "Name=Stored\n");
    Prefs prefs(m_path);
    prefs.SetBool("Smart quotes", true);
    prefs.SetString("Name", "In memory");
    prefs.Load();
    EXPECT_FALSE(prefs.GetBool("Smart quotes"));
    EXPECT_EQ(prefs.GetString("Name"), "Stored");
}

TEST_F(PrefsTest, StoredValuesWithSpecialReadRules)
{
    struct Case {
        const char* key;
        const char* stored;
        long read;
    };
    const Case cases[] = {
        {"Last set timer", "0", 1800},      {"Last set timer", "-30", 1800},
        {"Last set timer", "1", 1},         {"Last set timer", "5400", 5400},
        {"Autosave interval", "61", 5},     {"Autosave interval", "60", 60},
        {"Autosave interval", "1", 1},      {"Autosave interval", "0", 5},
        {"UI theme", "2", 0},               {"UI theme", "3", 1},
        {"UI theme", "18", 16},             {"UI theme", "16", 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        WriteFile(m_path, std::string(c.key) + "=" + c.stored + "\n");
        EXPECT_EQ(Reloaded()->GetInt(c.key), c.read);
    }
    // The rules are for stored values: what is set in memory stays.
    Prefs prefs(m_path);
    prefs.SetInt("Autosave interval", 90);
    EXPECT_EQ(prefs.GetInt("Autosave interval"), 90);
}

TEST_F(PrefsTest, DamagedFilesLeaveDefaultsAndAreReplacedBySave)
{
    const std::string damaged[] = {
        std::string("\x00\x01\xFF\xFE garbage\x00[[[=\n", 18),
        "[Colors\nHighlight=#123456\n=\n[]\n==\n\\=1\n \\ =2\n",
        "\xC3\x28\xA0\xA1 Name=\xFF\xFE\n[Application window\n",
        "[Colors]\nHighlight=#111111\n[Colors]\nHighlight=#222222\n[colors]\n[Colors/]\n",
        "[a/../..]\nSmart quotes=1\n[/]\nSmart quotes=1\n[.]\nx=1\n[Warnings]]\nBackup=0\n",
        "Name=\"unterminated\nName2=trailing\\\nName3=\\\n[Find history]\n0=a\n0=b\n",
        "a/b/c=1\n/Smart quotes=1\n../Smart quotes=1\n[Find history/x]\n0=q\n",
        std::string(100000, 'x'),
    };
    for (const std::string& bytes : damaged) {
        WriteFile(m_path, bytes);
        Prefs prefs(m_path);
        prefs.Load();
        EXPECT_FALSE(prefs.GetBool("Smart quotes"));
        EXPECT_EQ(prefs.GetInt("Last set timer"), 1800);

        prefs.SetString("Name", "Repaired");
        ASSERT_TRUE(prefs.Save());
        EXPECT_EQ(Reloaded()->GetString("Name"), "Repaired");
        EXPECT_EQ(ReadFileBytes(m_path).find("garbage"), std::string::npos);
    }
}

// The names in a folder.
std::set<wxString> FolderContents(const wxString& folder)
{
    std::set<wxString> names;
    wxDir dir(folder);
    wxString name;
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
        names.insert(name);
    return names;
}

TEST_F(PrefsTest, UnusableFilePlaceKeepsDefaultsAndSaveReportsFailure)
{
    ASSERT_TRUE(wxFileName::Mkdir(m_path));
    Prefs prefs(m_path);
    prefs.SetBool("Smart quotes", true);
    EXPECT_FALSE(prefs.Load());
    EXPECT_FALSE(prefs.GetBool("Smart quotes"));
    prefs.SetBool("Smart quotes", true);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(wxFileName::DirExists(m_path));
    // No half-written file is left beside it.
    EXPECT_EQ(FolderContents(wxFileName(m_path).GetPath()), std::set<wxString>{"Orvane.conf"});
}

// Limits the size of files the process may write, so that writes fail
// beyond it (whoever the user is).
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_old);
        m_old_handler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        signal(SIGXFSZ, m_old_handler);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit m_old {};
    void (*m_old_handler)(int) = nullptr;
};

TEST_F(PrefsTest, FailedSaveLeavesTheOldFileAndNoOther)
{
    Prefs prefs(m_path);
    prefs.SetString("Name", "Kept");
    ASSERT_TRUE(prefs.Save());
    const std::string before = ReadFileBytes(m_path);
    ASSERT_GT(before.size(), 200u);

    prefs.SetString("Name", "Lost");
    bool saved = true;
    {
        ScopedFileSizeLimit limit(100);
        saved = prefs.Save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(ReadFileBytes(m_path), before);
    EXPECT_EQ(FolderContents(wxFileName(m_path).GetPath()), std::set<wxString>{"Orvane.conf"});
    EXPECT_EQ(Reloaded()->GetString("Name"), "Kept");
}

TEST_F(PrefsTest, MissingFileLeavesDefaults)
{
    Prefs prefs(m_path);
    EXPECT_FALSE(prefs.Load());
    EXPECT_EQ(prefs.GetInt("Last set timer"), 1800);
}

TEST_F(PrefsTest, ShorterListLeavesNoOldEntriesBehind)
{
    Prefs prefs(m_path);
    prefs.SetStringList("Recent documents/", wxArrayString(5, wxString("/a.orvane")));
    ASSERT_TRUE(prefs.Save());
    prefs.SetStringList("Recent documents/", wxArrayString(2, wxString("/b.orvane")));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(ReadFileBytes(m_path).find("a.orvane"), std::string::npos);
    auto loaded = Reloaded();
    EXPECT_EQ(loaded->GetStringList("Recent documents/").size(), 2u);
    EXPECT_EQ(loaded->GetInt("Recent documents/List items"), 10);
}

TEST(PrefsLists, AddToStringListKeepsOneCopyNewestFirst)
{
    struct Case {
        std::vector<const char*> before;
        const char* text;
        size_t max_items;
        std::vector<const char*> after;
    };
    const Case cases[] = {
        {{}, "a", 10, {"a"}},
        {{"a", "b", "c"}, "c", 10, {"c", "a", "b"}},
        {{"a", "b", "c"}, "a", 10, {"a", "b", "c"}},
        {{"a", "B", "b"}, "b", 10, {"b", "a", "B"}},
        {{"a", "b", "c"}, "d", 3, {"d", "a", "b"}},
        {{"a", "b", "c", "d"}, "x", 2, {"x", "a"}},
        {{"a"}, "b", 0, {}},
    };
    Prefs prefs{MakeTestFolder() + "/unused.conf"};
    for (const Case& c : cases) {
        wxArrayString before, after;
        for (const char* s : c.before)
            before.Add(s);
        for (const char* s : c.after)
            after.Add(s);
        prefs.SetStringList("Search history/", before);
        prefs.AddToStringList("Search history/", c.text, c.max_items);
        EXPECT_EQ(prefs.GetStringList("Search history/"), after) << c.text;
    }
}

TEST_F(PrefsTest, ColourDialogDataRoundTrips)
{
    Prefs prefs(m_path);
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(wxColour(1, 2, 3));
    for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i)
        data.SetCustomColour(i, wxColour(i * 10, 255 - i, 7));
    prefs.SetColourData(data);
    ASSERT_TRUE(prefs.Save());

    const wxColourData read = Reloaded()->GetColourData();
    EXPECT_EQ(read.ToString(), data.ToString());
    EXPECT_EQ(read.GetCustomColour(15), wxColour(150, 240, 7));

    prefs.SetString("Colors/Color data", "not colour data");
    EXPECT_EQ(prefs.GetColourData().ToString(), wxColourData().ToString());
}

TEST(PrefsAccess, UnknownOrMistypedKeyAssertsAndGivesNeutralValue)
{
    Prefs prefs{MakeTestFolder() + "/unused.conf"};
    bool flag = true;
    long number = 5;
    wxString text = "x";
    wxColour colour;
    EXPECT_NONFATAL_FAILURE(flag = prefs.GetBool("Smart Quotes"), "unknown setting");
    EXPECT_NONFATAL_FAILURE(number = prefs.GetInt("No such"), "unknown setting");
    EXPECT_NONFATAL_FAILURE(text = prefs.GetString("Zoom"), "is a number");
    EXPECT_NONFATAL_FAILURE(colour = prefs.GetColour("Colors/Nothing"), "unknown setting");
    EXPECT_NONFATAL_FAILURE(prefs.SetDouble("Name", 2.0), "is a text");
    EXPECT_NONFATAL_FAILURE(prefs.GetStringList("Find history"), "unknown setting");
    EXPECT_FALSE(flag);
    EXPECT_EQ(number, 0);
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(colour, *wxBLACK);
    EXPECT_EQ(prefs.GetString("Name"), "");
}

TEST(PrefsAccess, FlagsAndIntegersReadEachOther)
{
    Prefs prefs{MakeTestFolder() + "/unused.conf"};
    prefs.SetInt("Revision colors", 0);
    EXPECT_FALSE(prefs.GetBool("Revision colors"));
    prefs.SetInt("Revision colors", 2);
    EXPECT_TRUE(prefs.GetBool("Revision colors"));
    prefs.SetBool("Revision colors", true);
    EXPECT_EQ(prefs.GetInt("Revision colors"), 1);
    prefs.SetInt("Smart quotes", 7);
    EXPECT_TRUE(prefs.GetBool("Smart quotes"));
    EXPECT_EQ(prefs.GetInt("Smart quotes"), 1);
}

// Sets the numeric locale for its lifetime; false when the system has none
// of the given names.
class ScopedNumericLocale {
public:
    explicit ScopedNumericLocale(std::initializer_list<const char*> names)
        : m_old(std::setlocale(LC_NUMERIC, nullptr))
    {
        for (const char* name : names) {
            if (std::setlocale(LC_NUMERIC, name) != nullptr) {
                m_set = true;
                break;
            }
        }
    }
    ~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, m_old.c_str()); }
    bool IsSet() const { return m_set; }

private:
    std::string m_old;
    bool m_set = false;
};

TEST_F(PrefsTest, DoublesUseAPointWhateverTheLocale)
{
    auto round_trip = [this] {
        Prefs prefs(m_path);
        prefs.SetDouble("UI brightness", 0.37);
        prefs.SetDouble("Zoom", 1.0 / 3.0);
        ASSERT_TRUE(prefs.Save());
        const std::string text = ReadFileBytes(m_path);
        EXPECT_NE(text.find("UI\\ brightness=0.37\n"), std::string::npos) << text;
        auto loaded = Reloaded();
        EXPECT_EQ(loaded->GetDouble("UI brightness"), 0.37);
        EXPECT_EQ(loaded->GetDouble("Zoom"), 1.0 / 3.0);
        WriteFile(m_path, "Zoom=1,5\n");
        EXPECT_DOUBLE_EQ(Reloaded()->GetDouble("Zoom"), 1.0);
    };
    round_trip();

    ScopedNumericLocale comma({"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"});
    if (!comma.IsSet())
        GTEST_SKIP() << "no locale with a decimal comma on this system";
    ASSERT_STREQ(localeconv()->decimal_point, ",");
    round_trip();
}

TEST_F(PrefsTest, PaneLayoutIsTakenFromTheLayoutSourceWhileOneIsSet)
{
    Prefs prefs(m_path);
    prefs.SetString("Application window/Layout", "held|");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Reloaded()->GetString("Application window/Layout"), "held|");

    prefs.SetLayoutSource([] { return wxString("layout2|name=a;|vl-toolbar=vertical;|"); });
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Reloaded()->GetString("Application window/Layout"),
              "layout2|name=a;|vl-toolbar=vertical;|");

    // An empty answer, or no source, keeps the layout held.
    prefs.SetLayoutSource([] { return wxString(); });
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Reloaded()->GetString("Application window/Layout"),
              "layout2|name=a;|vl-toolbar=vertical;|");
    prefs.SetLayoutSource({});
    prefs.SetString("Application window/Layout", "held again|");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(Reloaded()->GetString("Application window/Layout"), "held again|");
}

// Makes a log the process-wide one for the test's duration.
class InstalledLog {
public:
    InstalledLog() : m_data_home("XDG_DATA_HOME", MakeTestFolder()) { gApplicationLog = &log; }
    ~InstalledLog() { gApplicationLog = nullptr; }
    ScopedEnv m_data_home;
    ApplicationLog log;
};

TEST_F(PrefsTest, LoadAndSaveAreLogged)
{
    InstalledLog installed;
    Prefs prefs(m_path);
    prefs.Save();
    prefs.Load();
    const std::string text = ReadFileBytes(installed.log.GetPath());
    const size_t saving = text.find(": Saving preferences\n");
    const size_t loading = text.find(": Loading preferences\n");
    ASSERT_NE(saving, std::string::npos) << text;
    ASSERT_NE(loading, std::string::npos) << text;
    EXPECT_LT(saving, loading);
}

TEST(PrefsGlobal, OneObjectOnTheUsersSettingsFile)
{
    EXPECT_EQ(&GetPrefs(), &GetPrefs());
    EXPECT_EQ(GetPrefs().GetFilePath(), GetSettingsFilePath());
    EXPECT_TRUE(GetPrefs().GetFilePath().StartsWith(TestConfigHome()));
}

}  // namespace
