// Attribute reading by ASCII name, as the style reader uses it for its
// flag and indent tables, and numbers read from attributes.
#include "model/xml_util.h"

#include "model/scriptstyle.h"
#include "xml_fixtures.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlAsciiAttribute, FindsOnlyTheExactNameAndLeavesTheValueWhenAbsent)
{
    const ParsedXml parsed =
        ParseXml(wxString::FromUTF8("<s a='1' ab='2' Keep='3' k\xc3\xa9='4' empty=''/>"));
    ASSERT_NE(parsed.root(), nullptr);
    const struct {
        const char* name;
        bool found;
        const char* value;
    } cases[] = {
        {"a", true, "1"},     {"ab", true, "2"},      {"abc", false, "untouched"},
        {"b", false, "untouched"}, {"keep", false, "untouched"}, {"Keep", true, "3"},
        {"k", false, "untouched"}, {"empty", true, ""},  {"", false, "untouched"},
    };
    for (const auto& c : cases) {
        wxString value = "untouched";
        EXPECT_EQ(GetXmlAsciiAttribute(parsed.root(), c.name, &value), c.found) << c.name;
        EXPECT_EQ(value, c.value) << c.name;
    }
    // Names given as wide literals are compared the same way.
    EXPECT_EQ(GetXmlText(parsed.root(), wxS("ab")), "2");
    EXPECT_EQ(GetXmlText(parsed.root(), wxS("abc"), "absent"), "absent");
    EXPECT_EQ(GetXmlText(parsed.root(), wxS("keep"), "absent"), "absent");
    EXPECT_EQ(GetXmlText(parsed.root(), L"k\u00e9"), "4");
    EXPECT_EQ(GetXmlText(parsed.root(), L"k\u00e8", "absent"), "absent");
    EXPECT_EQ(GetXmlInt(parsed.root(), wxS("Keep")), 3);
    EXPECT_EQ(GetXmlInt(parsed.root(), wxS("k"), -1), -1);
    EXPECT_FALSE(GetXmlTrue(parsed.root(), wxS("a"), true));
    EXPECT_TRUE(GetXmlTrue(nullptr, wxS("a"), true));
}

// Numbers are read as the C library's strtoll reads them, clamped to 32 bits.
TEST(XmlNumbers, ReadAsTheCLibraryReadsThemClampedTo32Bits)
{
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {
        {"42", 42},
        {"  \t\n-17", -17},
        {"+8", 8},
        {"007", 7},
        {"12px", 12},
        {"1 2", 1},
        {"", 0},
        {"-", 0},
        {"+-5", 0},
        {"- 5", 0},
        {"x9", 0},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"99999999999999999999999", INT32_MAX},
        {"-99999999999999999999999", INT32_MIN},
        {"\xd9\xa3", 0},  // an Arabic-Indic digit is no digit
        {"\xc2\xa0" "5", 0},  // nor is a no-break space a blank
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseXmlInt(wxString::FromUTF8(c.text)), c.value) << c.text;
}

TEST(XmlAsciiAttribute, NumberModesAreReadByTheirExactNames)
{
    EXPECT_EQ(NumberModeFromText("AB2", false), uint32_t{kNumberModeAB2});
    EXPECT_EQ(NumberModeFromText("xiv", true), uint32_t{kNumberModeLowerRoman});
    EXPECT_EQ(NumberModeFromText("xiv", false), 0u) << "roman names only where allowed";
    EXPECT_EQ(NumberModeFromText("AB", false), 0u);
    EXPECT_EQ(NumberModeFromText("AB22", false), 0u);
    EXPECT_EQ(NumberModeFromText("", true), 0u);
}

}  // namespace
