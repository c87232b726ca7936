#include "foundation/locale.h"

#include "foundation/applog.h"
#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/intl.h>

#include <clocale>
#include <cmath>
#include <string>

namespace {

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
        gLocale.reset();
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
    InitializeLocaleForLanguage(wxLANGUAGE_ENGLISH_US);
    ASSERT_NE(gLocale, nullptr);
    const std::string line = ": Setting locale to: English (United States) (" +
                             gLocale->GetName().utf8_string() + ")\n";
    EXPECT_NE(LogText().find(line), std::string::npos) << LogText();
    // A second call replaces the first locale.
    InitializeLocale();
    EXPECT_NE(gLocale, nullptr);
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
