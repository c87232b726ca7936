#include "foundation/textutil.h"

#include "foundation/charclass.h"

#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace {

bool IsTrimSpace(wxUniChar c)
{
    switch (c.GetValue()) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return false;
    }
}

size_t TrailingSpaceStart(const wxString& text)
{
    size_t end = text.length();
    while (end > 0 && IsTrimSpace(text[end - 1]))
        --end;
    return end;
}

// The C0 controls other than the line feed.
bool IsControlButLineFeed(wxUniChar c)
{
    return c.GetValue() < 0x20 && c != '\n';
}

wxString RemoveChars(const wxString& text, bool (*remove)(wxUniChar))
{
    wxString out;
    out.reserve(text.length());
    for (const wxUniChar c : text) {
        if (!remove(c))
            out += c;
    }
    return out;
}

wxString Replaced(const wxString& text, const wxString& old_text, const wxString& new_text)
{
    wxString out(text);
    out.Replace(old_text, new_text, true);
    return out;
}

wxString LowerEachWide(const wxString& text)
{
    wxString out(text);
    for (wxString::iterator it = out.begin(); it != out.end(); ++it)
        *it = WideToLower(*it);
    return out;
}

int TextWidth(wxDC& dc, const wxString& text)
{
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetTextExtent(text, &width, &height);
    return width;
}

}  // namespace

int CompareText(const wxString& a, const wxString& b, bool exact)
{
    const size_t common = std::min(a.length(), b.length());
    const wxStringCharType* pa = a.wx_str();
    const wxStringCharType* pb = b.wx_str();
    for (size_t i = 0; i < common; ++i) {
        wxUniChar ca = pa[i];
        wxUniChar cb = pb[i];
        if (!exact) {
            ca = ToLowerChar(ca);
            cb = ToLowerChar(cb);
        }
        if (ca != cb)
            return ca.GetValue() < cb.GetValue() ? -1 : 1;
    }
    if (a.length() == b.length())
        return 0;
    return a.length() < b.length() ? -1 : 1;
}

bool EndsWithNoCase(const wxString& text, const wxString& ending)
{
    return !ending.empty() && text.length() >= ending.length() &&
           CompareText(text.Right(ending.length()), ending, false) == 0;
}

int ReplaceText(wxString& text, const wxString& old_text, const wxString& new_text, bool all,
                bool exact)
{
    if (old_text.empty())
        return 0;
    if (exact)
        return static_cast<int>(text.Replace(old_text, new_text, all));

    // Found in lower case, replaced in the text itself: mapping one
    // character to one keeps the positions of both in step.
    const wxString lowered = LowerEachWide(text);
    const wxString lowered_old = LowerEachWide(old_text);
    wxString out;
    size_t from = 0;
    int count = 0;
    for (;;) {
        const size_t found = lowered.find(lowered_old, from);
        if (found == wxString::npos)
            break;
        out.append(text, from, found - from);
        out += new_text;
        from = found + old_text.length();
        ++count;
        if (!all)
            break;
    }
    if (count == 0)
        return 0;
    out.append(text, from, wxString::npos);
    text = out;
    return count;
}

wxString TrimText(const wxString& text, bool both_ends)
{
    const size_t end = TrailingSpaceStart(text);
    size_t start = 0;
    if (both_ends) {
        while (start < end && IsTrimSpace(text[start]))
            ++start;
    }
    while (start < end && text[start] == '\n')
        ++start;
    return text.substr(start, end - start);
}

int FindCharReverse(const wxString& text, wxUniChar ch, int start)
{
    if (text.empty() || start < -1)
        return -1;
    const int last = static_cast<int>(text.length()) - 1;
    for (int i = (start == -1 || start > last) ? last : start; i >= 0; --i) {
        if (text[static_cast<size_t>(i)] == ch)
            return i;
    }
    return -1;
}

namespace {

bool IsUnsanitary(wxUniChar c)
{
    const auto v = c.GetValue();
    return IsControlButLineFeed(c) || v == 0xAD || (v >= 0x80 && v <= 0x9F) || v == 0xFEFF;
}

}  // namespace

wxString SanitizeText(const wxString& text)
{
    // Nearly every text has nothing to change: a scan costs less than the
    // copies below.
    if (std::none_of(text.begin(), text.end(), IsUnsanitary))
        return text;
    wxString out = Replaced(text, wxS("\r\n"), wxS("\n"));
    out.Replace(wxS("\r"), wxS("\n"), true);
    out.Replace(wxS("\v"), wxS("\n"), true);
    return RemoveChars(out, IsUnsanitary);
}

namespace {

bool IsInvalidCharacter(wxUniChar c)
{
    const auto v = static_cast<uint32_t>(c.GetValue());
    return v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF);
}

}  // namespace

wxString ReplaceInvalidCharacters(const wxString& text)
{
    if (std::none_of(text.begin(), text.end(), IsInvalidCharacter))
        return text;
    wxString out;
    out.reserve(text.length());
    for (const wxUniChar c : text)
        out += IsInvalidCharacter(c) ? wxUniChar(0xFFFD) : c;
    return out;
}

wxString ReplaceInvalidCharacters(wxString&& text)
{
    for (wxString::iterator c = text.begin(); c != text.end(); ++c) {
        if (IsInvalidCharacter(*c))
            *c = wxUniChar(0xFFFD);
    }
    return std::move(text);
}

wxString HtmlBreaksToNewlines(const wxString& text)
{
    wxString out = Replaced(text, "<p>", "\n");
    for (const char* tag : {"<br>", "<br/>", "<br />"})
        out.Replace(tag, "\n", true);
    return out;
}

wxString NewlinesToHtmlBreaks(const wxString& text)
{
    return Replaced(text, "\n", "<br/>");
}

wxString HtmlToPlainText(const wxString& text)
{
    wxString out = RemoveChars(text, [](wxUniChar c) {
        const auto v = c.GetValue();
        return IsControlButLineFeed(c) || (v >= 0x7F && v <= 0x9F);
    });
    for (const char* tag : {"<br>", "<br/>", "<br />"})
        out.Replace(tag, "\n", true);
    out.Replace("&lt;", "<", true);
    out.Replace("&gt;", ">", true);
    return out;
}

wxString PlainTextToHtml(const wxString& text)
{
    // Text from documents and peers must not become markup.
    wxString out = SanitizeText(text);
    out.Replace("&", "&amp;", true);
    out.Replace("<", "&lt;", true);
    out.Replace(">", "&gt;", true);
    return NewlinesToHtmlBreaks(out);
}

unsigned CountLines(const wxString& text)
{
    return static_cast<unsigned>(std::count(text.begin(), text.end(), '\n')) + 1;
}

unsigned CountWords(const wxString& text)
{
    const wxString trimmed = TrimText(text, true);
    if (trimmed.empty())
        return 0;
    return static_cast<unsigned>(std::count(trimmed.begin(), trimmed.end(), ' ')) + 1;
}

wxString TruncateWithEllipsis(const wxString& text, int limit)
{
    const size_t kept = static_cast<size_t>(std::max(limit, 3));
    if (text.length() <= kept)
        return text;
    return text.Left(kept - 3) + "...";
}

wxString EllipsizeToWidth(wxDC& dc, const wxString& text, int width)
{
    // One measurement of every prefix: long texts in narrow columns would
    // otherwise be measured once per letter.
    wxArrayInt extents;
    if (!dc.GetPartialTextExtents(text, extents) || extents.size() != text.length()) {
        extents.clear();
        for (size_t length = 1; length <= text.length(); ++length)
            extents.push_back(TextWidth(dc, text.Left(length)));
    }
    if (text.empty() || extents.back() <= width)
        return text;
    const int dots = TextWidth(dc, "...");
    size_t fitted = 0;
    while (fitted + 1 < text.length() && extents[fitted] + dots <= width)
        ++fitted;
    const wxString prefix = text.Left(fitted);
    return prefix.Left(TrailingSpaceStart(prefix)) + "...";
}

wxString WrapTextToWidth(wxDC& dc, const wxString& text, int width, int height, int* used_height)
{
    wxCoord w_width = 0;
    wxCoord w_height = 0;
    wxCoord w_descent = 0;
    dc.GetTextExtent("W", &w_width, &w_height, &w_descent);
    const int line_height = w_height + w_descent;

    wxString out(text);
    size_t line_start = 0;
    size_t blank = wxString::npos;
    size_t last_break = wxString::npos;
    int total = line_height;
    // The widths of every prefix of the current line, measured in one call
    // per line rather than one per word.
    wxArrayInt prefix_widths;
    size_t measured_from = wxString::npos;
    const auto line_width = [&](size_t last) {
        if (measured_from != line_start || last - line_start >= prefix_widths.size()) {
            size_t end = out.find('\n', line_start);
            if (end == wxString::npos)
                end = out.length();
            measured_from = wxString::npos;
            prefix_widths.clear();
            if (dc.GetPartialTextExtents(out.substr(line_start, end - line_start), prefix_widths))
                measured_from = line_start;
            if (measured_from != line_start || last - line_start >= prefix_widths.size())
                return TextWidth(dc, out.substr(line_start, last + 1 - line_start));
        }
        return prefix_widths[last - line_start];
    };
    for (size_t i = 0; i < out.length(); ++i) {
        if (out[i] == '\n') {
            total += line_height;
            line_start = i + 1;
            blank = wxString::npos;
            last_break = i;
        } else {
            if (out[i] == ' ')
                blank = i;
            // A line only grows wider character by character, so measuring
            // at each blank and at the end of each word finds the same
            // breaks as measuring after every character.
            const bool word_end = out[i] == ' ' || i + 1 == out.length() || out[i + 1] == ' ' || out[i + 1] == '\n';
            if (blank != wxString::npos && width >= 0 && word_end && line_width(i) > width) {
                out[blank] = '\n';
                total += line_height;
                line_start = blank + 1;
                last_break = blank;
                i = blank;
                blank = wxString::npos;
            }
        }
        if (last_break != wxString::npos && last_break > 0 && height >= 0 && total > height) {
            out.Truncate(last_break);
            break;
        }
    }
    if (used_height != nullptr)
        *used_height = line_height * static_cast<int>(CountLines(out));
    return out;
}

bool IsWordSeparator(wxUniChar c)
{
    if (IsAlphanumeric(c))
        return false;
    const auto v = c.GetValue();
    switch (v) {
    case '-':
    case '\'':
    case '_':
    case '#':
    case '$':
        return false;
    case 0x3001:
    case 0x3002:
    case 0xFF0C:
    case 0x201C:
    case 0x201D:
        return true;
    default:
        return v <= 0x2000;
    }
}

bool IsIdeographicPunctuation(wxUniChar c)
{
    const auto v = c.GetValue();
    return v == 0x3001 || v == 0x3002 || v == 0xFF0C;
}

bool IsUrl(const wxString& text)
{
    return text.find("://") != wxString::npos || text.StartsWith("mailto:");
}

bool IsWholeWordAt(const wxString& text, size_t index, size_t length)
{
    if (length >= text.length())
        return true;
    if (index > 0 && index - 1 < text.length() && IsLetter(text[index - 1]))
        return false;
    const size_t after = index + length;
    if (after >= index && after < text.length() && IsLetter(text[after]))
        return false;
    return true;
}

wxString& UpperCaseMarkupText(wxString& text)
{
    bool in_entity = false;
    bool in_tag = false;
    for (wxString::iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (in_entity) {
            in_entity = c != ';';
        } else if (in_tag) {
            in_tag = c != '>';
        } else if (c == '&') {
            in_entity = true;
        } else if (c == '<') {
            in_tag = true;
        } else {
            *it = ToUpperChar(c);
        }
    }
    return text;
}

wxString StraightenQuotes(const wxString& text)
{
    wxString out(text);
    for (wxString::iterator it = out.begin(); it != out.end(); ++it) {
        const auto v = wxUniChar(*it).GetValue();
        if (v == 0x201C || v == 0x201D)
            *it = '"';
        else if (v == 0x2018 || v == 0x2019)
            *it = '\'';
    }
    return out;
}

wxUniChar TypographicQuote(wxUniChar c, wxUniChar before)
{
    if (c != '"' && c != '\'')
        return c;
    const bool opens = before == 0 || wxString(wxS(" -/[{(")).Find(before) != wxNOT_FOUND;
    if (c == '"')
        return opens ? wxUniChar(0x201C) : wxUniChar(0x201D);
    return opens ? wxUniChar(0x2018) : wxUniChar(0x2019);
}

wxString CurlQuotes(const wxString& text, wxUniChar before)
{
    wxString out(text);
    for (wxString::iterator it = out.begin(); it != out.end(); ++it) {
        const wxUniChar c = *it;
        *it = TypographicQuote(c, before);
        before = *it;
    }
    return out;
}

wxUniChar NormalizeNonBreakingChar(wxUniChar c)
{
    if (c.GetValue() == 0x00A0)
        return ' ';
    if (c.GetValue() == 0x2011)
        return '-';
    return c;
}

wxString NormalizeNonBreakingText(const wxString& text)
{
    wxString out(text);
    NormalizeNonBreakingChars(out);
    return out;
}

void NormalizeNonBreakingChars(wxString& text)
{
    for (wxString::iterator it = text.begin(); it != text.end(); ++it)
        *it = NormalizeNonBreakingChar(*it);
}

namespace {

struct LeadingInteger {
    bool negative = false;
    double value = 0;
};

// Leading blanks, an optional sign and decimal digits, as strtol reads an
// integer; digits are summed as a double, so no length of text overflows.
LeadingInteger ReadLeadingInteger(const wxString& text)
{
    LeadingInteger result;
    size_t i = 0;
    while (i < text.length() && IsTrimSpace(text[i]))
        ++i;
    if (i < text.length() && (text[i] == '-' || text[i] == '+')) {
        result.negative = text[i] == '-';
        ++i;
    }
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i)
        result.value = result.value * 10 + (text[i].GetValue() - '0');
    return result;
}

// The digits at the start of the text as a fraction (digits 5 give 0.5).
// Digits past the precision of a double change nothing and are not read.
double ReadFractionDigits(const wxString& text)
{
    constexpr int kMaxDigits = 18;
    double value = 0;
    int count = 0;
    for (size_t i = 0; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (count == kMaxDigits)
            break;
        value = value * 10 + (text[i].GetValue() - '0');
        ++count;
    }
    return value / std::pow(10.0, count);
}

bool IsSeparator(wxUniChar c, const wxString& locale_separator)
{
    return c == '.' || c == ',' || (locale_separator.length() == 1 && c == locale_separator[0]);
}

}  // namespace

double ParseLocalNumber(const wxString& text)
{
    const wxString locale_separator = wxLocale::GetInfo(wxLOCALE_DECIMAL_POINT, wxLOCALE_CAT_NUMBER);
    wxString number(text);
    // A separator at the end adds nothing; trailing zeros behind the
    // separator add nothing to the fraction below.
    while (!number.empty() && IsSeparator(number.Last(), locale_separator))
        number.RemoveLast();

    size_t separator = number.rfind('.');
    if (separator == wxString::npos)
        separator = number.rfind(',');
    wxString whole = number.substr(0, separator);
    whole.Replace(".", "", true);
    whole.Replace(",", "", true);

    const LeadingInteger integer = ReadLeadingInteger(whole);
    double value = integer.value;
    if (separator != wxString::npos)
        value += ReadFractionDigits(number.substr(separator + 1));
    return integer.negative ? -value : value;
}

wxArrayString GetSampleQuotations(size_t count)
{
    static const char* const kQuotations[] = {
        wxTRANSLATE("Here's looking at you, kid."),
        wxTRANSLATE("May the Force be with you."),
        wxTRANSLATE("There's no place like home."),
        wxTRANSLATE("I'm going to make him an offer he can't refuse."),
        wxTRANSLATE("You're gonna need a bigger boat."),
        wxTRANSLATE("Frankly, my dear, I don't give a damn."),
        wxTRANSLATE("Louis, I think this is the beginning of a beautiful friendship."),
        wxTRANSLATE("Go ahead, make my day."),
        wxTRANSLATE("Houston, we have a problem."),
        wxTRANSLATE("You talkin' to me? You talkin' to me?"),
        wxTRANSLATE("Mama always said life was like a box of chocolates."),
        wxTRANSLATE("Toto, I've a feeling we're not in Kansas anymore."),
        wxTRANSLATE("Keep your friends close, but your enemies closer."),
        wxTRANSLATE("Fasten your seatbelts. It's going to be a bumpy night."),
        wxTRANSLATE("Well, nobody's perfect."),
        wxTRANSLATE("I see dead people. Walking around like regular people."),
        wxTRANSLATE("After all, tomorrow is another day!"),
    };
    wxArrayString lines;
    for (const char* line : kQuotations) {
        if (lines.size() == count)
            break;
        lines.Add(wxGetTranslation(line));
    }
    return lines;
}

wxString JoinLines(wxString text)
{
    text.Replace("\n", " ");
    text.Replace("\r", " ");
    return text;
}

size_t ValidUtf8PrefixLength(const uint8_t* bytes, size_t length)
{
    size_t at = 0;
    while (at < length) {
        const uint8_t lead = bytes[at];
        size_t count = 1;
        uint8_t low = 0x80;
        uint8_t high = 0xBF;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            count = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            count = 3;
            low = lead == 0xE0 ? 0xA0 : 0x80;
            high = lead == 0xED ? 0x9F : 0xBF;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            count = 4;
            low = lead == 0xF0 ? 0x90 : 0x80;
            high = lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return at;
        }
        if (at + count > length || bytes[at + 1] < low || bytes[at + 1] > high)
            return at;
        for (size_t k = 2; k < count; ++k) {
            if (bytes[at + k] < 0x80 || bytes[at + k] > 0xBF)
                return at;
        }
        at += count;
    }
    return at;
}

