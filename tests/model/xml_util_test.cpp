// Attribute reading by ASCII name, as the style reader uses it for its
// flag and indent tables.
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
