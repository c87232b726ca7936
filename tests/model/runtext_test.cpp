#include "model/runtext.h"

#include "model/textleaf.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const wxString kWide(wxUniChar(0x4E2D));          // a CJK character, above U+00FF
const wxString kAstral(wxUniChar(0x1F600));       // beyond the basic plane
const wxString kLatin = wxString::FromUTF8("caf\xC3\xA9");  // é fits one byte

// The same characters stored four bytes each: a wide character goes in and
// out again, and the run stays wide.
RunText Widened(const wxString& text)
{
    RunText run(text);
    run.insert(0, kWide);
    run.erase(0, 1);
    return run;
}

// Every way of reading the run agrees with the wxString it should equal.
void ExpectReads(const RunText& run, const wxString& expected)
{
    EXPECT_EQ(run.length(), expected.length());
    EXPECT_EQ(run.empty(), expected.empty());
    EXPECT_EQ(run.ToString(), expected);
    EXPECT_TRUE(run == expected);
    EXPECT_TRUE(expected == run);
    EXPECT_FALSE(run != expected);
    for (size_t i = 0; i < expected.length(); ++i)
        EXPECT_EQ(run[i], expected[i]) << i;
    for (size_t first = 0; first <= expected.length(); ++first) {
        for (size_t count : {size_t{0}, size_t{1}, size_t{3}, RunText::npos})
            EXPECT_EQ(run.Mid(first, count), expected.Mid(first, count)) << first << "+" << count;
    }
    wxString appended = "<";
    run.AppendTo(appended);
    EXPECT_EQ(appended, "<" + expected);
}

}  // namespace

TEST(RunText, IsOnePointerAndAnEmptyRunHoldsNothing)
{
    static_assert(sizeof(RunText) == sizeof(void*));
    static_assert(sizeof(TextLeaf) <= 32);
    RunText run;
    ExpectReads(run, "");
    EXPECT_FALSE(run.IsWide());
    run = "x";
    run.erase(0);
    ExpectReads(run, "");
    EXPECT_FALSE(run.IsWide()) << "emptied runs drop their block, width and all";
    run.append(wxString());
    run.Truncate(5);
    run.RemoveLast(3);
    ExpectReads(run, "");
}

TEST(RunText, EditsKeepTheTextAndWidenOnlyForACharacterAboveLatin1)
{
    struct Case {
        const char* name;
        wxString start;
        std::function<void(RunText&)> edit;
        wxString expected;
        bool wide;
    };
    const std::vector<Case> cases = {
        {"narrow as assigned", kLatin, [](RunText&) {}, kLatin, false},
        {"narrow insert in the middle", "Rain.", [](RunText& r) { r.insert(4, " hard"); }, "Rain hard.", false},
        {"narrow insert at the start", "ain", [](RunText& r) { r.insert(0, "R"); }, "Rain", false},
        {"insert past the end appends", "Rain", [](RunText& r) { r.insert(99, "!"); }, "Rain!", false},
        {"wide insert at the start", "abc", [](RunText& r) { r.insert(0, kWide); }, kWide + "abc", true},
        {"wide insert in the middle", "abc", [](RunText& r) { r.insert(1, kWide); }, "a" + kWide + "bc", true},
        {"wide append", "abc", [](RunText& r) { r.append(kWide); }, "abc" + kWide, true},
        {"beyond the basic plane counts one", "ab", [](RunText& r) { r.insert(1, kAstral); },
         "a" + kAstral + "b", true},
        {"narrow insert into a wide run", kWide, [](RunText& r) { r.insert(1, kLatin); }, kWide + kLatin, true},
        {"erase at the start", "abcdef", [](RunText& r) { r.erase(0, 2); }, "cdef", false},
        {"erase in the middle", "abcdef", [](RunText& r) { r.erase(2, 2); }, "abef", false},
        {"erase to the end", "abcdef", [](RunText& r) { r.erase(4); }, "abcd", false},
        {"erase past the end is clamped", "abc", [](RunText& r) { r.erase(2, 50); }, "ab", false},
        {"a wide run stays wide as its wide character goes", "a" + kWide + "b",
         [](RunText& r) { r.erase(1, 1); }, "ab", true},
        {"assigning whole stores narrow again", kWide, [](RunText& r) { r = "plain"; }, "plain", false},
        {"set a character wide", "abc", [](RunText& r) { r.SetChar(2, wxUniChar(0x4E2D)); }, "ab" + kWide, true},
        {"truncate and remove the last", "abcdef", [](RunText& r) { r.Truncate(4); r.RemoveLast(); }, "abc",
         false},
        {"append a wide run to a narrow one", "ab", [](RunText& r) { r += RunText(kWide); }, "ab" + kWide, true},
        {"insert the run into itself", "abc", [](RunText& r) { r.insert(1, r); }, "aabcbc", false},
        {"insert a wide run into itself", kWide + "b", [](RunText& r) { r.insert(2, r); },
         kWide + "b" + kWide + "b", true},
        {"typing a character at a time", "", [](RunText& r) {
             for (const char* c : {"R", "a", "i", "n"})
                 r.append(c);
         },
         "Rain", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunText run(c.start);
        c.edit(run);
        ExpectReads(run, c.expected);
        EXPECT_EQ(run.IsWide(), c.wide);
        const RunText copy(run);
        EXPECT_TRUE(copy == run);
        ExpectReads(copy, c.expected);
    }
}

TEST(RunText, ComparesAndSearchesByCharacterWhateverTheWidth)
{
    const RunText narrow(wxString("Rain hard."));
    const RunText wide = Widened("Rain hard.");
    ASSERT_FALSE(narrow.IsWide());
    ASSERT_TRUE(wide.IsWide());
    for (const RunText* run : {&narrow, &wide}) {
        SCOPED_TRACE(run->IsWide() ? "wide" : "narrow");
        EXPECT_TRUE(*run == narrow);
        EXPECT_TRUE(*run == wide);
        EXPECT_TRUE(*run == wxS("Rain hard."));
        EXPECT_TRUE(*run != wxS("Rain hard"));
        EXPECT_TRUE(*run != RunText(wxString("Rain hard!")));
        EXPECT_EQ(run->find("hard"), 5u);
        EXPECT_EQ(run->find("a", 2), 6u);
        EXPECT_EQ(run->find(""), 0u);
        EXPECT_EQ(run->find("hail"), RunText::npos);
        EXPECT_EQ(run->find("a", 50), RunText::npos);
        EXPECT_TRUE(run->StartsWith("Rain"));
        EXPECT_TRUE(run->EndsWith("hard."));
        EXPECT_FALSE(run->StartsWith("Rain hard. And more"));
        EXPECT_TRUE(run->Part(5, 4) == wxS("hard"));
        EXPECT_TRUE(run->Part(8) == wxS("d."));
        EXPECT_TRUE(run->Part(50).empty());
    }
    const RunText with_wide(kLatin + kWide);
    EXPECT_EQ(with_wide.find(kWide), 4u);
    EXPECT_TRUE(with_wide != RunText(kLatin));
    EXPECT_TRUE(RunText() == wxString());
}
