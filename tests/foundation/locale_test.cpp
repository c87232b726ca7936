#include "foundation/locale.h"

#include "foundation/applog.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Whether the C library has a compiled locale of the language ("en", "cy"),
// in its archive or in a folder of its own.
bool SystemHasLocaleOf(const std::string& language)
{
    std::vector<std::string> names =
        LocaleArchiveNames(ReadFileBytes("/usr/lib/locale/locale-archive"));
    wxDir folder("/usr/lib/locale");
    wxString entry;
    for (bool more = folder.IsOpened() && folder.GetFirst(&entry); more;
         more = folder.GetNext(&entry))
        names.push_back(entry.utf8_string());
    for (const std::string& name : names) {
        if (name.substr(0, name.find_first_of("_.@")) == language)
            return true;
    }
    return false;
}

// A process-wide application log in a fresh user data folder.
class LocaleLogTest : public ::testing::Test {
protected:
    LocaleLogTest() : m_data_home("XDG_DATA_HOME", MakeTestFolder())
    {
        m_log = std::make_unique<ApplicationLog>();
        gApplicationLog = m_log.get();
    }

    ~LocaleLogTest() override
    {
        ResetLocale();
        gApplicationLog = nullptr;
    }

    std::string LogText() const { return ReadFileBytes(m_log->GetPath()); }

    ScopedEnv m_data_home;
    std::unique_ptr<ApplicationLog> m_log;
};

TEST_F(LocaleLogTest, UnknownSystemLanguageUsesTheDefaultLanguage)
{
    InitializeLocaleForLanguage(wxLANGUAGE_UNKNOWN);
    EXPECT_NE(gLocale, nullptr);
    EXPECT_NE(LogText().find(": Setting locale to: wxLANGUAGE_DEFAULT (was wxLANGUAGE_UNKNOWN)\n"),
              std::string::npos)
        << LogText();
}

TEST_F(LocaleLogTest, DefaultLanguageIsLoggedByName)
{
    InitializeLocaleForLanguage(wxLANGUAGE_DEFAULT);
    EXPECT_NE(gLocale, nullptr);
    EXPECT_NE(LogText().find(": Setting locale to: wxLANGUAGE_DEFAULT\n"), std::string::npos)
        << LogText();
}

TEST_F(LocaleLogTest, RightToLeftLanguagesSetNoLocale)
{
    for (int language : {wxLANGUAGE_ARABIC, wxLANGUAGE_HEBREW}) {
        InitializeLocaleForLanguage(language);
        EXPECT_EQ(gLocale, nullptr);
        const std::string line =
            ": Not setting locale to: " + wxLocale::GetLanguageName(language).utf8_string() + "\n";
        EXPECT_NE(LogText().find(line), std::string::npos) << LogText();
    }
    EXPECT_EQ(LogText().find("Setting locale to: "), std::string::npos);
}

TEST_F(LocaleLogTest, NamedLanguageIsLoggedWithItsLocaleName)
{
    ScopedProcessLocale process;
    InitializeLocaleForLanguage(wxLANGUAGE_ENGLISH_US);
    const std::string line = ": Setting locale to: English (United States) (en_US)\n";
    EXPECT_NE(LogText().find(line), std::string::npos) << LogText();
    EXPECT_NE(wxTranslations::Get(), nullptr);
    // A second call replaces the first locale.
    InitializeLocale();
    EXPECT_NE(wxTranslations::Get(), nullptr);
}

TEST_F(LocaleLogTest, LanguageWithoutALocaleKeepsTheProcessLocaleAndSetsItsTranslations)
{
    if (SystemHasLocaleOf("cy"))
        GTEST_SKIP() << "the system has a Welsh locale";
    ScopedProcessLocale process;
    const std::string before = std::setlocale(LC_ALL, nullptr);
    InitializeLocaleForLanguage(wxLANGUAGE_WELSH);
    EXPECT_EQ(gLocale, nullptr);
    EXPECT_NE(wxTranslations::Get(), nullptr);
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
    EXPECT_NE(LogText().find(": Setting locale to: Welsh (cy_GB)\n"), std::string::npos)
        << LogText();
    // A right-to-left language that follows drops those translations.
    InitializeLocaleForLanguage(wxLANGUAGE_HEBREW);
    EXPECT_EQ(wxTranslations::Get(), nullptr);
}

TEST_F(LocaleLogTest, EnglishWithoutALocaleTakesTheUtf8CLocale)
{
    if (SystemHasLocaleOf("en"))
        GTEST_SKIP() << "the system has an English locale";
    ScopedProcessLocale process;
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    InitializeLocaleForLanguage(wxLANGUAGE_ENGLISH_UK);
    EXPECT_STREQ(std::setlocale(LC_ALL, nullptr), "C.UTF-8");
    EXPECT_NE(wxTranslations::Get(), nullptr);
}

// A locale archive as the C library writes it: the header, a name table of
// three entries (the middle one unused), then the names.
std::string MakeLocaleArchive()
{
    const uint32_t header[14] = {0xde020109, 1, 56, 2, 3, 92, 22, 22, 0, 0, 0, 0, 0, 0};
    const uint32_t table[9] = {7, 92, 1, 0, 0, 0, 9, 103, 1};
    std::string archive(reinterpret_cast<const char*>(header), sizeof header);
    archive.append(reinterpret_cast<const char*>(table), sizeof table);
    archive.append("en_US.utf8\0de_DE.utf8\0", 22);
    return archive;
}

TEST(LocaleArchiveTest, ReadsTheNamesOfTheUsedEntries)
{
    const std::string archive = MakeLocaleArchive();
    ASSERT_EQ(archive.size(), 114u);
    const std::vector<std::string> expected = {"en_US.utf8", "de_DE.utf8"};
    EXPECT_EQ(LocaleArchiveNames(archive), expected);

    // Damaged or foreign data gives no names, or only those it holds whole.
    struct Case {
        const char* what;
        size_t offset;
        uint32_t value;
        size_t size;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"another magic number", 0, 0x12345678, 114, {}},
        {"a name table past the end", 8, 200, 114, {}},
        {"more entries than the data holds", 16, 0x10000000, 114, {}},
        {"a name past the end", 60, 500, 114, {"de_DE.utf8"}},
        {"a name at offset zero", 60, 0, 114, {"de_DE.utf8"}},
        {"an entry without a locale record", 64, 0, 114, {"de_DE.utf8"}},
        {"an unterminated last name", 0, 0xde020109, 113, {"en_US.utf8"}},
        {"a header cut short", 0, 0xde020109, 40, {}},
    };
    for (const Case& c : cases) {
        std::string data = archive;
        std::memcpy(data.data() + c.offset, &c.value, sizeof c.value);
        data.resize(c.size);
        EXPECT_EQ(LocaleArchiveNames(data), c.names) << c.what;
    }
}

TEST(EnglishNumberTest, FormatsWithAFullStop)
{
    struct {
        const char* format;
        double value;
        const char* expected;
    } const cases[] = {
        {"%.2f", 1.5, "1.50"},      {"%.1f", 1.25, "1.2"},        {"%.3f", 0.25, "0.250"},
        {"%.1f", -12.0, "-12.0"},   {"%.2f", 1234567.0, "1234567.00"},
        {"scale %.1f%%", 2.0, "scale 2.0%"},
        // Anything but one conversion of a floating-point value is refused.
        {"%d", 1.5, ""},            {"%s", 1.5, ""},              {"%.1f %.1f", 1.5, ""},
        {"plain", 1.5, ""},         {"%n", 1.5, ""},              {"%", 1.5, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatEnglishNumber(c.format, c.value), c.expected) << c.format;
}

TEST(EnglishNumberTest, ParsesTheNumberAtTheStart)
{
    struct {
        const char* text;
        double expected;
    } const cases[] = {
        {"1.50", 1.5}, {"2.5pt", 2.5}, {"", 0},          {"pt", 0},        {"  -3.25e1x", -32.5},
        {"1,5", 1},    {"+.5", 0.5},   {"12", 12},       {"0.001", 0.001},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseEnglishNumber(c.text), c.expected) << c.text;
    EXPECT_EQ(GetDefaultLocaleName(), "en_US");
}

TEST(EnglishNumberTest, DecimalCommaLocaleDoesNotChangeTheFileForm)
{
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    const char* comma_locale = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr &&
            std::string(std::localeconv()->decimal_point) == ",") {
            comma_locale = name;
            break;
        }
    }
    if (comma_locale == nullptr) {
        std::setlocale(LC_ALL, saved.c_str());
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    }
    EXPECT_EQ(FormatEnglishNumber("%.2f", 1.5), "1.50");
    EXPECT_DOUBLE_EQ(ParseEnglishNumber("1.50"), 1.5);
    // The process locale is left as it was.
    EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",");
    std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
