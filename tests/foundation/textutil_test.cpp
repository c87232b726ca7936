#include "foundation/textutil.h"

#include "foundation/charclass.h"

#include <gtest/gtest.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

namespace {

wxString W(const char* utf8)
{
    return wxString::FromUTF8(utf8);
}

class TextUtilTest : public ::testing::Test {
protected:
    void SetUp() override { InitializeUnicodeTable(); }
};

TEST_F(TextUtilTest, CompareText)
{
    struct {
        const char* a;
        const char* b;
        bool exact;
        int expected;
    } const cases[] = {
        {"abc", "ABC", false, 0},
        {"ab", "ABC", false, -1},
        {"ABC", "ab", false, 1},
        {"", "", false, 0},
        {"", "x", false, -1},
        {"x", "", false, 1},
        {"abd", "ABC", false, 1},
        {"abc", "ABC", true, 1},
        {"ABC", "abc", true, -1},
        {"abc", "abc", true, 0},
        {"ab", "abc", true, -1},
        {"I", "i", false, 0},
        {"\xc3\x89t\xc3\xa9", "\xc3\xa9T\xc3\x89", false, 0},
        {"\xf0\x90\x90\x80", "\xf0\x90\x90\xa8", false, 0},  // above U+FFFF
        {"\xf0\x90\x90\x80", "\xf0\x90\x90\xa8", true, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareText(W(c.a), W(c.b), c.exact), c.expected)
            << c.a << " / " << c.b << " exact " << c.exact;
    }
}

TEST_F(TextUtilTest, ReplaceText)
{
    struct {
        const char* text;
        const char* old_text;
        const char* new_text;
        bool all;
        bool exact;
        const char* expected;
        int count;
    } const cases[] = {
        {"aaa", "a", "aa", true, true, "aaaaaa", 3},
        {"aaa", "a", "aa", true, false, "aaaaaa", 3},
        {"aaa", "A", "aa", true, false, "aaaaaa", 3},
        {"Abc abc ABC", "abc", "x", true, false, "x x x", 3},
        {"Abc abc ABC", "abc", "x", false, false, "x abc ABC", 1},
        {"Abc abc ABC", "abc", "x", false, true, "Abc x ABC", 1},
        {"Abc abc ABC", "abc", "x", true, true, "Abc x ABC", 1},
        {"One Two", "TWO", "three", true, false, "One three", 1},
        {"\xc3\x89T\xc3\x89 \xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", "summer", true, false,
         "summer summer", 2},
        {"abc", "", "x", true, true, "abc", 0},
        {"abc", "", "x", true, false, "abc", 0},
        {"abc", "z", "x", true, false, "abc", 0},
        {"", "a", "x", true, false, "", 0},
    };
    for (const auto& c : cases) {
        wxString text = W(c.text);
        EXPECT_EQ(ReplaceText(text, W(c.old_text), W(c.new_text), c.all, c.exact), c.count)
            << c.text << " " << c.old_text;
        EXPECT_EQ(text, W(c.expected)) << c.text << " " << c.old_text;
    }
}

// Codes that are no Unicode scalar value become U+FFFD, whether the text
// is copied or handed over.
TEST_F(TextUtilTest, ReplaceInvalidCharacters)
{
    const wchar_t bad[] = {L'a', static_cast<wchar_t>(0xD800), L'b', static_cast<wchar_t>(0x110000), L'c', 0};
    const wxString text(bad);
    const wxString expected = W("a\xEF\xBF\xBD" "b\xEF\xBF\xBD" "c");
    EXPECT_EQ(ReplaceInvalidCharacters(text), expected);
    EXPECT_EQ(text.length(), 5u);
    EXPECT_EQ(text[1], wxUniChar(0xD800)) << "the copied text stays as it was";
    EXPECT_EQ(ReplaceInvalidCharacters(wxString(bad)), expected);
    const wxString fine = W("caf\xC3\xA9 \xF0\x9F\x8E\xAC");
    EXPECT_EQ(ReplaceInvalidCharacters(fine), fine);
    EXPECT_EQ(ReplaceInvalidCharacters(wxString(fine)), fine);
}

TEST_F(TextUtilTest, TrimText)
{
    struct {
        const char* text;
        bool both_ends;
        const char* expected;
    } const cases[] = {
        {"\n\n  x  ", false, "  x"},
        {"\n\n  x  ", true, "x"},
        {" \t x \r\n\v\f", true, "x"},
        {"  \n x", false, "  \n x"},
        {"\n\n", false, ""},
        {"", true, ""},
        {"\xc2\xa0x\xc2\xa0", true, "\xc2\xa0x\xc2\xa0"},  // no-break spaces stay
        {"a b", true, "a b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimText(W(c.text), c.both_ends), W(c.expected)) << c.text;
}

TEST_F(TextUtilTest, FindCharReverse)
{
    EXPECT_EQ(FindCharReverse("a/b/c", '/'), 3);
    EXPECT_EQ(FindCharReverse("a/b/c", '/', 2), 1);
    EXPECT_EQ(FindCharReverse("a/b/c", '/', 1), 1);
    EXPECT_EQ(FindCharReverse("a/b/c", '/', 0), -1);
    EXPECT_EQ(FindCharReverse("abc", '/'), -1);
    EXPECT_EQ(FindCharReverse("", '/'), -1);
    EXPECT_EQ(FindCharReverse("a/", '/', 99), 1);
}

TEST_F(TextUtilTest, SanitizeText)
{
    struct {
        const char* text;
        const char* expected;
    } const cases[] = {
        {"a\r\nb\rc\vd", "a\nb\nc\nd"},
        {"a\tb\xc2\xad" "c\xef\xbb\xbf" "d", "abcd"},
        {"x\x01y\x1fz\x7f", "xyz\x7f"},
        {"a\xc2\x80\xc2\x9f" "b\xc2\xa0", "ab\xc2\xa0"},
        {"\r\n\r\n", "\n\n"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SanitizeText(W(c.text)), W(c.expected)) << c.text;
}

TEST_F(TextUtilTest, HtmlConversions)
{
    EXPECT_EQ(HtmlBreaksToNewlines("a<p>b<br>c<br/>d<br />e<BR>f"), "a\nb\nc\nd\ne<BR>f");
    EXPECT_EQ(NewlinesToHtmlBreaks("a\nb\n"), "a<br/>b<br/>");
    EXPECT_EQ(HtmlToPlainText("a\tb<br>c&lt;d&gt;<p>&amp;\x01\x7f" + W("\xc2\x85")),
              "ab\nc<d><p>&amp;");
    // Text from a document never becomes markup.
    EXPECT_EQ(PlainTextToHtml("a\r\nb <b>&</b>\t"), "a<br/>b &lt;b&gt;&amp;&lt;/b&gt;");
    EXPECT_EQ(HtmlToPlainText(PlainTextToHtml("1 < 2\n3 > 2")), "1 < 2\n3 > 2");
}

TEST_F(TextUtilTest, CountLinesAndWords)
{
    struct {
        const char* text;
        unsigned lines;
        unsigned words;
    } const cases[] = {
        {"", 1, 0},
        {"   ", 1, 0},
        {"  one two  ", 1, 2},
        {"one  two", 1, 3},
        {"one\ntwo", 2, 1},
        {"one\ttwo three", 1, 2},
        {"\n\n", 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountLines(c.text), c.lines) << c.text;
        EXPECT_EQ(CountWords(c.text), c.words) << c.text;
    }
}

TEST_F(TextUtilTest, TruncateWithEllipsis)
{
    const wxString sixty(60, 'x');
    const wxString truncated = TruncateWithEllipsis(sixty, 50);
    EXPECT_EQ(truncated.length(), 50u);
    EXPECT_EQ(truncated, wxString(47, 'x') + "...");
    EXPECT_EQ(TruncateWithEllipsis("short", 50), "short");
    EXPECT_EQ(TruncateWithEllipsis("abcdef", 6), "abcdef");
    EXPECT_EQ(TruncateWithEllipsis("abcdefg", 6), "abc...");
    EXPECT_EQ(TruncateWithEllipsis("abcdefg", 1), "...");
}

// A memory device context with a fixed-pitch font, and the width of one
// character in it.
class TextWidthTest : public TextUtilTest {
protected:
    TextWidthTest() : m_bitmap(10, 10)
    {
        m_dc.SelectObject(m_bitmap);
        m_dc.SetFont(wxFontInfo(12).Family(wxFONTFAMILY_TELETYPE));
        m_char = m_dc.GetTextExtent("M").GetWidth();
        m_dc.GetTextExtent("W", nullptr, &m_line, &m_descent);
        m_line += m_descent;
    }

    // Room for count characters and a little more, never for count + 1.
    int Room(int count) const { return count * m_char + m_char / 2; }

    wxBitmap m_bitmap;
    wxMemoryDC m_dc;
    int m_char = 0;
    wxCoord m_line = 0;
    wxCoord m_descent = 0;
};

TEST_F(TextWidthTest, EllipsizeToWidth)
{
    ASSERT_GT(m_char, 0);
    EXPECT_EQ(EllipsizeToWidth(m_dc, "abcdef", Room(6)), "abcdef");
    EXPECT_EQ(EllipsizeToWidth(m_dc, "abcdefghij", Room(7)), "abcd...");
    EXPECT_EQ(EllipsizeToWidth(m_dc, "ab   cdefghij", Room(8)), "ab...");
    EXPECT_EQ(EllipsizeToWidth(m_dc, "abcdefghij", Room(1)), "...");
}

TEST_F(TextWidthTest, WrapTextToWidth)
{
    ASSERT_GT(m_char, 0);
    int used = 0;
    EXPECT_EQ(WrapTextToWidth(m_dc, "aaa bbb ccc ddd", Room(10), -1, &used), "aaa bbb\nccc ddd");
    EXPECT_EQ(used, 2 * m_line);
    // Cut before the line that would pass the height.
    EXPECT_EQ(WrapTextToWidth(m_dc, "aaa bbb ccc ddd", Room(10), m_line, &used), "aaa bbb");
    EXPECT_EQ(used, m_line);
    EXPECT_EQ(WrapTextToWidth(m_dc, "one\ntwo\nthree", -1, 2 * m_line), "one\ntwo");
    // No width limit: only the line feeds already there break lines.
    EXPECT_EQ(WrapTextToWidth(m_dc, "aaa bbb ccc ddd\neee", -1, -1, &used), "aaa bbb ccc ddd\neee");
    EXPECT_EQ(used, 2 * m_line);
    // A word wider than the width stays whole on its line.
    EXPECT_EQ(WrapTextToWidth(m_dc, "abcdefghijklmnop", Room(5), -1), "abcdefghijklmnop");
    EXPECT_EQ(WrapTextToWidth(m_dc, "ab abcdefghijklmnop", Room(5), -1), "ab\nabcdefghijklmnop");
    EXPECT_EQ(WrapTextToWidth(m_dc, "", Room(5), -1, &used), "");
    EXPECT_EQ(used, m_line);
}

TEST_F(TextUtilTest, WordSeparators)
{
    struct {
        wxUint32 c;
        bool separator;
    } const cases[] = {
        {'a', false},    {'Z', false},    {'5', false},    {'-', false},    {'\'', false},
        {'_', false},    {'#', false},    {'$', false},    {' ', true},     {'.', true},
        {',', true},     {'\n', true},    {'"', true},     {0x00E9, false}, {0x00A0, true},
        {0x2000, true},  {0x2013, false}, {0x2014, false}, {0x2019, false}, {0x201C, true},
        {0x201D, true},  {0x3001, true},  {0x3002, true},  {0xFF0C, true},  {0x4E00, false},
        {0x1F600, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWordSeparator(wxUniChar(c.c)), c.separator) << std::hex << c.c;
    EXPECT_TRUE(IsIdeographicPunctuation(wxUniChar(0x3001u)));
    EXPECT_TRUE(IsIdeographicPunctuation(wxUniChar(0xFF0Cu)));
    EXPECT_FALSE(IsIdeographicPunctuation(','));
}

TEST_F(TextUtilTest, UrlsAndWholeWords)
{
    EXPECT_TRUE(IsUrl("see https://example.com"));
    EXPECT_TRUE(IsUrl("mailto:someone@example.com"));
    EXPECT_FALSE(IsUrl("MAILTO:someone@example.com"));
    EXPECT_FALSE(IsUrl("www.example.com"));
    EXPECT_FALSE(IsUrl(""));

    struct {
        const char* text;
        size_t index;
        size_t length;
        bool whole;
    } const cases[] = {
        {"cats", 0, 3, false}, {"cat5", 0, 3, true},  {"(cat)", 1, 3, true},
        {"cat", 0, 3, true},   {"scat", 1, 3, false}, {"\xc3\xa9" "cat", 1, 3, false},
        {"a cat", 2, 3, true}, {"cat", 5, 3, true},   {"ab", 4, 1, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsWholeWordAt(W(c.text), c.index, c.length), c.whole) << c.text << " " << c.index;
}

TEST_F(TextUtilTest, CaseOfMarkupTextQuotesAndNonBreakingCharacters)
{
    struct {
        const char* text;
        const char* expected;
    } const entities[] = {
        {"caf&eacute;", "CAF&eacute;"},
        {"x&lt;y&gt;z", "X&lt;Y&gt;Z"},
        {"a&b", "A&b"},
        {"", ""},
        {"<i>quiet</i> <span class=\"x\">now</span>", "<i>QUIET</i> <span class=\"x\">NOW</span>"},
        {"<b>a&amp;b</b><br/>c", "<b>A&amp;B</b><br/>C"},
    };
    for (const auto& c : entities) {
        wxString text = W(c.text);
        EXPECT_EQ(&UpperCaseMarkupText(text), &text);
        EXPECT_EQ(text, W(c.expected));
    }

    EXPECT_EQ(StraightenQuotes(W("\xe2\x80\x9cIt\xe2\x80\x99s\xe2\x80\x9d \xe2\x80\x98x\xe2\x80\x99")),
              "\"It's\" 'x'");
    EXPECT_EQ(NormalizeNonBreakingText(W("a\xc2\xa0" "b\xe2\x80\x91" "c\xe2\x80\x94")),
              W("a b-c\xe2\x80\x94"));
    EXPECT_EQ(NormalizeNonBreakingChar(wxUniChar(0x00A0u)), ' ');
    EXPECT_EQ(NormalizeNonBreakingChar('x'), 'x');
}

TEST_F(TextUtilTest, ParseLocalNumber)
{
    struct {
        const char* text;
        double expected;
    } const cases[] = {
        {"1.50", 1.5},    {"1,5", 1.5},     {"1.5", 1.5},       {"1,234.5", 1234.5},
        {"10.00", 10},    {"-0.25", -0.25}, {"-3,75", -3.75},   {"10.", 10},
        {"12", 12},       {"", 0},          {"x", 0},           {" 7,00", 7},
        {"1.000.000", 1000},  // the last full stop is the decimal separator
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ParseLocalNumber(c.text), c.expected) << c.text;
    // Digit runs of any length read without overflow.
    const double huge = ParseLocalNumber(wxString(400, '9') + "." + wxString(400, '9'));
    EXPECT_TRUE(huge > 1e300) << huge;
}

TEST_F(TextUtilTest, SampleQuotations)
{
    EXPECT_EQ(GetSampleQuotations(0).size(), 0u);
    EXPECT_EQ(GetSampleQuotations(3).size(), 3u);
    const wxArrayString all = GetSampleQuotations(100);
    ASSERT_EQ(all.size(), 17u);
    EXPECT_EQ(GetSampleQuotations(3)[2], all[2]);
    for (const wxString& line : all) {
        EXPECT_GE(line.length(), 20u) << line;
        EXPECT_LE(line.length(), 70u) << line;
    }
}

}  // namespace
