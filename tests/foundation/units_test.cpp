#include "foundation/units.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <utility>

namespace {

TEST(UnitsTest, ConversionsTruncateTowardZeroAndRefuseUnknownUnits)
{
    struct Case {
        double value;
        int unit;
        int tenths;
    } const cases[] = {
        {1.5, kUnitInches, 381},  {12, kUnitPoints, 42},   {2.54, kUnitCentimetres, 254},
        {3, kUnitMillimetres, 30}, {-1.5, kUnitInches, -381}, {-12, kUnitPoints, -42},
        {1, 3, kNoUnitTenths},     {1, 5, kNoUnitTenths},   {1, -1, kNoUnitTenths},
        {1e300, kUnitCentimetres, INT_MAX}, {-1e300, kUnitCentimetres, INT_MIN},
        {NAN, kUnitInches, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToTenthsOfMillimetre(c.value, c.unit), c.tenths) << c.value << " unit " << c.unit;

    EXPECT_DOUBLE_EQ(FromTenthsOfMillimetre(381, kUnitInches), 1.5);
    EXPECT_NEAR(FromTenthsOfMillimetre(42, kUnitPoints), 11.9055, 0.0001);
    EXPECT_DOUBLE_EQ(FromTenthsOfMillimetre(254, kUnitCentimetres), 2.54);
    EXPECT_DOUBLE_EQ(FromTenthsOfMillimetre(30, kUnitMillimetres), 3.0);
    EXPECT_EQ(FromTenthsOfMillimetre(100, 4), kNoUnitValue);
}

TEST(UnitsTest, NearlyEqualHasAStrictBound)
{
    EXPECT_FALSE(NearlyEqual(0.0, 0.0001));
    EXPECT_TRUE(NearlyEqual(0.0, 0.00009));
    EXPECT_TRUE(NearlyEqual(-0.00009, 0.0));
    EXPECT_TRUE(NearlyEqual(5.0, 5.0));
}

TEST(UnitsTest, ParseMeasurementReadsTheUnitMarksInOrder)
{
    struct Case {
        const char* text;
        int default_unit;
        int tenths;
    } const cases[] = {
        {"1.5 in", kUnitCentimetres, 381},
        {"1.5 inches", kUnitCentimetres, 381},
        {"1.5\"", kUnitCentimetres, 381},
        {"2.54cm", kUnitInches, 254},
        {"3 mm", kUnitInches, 30},
        {"12 pt", kUnitInches, 42},
        {"12 pts", kUnitInches, 42},
        {"12 points", kUnitInches, 42},
        {"1.5", kUnitCentimetres, 150},
        {"1.5", kUnitPoints, 5},
        {"  2 \t", kUnitCentimetres, 200},
        {"12 cm x", kUnitInches, 1200},   // text after the mark is ignored
        {"1.5", 5, kNoUnitTenths},       // a default that names no unit
        {"", kUnitInches, kInvalidMeasurement},
        {"   ", kUnitInches, kInvalidMeasurement},
        {"abc cm", kUnitInches, kInvalidMeasurement},
        {"1 Cm", kUnitInches, kInvalidMeasurement},  // marks are case-sensitive
        {"1.5.2 cm", kUnitInches, kInvalidMeasurement},
        {"1e999 cm", kUnitInches, kInvalidMeasurement},  // range error
        {"inf cm", kUnitInches, kInvalidMeasurement},
        {"nan", kUnitInches, kInvalidMeasurement},
        {"1e300 cm", kUnitInches, kInvalidMeasurement},  // no int holds it
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseMeasurement(c.text, c.default_unit), c.tenths) << "'" << c.text << "'";
}

TEST(UnitsTest, FormatMeasurementWritesTwoDecimalsAndTheUnitText)
{
    EXPECT_EQ(FormatMeasurement(254, kUnitInches), "1.00\"");
    EXPECT_EQ(FormatMeasurement(100, kUnitCentimetres), "1.00 cm");
    EXPECT_EQ(FormatMeasurement(30, kUnitMillimetres), "3.00 mm");
    EXPECT_EQ(FormatMeasurement(35, kUnitPoints), "9.92 pt");
    EXPECT_EQ(FormatMeasurement(42, kUnitPoints), "11.91 pt");
    EXPECT_EQ(FormatMeasurement(-381, kUnitInches), "-1.50\"");
    EXPECT_EQ(FormatMeasurement(42, 5), "");
}

TEST(UnitsTest, AFormattedLengthReadsBackWithinOneTenth)
{
    EXPECT_EQ(ParseMeasurement(FormatMeasurement(35, kUnitPoints), kUnitInches), 34);
    for (int unit : {kUnitInches, kUnitCentimetres, kUnitMillimetres, kUnitPoints}) {
        for (int tenths : {0, 1, 127, 254, 381, 2159, 2794}) {
            const int back = ParseMeasurement(FormatMeasurement(tenths, unit), kUnitInches);
            EXPECT_LE(std::abs(back - tenths), 1) << tenths << " unit " << unit;
        }
    }
}

TEST(UnitsTest, PageEighthsDurationsAndTimeSpans)
{
    const std::pair<uint32_t, const char*> eighths[] = {
        {3, "3/8 page"}, {8, "1 page"}, {11, "1 3/8 pages"}, {16, "2 pages"},
        {0, "0/8 page"}, {9, "1 1/8 pages"},
    };
    for (const auto& [count, text] : eighths)
        EXPECT_EQ(FormatPageEighths(count, true), text) << count;
    EXPECT_EQ(FormatPageEighths(7, false), "7/8");
    EXPECT_EQ(FormatPageEighths(0, false), "0/8");
    EXPECT_EQ(FormatPageEighths(24, false), "3");

    const std::pair<uint32_t, const char*> durations[] = {
        {1, "0:07"}, {3, "0:22"}, {8, "1:00"}, {11, "1:22"}, {0, "0:00"}, {480, "60:00"},
    };
    for (const auto& [count, text] : durations)
        EXPECT_EQ(FormatDuration(count), text) << count;

    struct Span {
        int64_t seconds;
        bool show_days;
        bool omit_zero_hours;
        const char* text;
    } const spans[] = {
        {59, false, false, "00:00:59"},      {3725, false, false, "01:02:05"},
        {125, false, true, "02:05"},         {90061, true, false, "1:01:01:01"},
        {360000, false, false, "100:00:00"}, {86399, true, false, "23:59:59"},
        {0, false, true, "00:00"},           {86400, true, true, "1:00:00:00"},
        {3600, false, true, "01:00:00"},     {-5, false, false, "00:00:00"},
    };
    for (const Span& s : spans)
        EXPECT_EQ(FormatTimeSpan(s.seconds, s.show_days, s.omit_zero_hours), s.text) << s.seconds;
}

TEST(UnitsTest, ParseNumberRangesReadsNumbersAndRanges)
{
    using Ranges = std::vector<std::pair<wxString, wxString>>;
    struct Case {
        const char* text;
        Ranges ranges;
    } const cases[] = {
        {"1-3, 5", {{"1", "3"}, {"5", "5"}}},
        {"2A-4", {{"2A", "4"}}},
        {"7-", {{"7", ""}}},
        {"5-", {{"5", ""}}},
        {"1-3-5", {{"1", "3"}, {"3", "5"}}},
        {"1to3", {{"1", "3"}}},
        {"3,4 6", {{"3", "3"}, {"4", "4"}, {"6", "6"}}},
        {"", {}},
        {",,,", {}},
        {"1 - 3", {{"1", "1"}, {"3", "3"}}},
        {"1 to 3", {{"1", "1"}, {"3", "3"}}},
        {"12A-12C,14", {{"12A", "12C"}, {"14", "14"}}},
        {"4-7-", {{"4", "7"}, {"7", ""}}},
    };
    for (const Case& c : cases) {
        Ranges got;
        for (const NumberRange& range : ParseNumberRanges(c.text))
            got.emplace_back(range.first, range.last);
        EXPECT_EQ(got, c.ranges) << "'" << c.text << "'";
    }
}

TEST(UnitsTest, HexTextToIntReadsPairsOfDigits)
{
    const std::pair<const char*, int> cases[] = {
        {"41", 65},       {"00e9", 233},  {"00E9", 233},       {"2014", 8212},
        {"ff", 255},      {"zz", -1},     {"4", -1},           {"", -1},
        {"A41", 65 - 256}, {"zz41", 65 - 256}, {"41zz", -1 + 256 * 0x41},
        {"12345678", 0x78 + 256 * 0x12},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(HexTextToInt(text), value) << text;
}

TEST(UnitsTest, CreateUuidStringGivesNewLowerCaseIdentifiers)
{
    std::set<wxString> seen;
    for (int i = 0; i < 50; ++i) {
        const wxString id = CreateUuidString();
        ASSERT_EQ(id.length(), 36u) << id;
        for (size_t at = 0; at < id.length(); ++at) {
            const wxUniChar c = id[at];
            if (at == 8 || at == 13 || at == 18 || at == 23)
                EXPECT_EQ(c, '-') << id;
            else
                EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << id;
        }
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u);
}

}  // namespace
