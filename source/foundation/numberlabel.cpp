#include "foundation/numberlabel.h"

#include "foundation/charclass.h"
#include "foundation/textutil.h"

#include <algorithm>
#include <climits>
#include <string>
#include <string_view>

namespace {

using LabelView = std::wstring_view;

constexpr uint32_t kPrefixModes = kNumberModePrefix | kNumberModeReversedPrefix;
constexpr uint32_t kRomanModes = kNumberModeRomanUpper | kNumberModeRomanLower;

LabelView View(const wxString& text)
{
    return LabelView(text.wx_str(), text.length());
}

wxString ToText(LabelView view)
{
    return wxString(view.data(), view.size());
}

bool IsAlpha(wchar_t c)
{
    return IsWideAlpha(wxUniChar(c));
}

bool IsDigit(wchar_t c)
{
    return IsWideDigit(wxUniChar(c));
}

bool IsBlank(wchar_t c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// An integer of any length, read as the C library's decimal conversion
// reads one (leading blanks, an optional sign, digits), kept as its digits
// so that no label can overflow it.
class DecimalInteger {
public:
    explicit DecimalInteger(LabelView text)
    {
        size_t i = 0;
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
            negative = text[i] == '-';
            ++i;
        }
        while (i < text.size() && text[i] == '0')
            ++i;
        const size_t first = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            ++i;
        m_digits.assign(text.substr(first, i - first));
        m_negative = negative && !m_digits.empty();
    }

    // -1, 0 or 1.
    int Compare(const DecimalInteger& other) const
    {
        if (m_negative != other.m_negative)
            return m_negative ? -1 : 1;
        const int magnitude = CompareMagnitude(other);
        return m_negative ? -magnitude : magnitude;
    }

    bool IsBelowTwo() const
    {
        return m_negative || m_digits.size() == 0 || (m_digits.size() == 1 && m_digits[0] < '2');
    }

    void AddOne()
    {
        if (m_negative)
            DecrementMagnitude();
        else
            IncrementMagnitude();
    }

    void SubtractOne()
    {
        if (m_negative || m_digits.empty()) {
            m_negative = true;
            IncrementMagnitude();
        } else {
            DecrementMagnitude();
        }
    }

    wxString Text() const
    {
        if (m_digits.empty())
            return "0";
        return (m_negative ? wxString("-") : wxString()) + wxString(m_digits);
    }

    int ToIntSaturated() const
    {
        long long value = 0;
        for (const wchar_t digit : m_digits) {
            value = value * 10 + (digit - '0');
            if (value > INT_MAX)
                return m_negative ? INT_MIN : INT_MAX;
        }
        return static_cast<int>(m_negative ? -value : value);
    }

private:
    int CompareMagnitude(const DecimalInteger& other) const
    {
        if (m_digits.size() != other.m_digits.size())
            return m_digits.size() < other.m_digits.size() ? -1 : 1;
        const int order = m_digits.compare(other.m_digits);
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }

    void IncrementMagnitude()
    {
        size_t i = m_digits.size();
        while (i > 0 && m_digits[i - 1] == '9')
            m_digits[--i] = '0';
        if (i == 0)
            m_digits.insert(m_digits.begin(), '1');
        else
            ++m_digits[i - 1];
    }

    // The magnitude is not zero.
    void DecrementMagnitude()
    {
        size_t i = m_digits.size();
        while (i > 0 && m_digits[i - 1] == '0')
            m_digits[--i] = '9';
        --m_digits[i - 1];
        const size_t leading = m_digits.find_first_not_of(L'0');
        m_digits.erase(0, leading == std::wstring::npos ? m_digits.size() : leading);
        if (m_digits.empty())
            m_negative = false;
    }

    bool m_negative = false;
    std::wstring m_digits;  // without leading zeros; empty for zero
};

// The end of the run that begins at start: characters of the kind, up to
// an insertion marker.
size_t ExtendRun(LabelView label, size_t start, bool letters)
{
    size_t end = start;
    while (end < label.size() && IsAlpha(label[end]) == letters && label[end] != 'a')
        ++end;
    return end;
}

int CompareRuns(LabelView a, LabelView b, bool letters)
{
    if (letters)
        return CompareText(ToText(a), ToText(b), false);
    return DecimalInteger(a).Compare(DecimalInteger(b));
}

// Runs of letters and non-letters compared in turn; returns the result
// before the sign of negative labels is applied.
int CompareRunsFrom(LabelView a, LabelView b, size_t start)
{
    bool letters = IsAlpha(a[0]);
    size_t i = start;
    size_t j = start;
    size_t run_a = i;
    size_t run_b = j;
    for (;;) {
        i = ExtendRun(a, i, letters);
        j = ExtendRun(b, j, letters);
        const int order = CompareRuns(a.substr(run_a, i - run_a), b.substr(run_b, j - run_b), letters);
        if (order != 0)
            return order;
        if (i >= a.size())
            return j < b.size() ? -1 : 0;
        if (j >= b.size())
            return 1;
        for (; i < a.size() && a[i] == 'a'; ++i) {
            if (j < b.size() && b[j] != 'a')
                return -1;
            j = std::min(j + 1, b.size());
        }
        if (j < b.size() && b[j] == 'a')
            return 1;
        // The next runs begin with the characters at i and j, whatever
        // their class.
        letters = !letters;
        run_a = i;
        run_b = j;
        i = std::min(i + 1, a.size());
        j = std::min(j + 1, b.size());
    }
}

int ComparePlain(LabelView a, LabelView b)
{
    if (a == b)
        return 0;
    if (a.empty())
        return -1;
    if (b.empty())
        return 1;
    const bool negative_a = a[0] == '-';
    const bool negative_b = b[0] == '-';
    if (negative_a != negative_b)
        return negative_a ? -1 : 1;
    const int sign = negative_a ? -1 : 1;
    const bool letter_a = IsAlpha(a[0]);
    const bool letter_b = IsAlpha(b[0]);
    if (letter_a != letter_b)
        return (letter_a ? -1 : 1) * sign;
    return CompareRunsFrom(a, b, negative_a ? 1 : 0) * sign;
}

wxString InsertStep(const wxString& label, const wxString& bound, uint32_t mode)
{
    wxString candidate = label + "A";
    if ((mode & kNumberModeMixedSuffix) != 0 && !label.empty() && !IsDigit(label.Last()))
        candidate = label + "1";
    if (bound.empty() || CompareNumberLabels(candidate, bound, mode) < 0)
        return candidate;

    // Make the candidate sort just below the bound with a marker.
    if (!IsDigit(bound.Last()))
        return bound.Left(bound.length() - 1) + "a" + bound.Last();
    size_t at = candidate.length() - 1;
    while (at > 0 && IsDigit(candidate[at - 1]))
        --at;
    candidate.insert(at, "a");
    return candidate;
}

wxString NextInSequence(const wxString& label, bool insert, const wxString& bound, uint32_t mode)
{
    if (insert)
        return InsertStep(label, bound, mode);
    // An empty label has no number yet: the first one follows it.
    wxString candidate;
    if (label.empty()) {
        candidate = wxS("1");
    } else {
        const bool digits = IsDigit(label.Last());
        size_t start = label.length();
        while (start > 0 && IsDigit(label[start - 1]) == digits)
            --start;
        if (start == 0) {
            // One run (a plain number, most often): counted up in place.
            candidate = label;
            IncrementLabelTail(candidate, !digits, 1, mode);
        } else {
            wxString tail = label.Mid(start);
            IncrementLabelTail(tail, !digits, 1, mode);
            candidate = label.Left(start) + tail;
        }
    }
    if (candidate == bound)
        return InsertStep(label, bound, mode);
    return candidate;
}

struct RomanPair {
    std::wstring_view symbol;
    int value;
};

constexpr RomanPair kRomanPairs[] = {
    {L"M", 1000}, {L"CM", 900}, {L"D", 500}, {L"CD", 400}, {L"C", 100}, {L"XC", 90}, {L"L", 50},
    {L"XL", 40},  {L"X", 10},   {L"IX", 9},  {L"V", 5},    {L"IV", 4},  {L"I", 1},
};

wxString RomanNumeral(int value, bool upper_case)
{
    std::wstring numeral;
    for (const RomanPair& pair : kRomanPairs) {
        const int count = value > 0 ? value / pair.value : 0;
        for (int k = 0; k < count; ++k)
            numeral += pair.symbol;
        value -= count * pair.value;
    }
    if (!upper_case)
        std::transform(numeral.begin(), numeral.end(), numeral.begin(),
                       [](wchar_t c) { return static_cast<wchar_t>(c - 'A' + 'a'); });
    return wxString(numeral);
}

// The label split at its first "/" or "-"; false when it holds neither.
bool SplitRange(const wxString& label, wxString* left, wxString* right)
{
    const size_t at = label.find_first_of("/-");
    if (at == wxString::npos)
        return false;
    *left = label.Left(at);
    *right = label.Mid(at + 1);
    return true;
}

}  // namespace

int CompareNumberLabels(const wxString& a, const wxString& b, uint32_t mode)
{
    if ((mode & kPrefixModes) != 0)
        return ComparePlain(View(NormalizeNumberLabel(a, mode)), View(NormalizeNumberLabel(b, mode)));
    if ((mode & kRomanModes) != 0)
        return ComparePlain(View(RomanLabelToArabic(a)), View(RomanLabelToArabic(b)));
    return ComparePlain(View(a), View(b));
}

wxString NormalizeNumberLabel(const wxString& label, uint32_t mode)
{
    if (label.empty())
        return label;
    const LabelView view = View(label);
    const bool reverse = (mode & kNumberModeReversedPrefix) != 0;
    if (IsAlpha(view[0])) {
        size_t end = 0;
        while (end < view.size() && IsAlpha(view[end]))
            ++end;
        DecimalInteger number(view.substr(end));
        // A prefix label before 1 stands before 2 in suffix form as well.
        wxString value = "1";
        if (!number.IsBelowTwo()) {
            number.SubtractOne();
            value = number.Text();
        }
        const wxString letters = ToText(view.substr(0, end));
        return value + (reverse ? ReverseText(letters) : letters);
    }
    size_t start = 0;
    while (start < view.size() && !IsAlpha(view[start]))
        ++start;
    if (start == view.size())
        return label;
    DecimalInteger number(view.substr(0, start));
    number.AddOne();
    const wxString letters = ToText(view.substr(start));
    return (reverse ? ReverseText(letters) : letters) + number.Text();
}

wxString NextNumberLabel(const wxString& label, bool insert, const wxString& bound, uint32_t mode)
{
    if ((mode & kPrefixModes) != 0) {
        const wxString next = NextInSequence(NormalizeNumberLabel(label, mode), insert,
                                             NormalizeNumberLabel(bound, mode), 0);
        return NormalizeNumberLabel(next, mode);
    }
    if ((mode & kRomanModes) != 0) {
        const wxString next =
            NextInSequence(RomanLabelToArabic(label), insert, RomanLabelToArabic(bound), 0);
        return ArabicLabelToRoman(next, (mode & kNumberModeRomanUpper) != 0);
    }
    return NextInSequence(label, insert, bound, mode);
}

void IncrementLabelTail(wxString& tail, bool letters, int place, uint32_t mode)
{
    if (place < 1)
        return;
    const bool skip_io = (mode & kNumberModeSkipIO) != 0 && (mode & (kPrefixModes | kRomanModes)) == 0;
    const bool carry_letters = (mode & kNumberModeMixedSuffix) != 0;
    long at = static_cast<long>(tail.length()) - place;
    for (; at >= 0; --at) {
        const auto index = static_cast<size_t>(at);
        wxUint32 code = tail[index].GetValue() + 1;
        if (!letters) {
            if (code <= '9') {
                tail[index] = wxUniChar(code);
                return;
            }
            tail[index] = '0';
            continue;
        }
        if (skip_io && (code == 'I' || code == 'O'))
            ++code;
        if (code < 'A' || code > 'z')
            return;  // only letters advance
        if (code <= 'Z') {
            tail[index] = wxUniChar(code);
            return;
        }
        if (!carry_letters) {
            tail[index] = 'Z';
            return;
        }
        tail[index] = 'A';
    }
    // Carried out of the first place: the run grows by one.
    const size_t length = tail.length();
    tail = letters ? wxString(length + 1, 'A') : wxS("1") + wxString(length, '0');
}

wxString RomanLabelToArabic(const wxString& label)
{
    wxString numeral(label);
    wxString letters;
    if (!numeral.empty() && numeral.Last() == ')') {
        numeral.RemoveLast();
        const size_t open = numeral.rfind('(');
        // Without "(" every character before ")" is a letter.
        const size_t first = open == wxString::npos ? 0 : open + 1;
        letters = numeral.Mid(first);
        numeral.Truncate(first);
    }
    if (numeral.empty())
        return letters;
    return wxString::Format("%d", RomanNumeralToInt(UpperCase(numeral))) + letters;
}

wxString ArabicLabelToRoman(const wxString& label, bool upper_case)
{
    const LabelView view = View(label);
    size_t start = view.size();
    while (start > 0 && IsAlpha(view[start - 1]))
        --start;
    const int value = DecimalInteger(view.substr(0, start)).ToIntSaturated();
    wxString roman = RomanNumeral(value, upper_case);
    if (start < view.size())
        roman += wxString::Format("(%s)", ToText(view.substr(start)));
    return roman;
}

int RomanNumeralToInt(const wxString& numeral)
{
    const LabelView view = View(numeral);
    long long total = 0;
    size_t at = 0;
    while (at < view.size()) {
        const RomanPair* match = nullptr;
        for (const RomanPair& pair : kRomanPairs) {
            if (view.substr(at, pair.symbol.size()) == pair.symbol) {
                match = &pair;
                break;
            }
        }
        if (match == nullptr)
            break;
        total = std::min<long long>(total + match->value, INT_MAX);
        at += match->symbol.size();
    }
    return static_cast<int>(total);
}

wxString LowerNumberOfRange(const wxString& label)
{
    wxString left;
    wxString right;
    if (!SplitRange(label, &left, &right))
        return label;
    return ComparePlain(View(left), View(right)) > 0 ? right : left;
}

wxString UpperNumberOfRange(const wxString& label)
{
    wxString left;
    wxString right;
    if (!SplitRange(label, &left, &right))
        return label;
    return ComparePlain(View(left), View(right)) < 0 ? right : left;
}

bool ContainsNonDigit(const wxString& label, uint32_t mode)
{
    // Roman page labels hold letters anyway; an inserted page's label ends
    // with its letters in parentheses.
    if (mode == kNumberModeRomanUpper || mode == kNumberModeRomanLower)
        return !label.empty() && label.Last() == ')';
    const LabelView view = View(label);
    return std::any_of(view.begin(), view.end(), [](wchar_t c) { return !IsDigit(c); });
}

wxString ReverseText(const wxString& text)
{
    std::wstring reversed(View(text));
    std::reverse(reversed.begin(), reversed.end());
    return wxString(reversed);
}

wxString PadNumberLabel(const wxString& label, int width)
{
    if (width <= 0 || label.empty())
        return label;
    const LabelView view = View(label);
    size_t digits = 0;
    while (digits < view.size() && IsDigit(view[digits]))
        ++digits;
    if (digits >= static_cast<size_t>(width))
        return label;
    return wxString(static_cast<size_t>(width) - digits, '0') + label;
}
