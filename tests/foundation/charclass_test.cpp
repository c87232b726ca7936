#include "foundation/charclass.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <locale.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// Puts the Unicode table into the wanted state for one test and back into
// the loaded state afterwards, which is where the program keeps it.
class ScopedUnicodeTable {
public:
    explicit ScopedUnicodeTable(bool loaded)
    {
        if (loaded)
            InitializeUnicodeTable();
        else
            FreeUnicodeTable();
    }
    ~ScopedUnicodeTable() { InitializeUnicodeTable(); }
    ScopedUnicodeTable(const ScopedUnicodeTable&) = delete;
    ScopedUnicodeTable& operator=(const ScopedUnicodeTable&) = delete;
};

struct CharCase {
    char32_t c;
    bool letter;
    bool alphanumeric;
    bool lower;
    bool upper;
    char32_t to_lower;
    char32_t to_upper;
};

wxUniChar U(char32_t c)
{
    return wxUniChar(static_cast<wxUint32>(c));
}

void ExpectCharCase(const CharCase& expected)
{
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<uint32_t>(expected.c));
    const wxUniChar c = U(expected.c);
    EXPECT_EQ(IsLetter(c), expected.letter);
    EXPECT_EQ(IsAlphanumeric(c), expected.alphanumeric);
    EXPECT_EQ(IsLowerCase(c), expected.lower);
    EXPECT_EQ(IsUpperCase(c), expected.upper);
    EXPECT_EQ(ToLowerChar(c).GetValue(), static_cast<wxUint32>(expected.to_lower));
    EXPECT_EQ(ToUpperChar(c).GetValue(), static_cast<wxUint32>(expected.to_upper));
}

// Answers with the table loaded; characters above U+FFFF are answered by
// the C library under a UTF-8 locale.
const CharCase kTableCases[] = {
    {'a', true, true, true, false, 'a', 'A'},
    {'Z', true, true, false, true, 'z', 'Z'},
    {'i', true, true, true, false, 'i', 'I'},
    {'I', true, true, false, true, 'i', 'I'},
    {'5', false, true, false, false, '5', '5'},
    {',', false, false, false, false, ',', ','},
    {' ', false, false, false, false, ' ', ' '},
    {0x00E9, true, true, true, false, 0x00E9, 0x00C9},   // e acute
    {0x00C9, true, true, false, true, 0x00E9, 0x00C9},   // E acute
    {0x00DF, true, true, true, true, 0x00DF, 0x00DF},    // sharp s: no single upper form
    {0x0130, true, true, false, true, 'i', 0x0130},      // I with dot: English rules
    {0x0131, true, true, true, false, 0x0131, 'I'},      // dotless i
    {0x03A9, true, true, false, true, 0x03C9, 0x03A9},   // Greek omega
    {0x0416, true, true, false, true, 0x0436, 0x0416},   // Cyrillic zhe
    {0x4E00, true, true, true, true, 0x4E00, 0x4E00},    // caseless letter: both cases
    {0x2019, false, false, false, false, 0x2019, 0x2019},
    {0xD800, false, false, false, false, 0xD800, 0xD800},  // surrogate half
    {0x10400, true, true, false, true, 0x10428, 0x10400},  // Deseret capital long I
    {0x10428, true, true, true, false, 0x10428, 0x10400},
    {0x1F600, false, false, false, false, 0x1F600, 0x1F600},  // emoji
};

TEST(CharClassTest, AnswersWithTheTableLoaded)
{
    ScopedUnicodeTable table(true);
    ASSERT_TRUE(Unicode_IsInitialized());
    for (const CharCase& c : kTableCases)
        ExpectCharCase(c);
}

// Without the table the C library decides, also for letters without case.
const CharCase kFallbackCases[] = {
    {'a', true, true, true, false, 'a', 'A'},
    {'i', true, true, true, false, 'i', 'I'},
    {'7', false, true, false, false, '7', '7'},
    {0x00E9, true, true, true, false, 0x00E9, 0x00C9},
    {0x4E00, true, true, false, false, 0x4E00, 0x4E00},
    {0x10400, true, true, false, true, 0x10428, 0x10400},
};

TEST(CharClassTest, FallsBackToTheCLibraryWithoutTheTable)
{
    ScopedUnicodeTable table(false);
    EXPECT_FALSE(Unicode_IsInitialized());
    for (const CharCase& c : kFallbackCases)
        ExpectCharCase(c);
}

TEST(CharClassTest, TableCanBeFreedAndLoadedAgain)
{
    ScopedUnicodeTable table(true);
    InitializeUnicodeTable();  // a second call holds no second reference
    FreeUnicodeTable();
    EXPECT_FALSE(Unicode_IsInitialized());
    InitializeUnicodeTable();
    EXPECT_TRUE(Unicode_IsInitialized());
    EXPECT_TRUE(IsUpperCase(U(0x4E00)));
}

TEST(CharClassTest, AnswersDoNotDependOnTheProcessLocale)
{
    ScopedUnicodeTable table(true);
    ScopedProcessLocale restore;
    // The plain C locale knows no letters beyond ASCII.
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);
    EXPECT_TRUE(IsLetter(U(0x00E9)));
    EXPECT_EQ(ToUpperChar(U(0x00E9)).GetValue(), 0x00C9u);
    EXPECT_EQ(ToLowerChar(U(0x10400)).GetValue(), 0x10428u);
    EXPECT_TRUE(IsWideAlpha(U(0x0416)));
    EXPECT_EQ(WideToLower(U(0x0416)).GetValue(), 0x0436u);
    EXPECT_EQ(UpperCase("i"), "I");
}

namespace {

// The wide classes of every character up to U+FFFF, one value each.
std::vector<uint64_t> WideAnswers(wxUint32 start)
{
    std::vector<uint64_t> answers(0x10000);
    for (wxUint32 n = 0; n <= 0xFFFF; ++n) {
        const wxUint32 c = (start + n) & 0xFFFF;
        const uint64_t flags = (IsWideAlpha(U(c)) ? 1 : 0) | (IsWideDigit(U(c)) ? 2 : 0) |
                               (IsWidePunct(U(c)) ? 4 : 0);
        answers[c] = flags | uint64_t{WideToLower(U(c)).GetValue()} << 8 |
                     uint64_t{WideToUpper(U(c)).GetValue()} << 32;
    }
    return answers;
}

}  // namespace

TEST(CharClassTest, WideClassesAreTheLibrarysForEveryCharacterAskedFromAnyThread)
{
    locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    ASSERT_NE(utf8, locale_t(nullptr));
    std::vector<uint64_t> expected(0x10000);
    for (wxUint32 c = 0; c <= 0xFFFF; ++c) {
        const wint_t w = static_cast<wint_t>(c);
        const uint64_t flags = (iswalpha_l(w, utf8) ? 1 : 0) | (iswdigit_l(w, utf8) ? 2 : 0) |
                               (iswpunct_l(w, utf8) ? 4 : 0);
        expected[c] = flags | uint64_t{static_cast<wxUint32>(towlower_l(w, utf8))} << 8 |
                      uint64_t{static_cast<wxUint32>(towupper_l(w, utf8))} << 32;
    }
    freelocale(utf8);

    // Threads starting at different characters race to fill the same parts.
    std::vector<std::vector<uint64_t>> answers(4);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < answers.size(); ++t)
        threads.emplace_back([&answers, t] { answers[t] = WideAnswers(static_cast<wxUint32>(t * 0x4321)); });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::vector<uint64_t>& got : answers) {
        for (wxUint32 c = 0; c <= 0xFFFF; ++c)
            ASSERT_EQ(got[c], expected[c]) << "U+" << std::hex << c;
    }
}

TEST(CharClassTest, DigitsAndPunctuationAreNeverLetters)
{
    for (bool loaded : {true, false}) {
        ScopedUnicodeTable table(loaded);
        for (wxUint32 c = 0; c <= 0xFFFF; ++c) {
            if (IsPunctuation(U(c)) || IsWideDigit(U(c))) {
                ASSERT_FALSE(IsLetter(U(c))) << "U+" << std::hex << c << " loaded " << loaded;
            }
        }
        for (char digit = '0'; digit <= '9'; ++digit) {
            EXPECT_FALSE(IsLetter(digit));
            EXPECT_TRUE(IsAlphanumeric(digit));
        }
    }
}

TEST(CharClassTest, CombiningMarksAreExactlyTheListedRanges)
{
    struct {
        char32_t c;
        bool mark;
    } const cases[] = {
        {0x02FF, false}, {0x0300, true},  {0x036F, true},  {0x0370, false}, {0x05BD, true},
        {0x05BE, false}, {0x05BF, true},  {0x05C0, false}, {0x05C3, false}, {0x05C6, false},
        {0x05C7, true},  {0x0E31, true},  {0x20F0, true},  {0x20F1, false}, {0xFB1E, true},
        {0xFE00, true},  {0xFE0F, true},  {0xFE10, false}, {0xFE26, true},  {0xFE27, false},
        {0xFE2F, false}, {0xFF00, false}, {'a', false},    {0x1D167, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsCombiningMark(U(c.c)), c.mark) << "U+" << std::hex << static_cast<uint32_t>(c.c);

    int marks = 0;
    for (wxUint32 c = 0; c <= 0xFFFF; ++c)
        marks += IsCombiningMark(U(c)) ? 1 : 0;
    EXPECT_EQ(marks, 906);
}

TEST(CharClassTest, StringsConvertInPlaceKeepingTheirLength)
{
    ScopedUnicodeTable table(true);
    struct {
        const char* utf8;
        const char* lower;
        const char* upper;
    } const cases[] = {
        {"", "", ""},
        {"Int. Kitchen - Day", "int. kitchen - day", "INT. KITCHEN - DAY"},
        {"stra\xc3\x9f" "e", "stra\xc3\x9f" "e", "STRA\xc3\x9f" "E"},
        {"\xc3\x89t\xc3\xa9", "\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89"},
        // A character above U+FFFF and an emoji keep their places.
        {"a\xf0\x90\x90\x80" "b\xf0\x9f\x98\x80", "a\xf0\x90\x90\xa8" "b\xf0\x9f\x98\x80",
         "A\xf0\x90\x90\x80" "B\xf0\x9f\x98\x80"},
    };
    for (const auto& c : cases) {
        const wxString original = wxString::FromUTF8(c.utf8);
        wxString text = original;
        wxString& result = MakeLowerCase(text);
        EXPECT_EQ(&result, &text);
        EXPECT_EQ(text, wxString::FromUTF8(c.lower));
        EXPECT_EQ(text.length(), original.length());
        EXPECT_EQ(UpperCase(original), wxString::FromUTF8(c.upper));
        EXPECT_EQ(LowerCase(original), wxString::FromUTF8(c.lower));
        EXPECT_EQ(MakeUpperCase(text), wxString::FromUTF8(c.upper));
    }
    const wxString kept = "Kept";
    EXPECT_EQ(LowerCase(kept), "kept");
    EXPECT_EQ(kept, "Kept");
}

}  // namespace
