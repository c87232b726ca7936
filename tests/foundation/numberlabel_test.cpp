#include "foundation/numberlabel.h"

#include "foundation/charclass.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <vector>

namespace {

constexpr uint32_t k1AB = 0;
constexpr uint32_t k1A2 = kNumberModeMixedSuffix;
constexpr uint32_t kAB2 = kNumberModePrefix;
constexpr uint32_t kBA2 = kNumberModeReversedPrefix;
constexpr uint32_t kXIV = kNumberModeRomanUpper;
constexpr uint32_t kxiv = kNumberModeRomanLower;
constexpr uint32_t kSkip = kNumberModeSkipIO;

class NumberLabelTest : public ::testing::Test {
protected:
    void SetUp() override { InitializeUnicodeTable(); }
};

struct Ordering {
    uint32_t mode;
    std::vector<const char*> ascending;
};

// Every label of each list sorts before every later one and with itself.
TEST_F(NumberLabelTest, LabelsSortInOrderUnderEveryScheme)
{
    const Ordering orderings[] = {
        {k1AB, {"", "-10", "-2", "-1", "A12", "1", "12", "12a", "12aA", "12A", "12AA", "12AB",
                "12B", "13", "99999999999999999999", "100000000000000000000"}},
        {k1A2, {"1", "1A", "1A1", "1A2", "1B", "2"}},
        {kAB2, {"1", "A2", "AA2", "AB2", "B2", "2"}},
        {kBA2, {"A2", "AA2", "BA2", "B2", "2"}},
        {kXIV, {"I", "I(A)", "I(B)", "II", "VIII", "IX", "XIV", "XIV(A)", "XV"}},
        {kxiv, {"i", "i(A)", "i(B)", "ii", "viii", "ix"}},
    };
    for (const Ordering& ordering : orderings) {
        const auto& labels = ordering.ascending;
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(CompareNumberLabels(labels[i], labels[i], ordering.mode), 0) << labels[i];
            for (size_t j = i + 1; j < labels.size(); ++j) {
                EXPECT_EQ(CompareNumberLabels(labels[i], labels[j], ordering.mode), -1)
                    << labels[i] << " < " << labels[j] << " mode " << ordering.mode;
                EXPECT_EQ(CompareNumberLabels(labels[j], labels[i], ordering.mode), 1)
                    << labels[j] << " > " << labels[i] << " mode " << ordering.mode;
            }
        }
    }
}

TEST_F(NumberLabelTest, LabelsThatCompareEqual)
{
    struct {
        const char* a;
        const char* b;
    } const cases[] = {
        {"12b", "12B"}, {"12.5", "12"}, {"", ""}, {"0012", "12"}, {"12", "12 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareNumberLabels(c.a, c.b, k1AB), 0) << c.a << " = " << c.b;
}

struct NextCase {
    const char* label;
    bool insert;
    const char* bound;
    uint32_t mode;
    const char* expected;
};

const NextCase kNextCases[] = {
    // 1AB
    {"12", false, "", k1AB, "13"},
    {"19", false, "", k1AB, "20"},
    {"99", false, "", k1AB, "100"},
    {"12A", false, "", k1AB, "12B"},
    {"12Z", false, "", k1AB, "12Z"},
    {"12H", false, "", k1AB | kSkip, "12J"},
    {"12N", false, "", k1AB | kSkip, "12P"},
    {"12H", false, "", k1AB, "12I"},
    {"12", true, "13", k1AB, "12A"},
    {"12", true, "", k1AB, "12A"},
    {"12A", true, "12B", k1AB, "12AA"},
    {"12", true, "12A", k1AB, "12aA"},
    {"12", false, "13", k1AB, "12A"},  // the next number is taken
    {"12", false, "14", k1AB, "13"},
    // 1A2
    {"1A", false, "", k1A2, "1B"},
    {"1Z", false, "", k1A2, "1AA"},
    {"1ZZ", false, "", k1A2, "1AAA"},
    {"1A9", false, "", k1A2, "1A10"},
    {"1", true, "", k1A2, "1A"},
    {"1A", true, "", k1A2, "1A1"},
    {"1A", true, "1A1", k1A2, "1Aa1"},
    {"1H", false, "", k1A2 | kSkip, "1J"},
    // AB2 and BA2
    {"A2", false, "", kAB2, "B2"},
    {"1", true, "2", kAB2, "A2"},
    {"A2", true, "B2", kAB2, "AA2"},
    {"AA2", false, "", kAB2, "AB2"},
    {"AA2", false, "", kBA2, "BA2"},
    {"H2", false, "", kAB2 | kSkip, "I2"},  // letters skip I and O only in suffix schemes
    // XIV and xiv
    {"I", false, "", kXIV, "II"},
    {"IV", false, "", kXIV, "V"},
    {"XIX", false, "", kXIV, "XX"},
    {"I", true, "II", kXIV, "I(A)"},
    {"I(A)", false, "", kXIV, "I(B)"},
    {"iv", false, "", kxiv, "v"},
    {"i", true, "", kxiv, "i(A)"},
    // An empty label is followed by the first number.
    {"", false, "", k1AB, "1"},
    {"", true, "", k1AB, "A"},
};

TEST_F(NumberLabelTest, NextLabelUnderEveryScheme)
{
    for (const NextCase& c : kNextCases) {
        EXPECT_EQ(NextNumberLabel(c.label, c.insert, c.bound, c.mode), c.expected)
            << c.label << (c.insert ? " insert" : " next") << " below '" << c.bound << "' mode "
            << c.mode;
    }
}

TEST_F(NumberLabelTest, InsertedLabelsSortBetweenTheirNeighbours)
{
    const NextCase inserts[] = {
        {"12", true, "13", k1AB, nullptr},   {"12", true, "12A", k1AB, nullptr},
        {"12A", true, "12B", k1AB, nullptr}, {"1A", true, "1A1", k1A2, nullptr},
        {"1", true, "2", kAB2, nullptr},     {"A2", true, "B2", kBA2, nullptr},
        {"I", true, "II", kXIV, nullptr},
    };
    for (const NextCase& c : inserts) {
        const wxString inserted = NextNumberLabel(c.label, true, c.bound, c.mode);
        EXPECT_EQ(CompareNumberLabels(c.label, inserted, c.mode), -1) << c.label << " " << inserted;
        EXPECT_EQ(CompareNumberLabels(inserted, c.bound, c.mode), -1) << inserted << " " << c.bound;
    }
}

TEST_F(NumberLabelTest, IncrementLabelTail)
{
    struct {
        const char* tail;
        bool letters;
        int place;
        uint32_t mode;
        const char* expected;
    } const cases[] = {
        {"ZZ", true, 1, k1A2, "AAA"},  {"ZZ", true, 1, k1AB, "ZZ"},  {"99", false, 1, k1AB, "100"},
        {"AZ", true, 1, k1A2, "BA"},   {"AZ", true, 2, k1AB, "BZ"},  {"19", false, 2, k1AB, "29"},
        {"b", true, 1, k1AB, "Z"},     {"z", true, 1, k1AB, "z"},    {"-", true, 1, k1AB, "-"},
        {"\xc3\xa9", true, 1, k1AB, "\xc3\xa9"},
        {"", true, 1, k1AB, "A"},      {"", false, 1, k1AB, "1"},    {"5", false, 0, k1AB, "5"},
        {"5", false, 3, k1AB, "10"},
    };
    for (const auto& c : cases) {
        wxString tail = wxString::FromUTF8(c.tail);
        IncrementLabelTail(tail, c.letters, c.place, c.mode);
        EXPECT_EQ(tail, wxString::FromUTF8(c.expected)) << c.tail << " place " << c.place;
    }
}

TEST_F(NumberLabelTest, NormalizeBetweenPrefixAndSuffix)
{
    struct {
        const char* label;
        uint32_t mode;
        const char* expected;
    } const cases[] = {
        {"A12", kAB2, "11A"}, {"AB12", kAB2, "11AB"}, {"AB12", kBA2, "11BA"},
        {"A1", kAB2, "1A"},   {"A2", kAB2, "1A"},     {"A12B", kAB2, "11A"},
        {"12", kAB2, "12"},   {"12A", kAB2, "A13"},   {"11BA", kBA2, "AB12"},
        {"", kAB2, ""},       {"AB", kAB2, "1AB"},    {"A-5", kAB2, "1A"},
        {"-5A", kAB2, "A-4"}, {"-1A", kAB2, "A0"},
        {"A100000000000000000000", kAB2, "99999999999999999999A"},
        {"99999999999999999999A", kAB2, "A100000000000000000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeNumberLabel(c.label, c.mode), c.expected) << c.label;
    EXPECT_EQ(NormalizeNumberLabel(NormalizeNumberLabel("A12", kAB2), kAB2), "A12");
}

TEST_F(NumberLabelTest, RomanLabels)
{
    struct {
        const char* numeral;
        int value;
    } const numerals[] = {
        {"XIV", 14}, {"MCMXCIX", 1999}, {"IIII", 4}, {"VX", 15}, {"XIV(", 14},
        {"", 0},     {"xiv", 0},        {"ABC", 0},  {"MMMM", 4000},
    };
    for (const auto& c : numerals)
        EXPECT_EQ(RomanNumeralToInt(c.numeral), c.value) << c.numeral;

    struct {
        const char* label;
        const char* arabic;
    } const to_arabic[] = {
        {"XIV(AB)", "14AB"}, {"xiv", "14"}, {"(A)", "0A"}, {"12", "0"}, {"", ""},
        {"A)", "A"}, {")", ""}, {"X)", "X"}, {"((A))", "0A)"},
    };
    for (const auto& c : to_arabic)
        EXPECT_EQ(RomanLabelToArabic(c.label), c.arabic) << c.label;

    struct {
        const char* label;
        bool upper;
        const char* roman;
    } const to_roman[] = {
        {"14AB", true, "XIV(AB)"}, {"14AB", false, "xiv(AB)"}, {"4000", true, "MMMM"},
        {"1999", true, "MCMXCIX"}, {"0", true, ""},             {"-5", true, ""},
        {"A", true, "(A)"},        {"", true, ""},              {"9", false, "ix"},
    };
    for (const auto& c : to_roman)
        EXPECT_EQ(ArabicLabelToRoman(c.label, c.upper), c.roman) << c.label;
}

TEST_F(NumberLabelTest, RangeHalves)
{
    struct {
        const char* label;
        const char* lower;
        const char* upper;
    } const cases[] = {
        {"12-13", "12", "13"}, {"13/12", "12", "13"}, {"-3", "", "3"},  {"12", "12", "12"},
        {"12A-12", "12", "12A"}, {"/", "", ""},       {"", "", ""},     {"5-5", "5", "5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LowerNumberOfRange(c.label), c.lower) << c.label;
        EXPECT_EQ(UpperNumberOfRange(c.label), c.upper) << c.label;
    }
}

TEST_F(NumberLabelTest, InsertedPagesAndPadding)
{
    struct {
        const char* label;
        uint32_t mode;
        bool inserted;
    } const pages[] = {
        {"12", k1AB, false},       {"12A", k1AB, true},   {"A12", kAB2, true},
        {"", k1AB, false},         {"XIV(A)", kXIV, true}, {"XIV", kXIV, false},
        {"12", kXIV, false},       {"", kxiv, false},      {"xiv(B)", kxiv, true},
        {"XIV", kXIV | kSkip, true},
    };
    for (const auto& c : pages)
        EXPECT_EQ(ContainsNonDigit(c.label, c.mode), c.inserted) << c.label << " mode " << c.mode;

    struct {
        const char* label;
        int width;
        const char* padded;
    } const pads[] = {
        {"7", 3, "007"}, {"12A", 3, "012A"}, {"1234", 3, "1234"}, {"A", 2, "00A"},
        {"", 3, ""},     {"7", 0, "7"},      {"7", -2, "7"},
    };
    for (const auto& c : pads)
        EXPECT_EQ(PadNumberLabel(c.label, c.width), c.padded) << c.label;

    EXPECT_EQ(ReverseText("abc"), "cba");
    EXPECT_EQ(ReverseText(""), "");
    EXPECT_EQ(ReverseText(wxString::FromUTF8("a\xf0\x9f\x98\x80")), wxString::FromUTF8("\xf0\x9f\x98\x80" "a"));
}

TEST_F(NumberLabelTest, HugeDigitRunsNeitherOverflowNorLoseOrder)
{
    const wxString nines(40, '9');
    const wxString next = NextNumberLabel(nines, false, "", k1AB);
    EXPECT_EQ(next, "1" + wxString(40, '0'));
    EXPECT_EQ(CompareNumberLabels(nines, next, k1AB), -1);
    EXPECT_EQ(CompareNumberLabels(nines + "A", nines + "B", k1AB), -1);
    EXPECT_EQ(CompareNumberLabels("-" + nines, "-" + next, k1AB), 1);
    EXPECT_EQ(NextNumberLabel(nines, false, "", kAB2), "1" + wxString(40, '0'));
    EXPECT_EQ(NextNumberLabel("A" + nines, false, "", kAB2), "B" + nines);
    // Roman values saturate instead of wrapping around.
    EXPECT_EQ(RomanNumeralToInt(wxString(3000, 'M')), 3000000);
    EXPECT_EQ(RomanNumeralToInt(wxString(2200000, 'M')), INT_MAX);
    EXPECT_EQ(ArabicLabelToRoman("2001", true), "MMI");
}

// Labels from documents can be anything: every function must give an
// answer for every text without reading outside it.
TEST_F(NumberLabelTest, HostileLabelsGiveDefinedResults)
{
    std::vector<wxString> labels = {
        "", "a", "aaaa", "A", "ZZZZ", "-", "--", "-a", "/", "-/", "(", ")", "()", "(A", "A)", "a)",
        "12a", "12aa", "XIV(", "XIV)", "0", "-0", " ", "1 2", "+5", "12-", wxString(300, '9'),
        wxString(300, 'Z'), wxString::FromUTF8("\xc3\xa9\xc3\xa9"), wxString::FromUTF8("\xf0\x9f\x98\x80"),
    };
    const wxString alphabet = wxString::FromUTF8("0189aAZzIO()-/. \xc3\xa9");
    std::mt19937 random(20240617);
    for (int n = 0; n < 400; ++n) {
        wxString label;
        const int length = static_cast<int>(random() % 9);
        for (int k = 0; k < length; ++k)
            label += alphabet[random() % alphabet.length()];
        labels.push_back(label);
    }
    const uint32_t modes[] = {k1AB, k1A2, kAB2, kBA2, kXIV, kxiv, k1AB | kSkip, k1A2 | kSkip};
    for (const uint32_t mode : modes) {
        for (size_t i = 0; i < labels.size(); ++i) {
            const wxString& label = labels[i];
            const wxString& other = labels[(i * 7 + 3) % labels.size()];
            EXPECT_EQ(CompareNumberLabels(label, label, mode), 0) << label;
            const int order = CompareNumberLabels(label, other, mode);
            EXPECT_TRUE(order >= -1 && order <= 1);
            // Roman labels of garbage read as no numeral at all; other
            // schemes always give a label.
            const wxString next = NextNumberLabel(label, false, other, mode);
            if ((mode & (kXIV | kxiv)) == 0) {
                EXPECT_FALSE(next.empty()) << label << " / " << other;
            }
            NextNumberLabel(label, true, other, mode);
            NormalizeNumberLabel(label, mode);
            ContainsNonDigit(label, mode);
        }
    }
    for (const wxString& label : labels) {
        RomanLabelToArabic(label);
        ArabicLabelToRoman(label, true);
        LowerNumberOfRange(label);
        UpperNumberOfRange(label);
        PadNumberLabel(label, 4);
    }
}

}  // namespace
