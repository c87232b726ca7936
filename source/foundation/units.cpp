#include "foundation/units.h"

#include "foundation/textutil.h"

#include <wx/intl.h>

#include <uuid/uuid.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cwchar>
#include <string>

namespace {

struct UnitInfo {
    int code;
    double tenths_per_unit;
    const char* text;  // written after a number, translated
};

const UnitInfo kUnits[] = {
    {kUnitInches, 254.0, wxTRANSLATE("\"")},
    {kUnitCentimetres, 100.0, wxTRANSLATE(" cm")},
    {kUnitMillimetres, 10.0, wxTRANSLATE(" mm")},
    {kUnitPoints, 254.0 / 72.0, wxTRANSLATE(" pt")},
};

const UnitInfo* FindUnit(int code)
{
    for (const UnitInfo& unit : kUnits) {
        if (unit.code == code)
            return &unit;
    }
    return nullptr;
}

// The marks that name a unit in typed text, in the order they are looked
// for: "points" before "in" and "pts" before "pt" so that the longer mark
// wins.
struct UnitMark {
    const char* text;
    int unit;
};

const UnitMark kUnitMarks[] = {
    {"cm", kUnitCentimetres}, {"mm", kUnitMillimetres}, {"inches", kUnitInches},
    {"points", kUnitPoints},  {"in", kUnitInches},      {"\"", kUnitInches},
    {"pts", kUnitPoints},     {"pt", kUnitPoints},
};

// Whether the truncated product fits an int.
bool FitsInt(double product)
{
    const double whole = std::trunc(product);
    return whole >= static_cast<double>(INT_MIN) && whole <= static_cast<double>(INT_MAX);
}

// Reads the whole text as a decimal number in the current locale.
bool ReadNumber(const wxString& text, double* value)
{
    const std::wstring wide = text.ToStdWstring();
    if (wide.empty())
        return false;
    wchar_t* end = nullptr;
    errno = 0;
    *value = std::wcstod(wide.c_str(), &end);
    return end == wide.c_str() + wide.size() && errno != ERANGE && std::isfinite(*value);
}

int HexDigitValue(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c.GetValue() - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c.GetValue() - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c.GetValue() - 'a' + 10);
    return -1;
}

// The value of two hexadecimal digits, -1 when either is none.
int HexPairValue(wxUniChar high, wxUniChar low)
{
    const int h = HexDigitValue(high);
    const int l = HexDigitValue(low);
    return (h < 0 || l < 0) ? -1 : h * 16 + l;
}

}  // namespace

int ToTenthsOfMillimetre(double value, int unit)
{
    const UnitInfo* info = FindUnit(unit);
    if (info == nullptr)
        return kNoUnitTenths;
    const double product = value * info->tenths_per_unit;
    if (std::isnan(product))
        return 0;
    if (!FitsInt(product))
        return product > 0 ? INT_MAX : INT_MIN;
    return static_cast<int>(product);
}

double FromTenthsOfMillimetre(int tenths, int unit)
{
    const UnitInfo* info = FindUnit(unit);
    if (info == nullptr)
        return kNoUnitValue;
    return static_cast<double>(tenths) / info->tenths_per_unit;
}

bool NearlyEqual(double a, double b)
{
    return std::fabs(a - b) < 0.0001;
}

int ParseMeasurement(const wxString& text, int defaultUnit)
{
    wxString number = text;
    int unit = defaultUnit;
    for (const UnitMark& mark : kUnitMarks) {
        const int at = text.Find(mark.text);
        if (at != wxNOT_FOUND) {
            number = text.Left(at);
            unit = mark.unit;
            break;
        }
    }
    double value = 0;
    if (!ReadNumber(TrimText(number, true), &value))
        return kInvalidMeasurement;
    const UnitInfo* info = FindUnit(unit);
    if (info != nullptr && !FitsInt(value * info->tenths_per_unit))
        return kInvalidMeasurement;
    return ToTenthsOfMillimetre(value, unit);
}

wxString FormatMeasurement(int tenths, int unit)
{
    const UnitInfo* info = FindUnit(unit);
    if (info == nullptr)
        return wxString();
    return wxString::Format("%.2f", FromTenthsOfMillimetre(tenths, unit)) +
           wxGetTranslation(info->text);
}

wxString FormatPageEighths(uint32_t eighths, bool withUnit)
{
    const long whole = static_cast<long>(eighths / 8);
    const long part = static_cast<long>(eighths % 8);
    wxString text;
    if (whole > 0)
        text = wxString::Format("%ld", whole);
    if (part > 0) {
        if (whole > 0)
            text += " ";
        text += wxString::Format("%ld/8", part);
    }
    if (text.empty())
        text = "0/8";
    if (withUnit) {
        const bool single = whole == 0 || (whole == 1 && part == 0);
        text += single ? wxGetTranslation(" page") : wxGetTranslation(" pages");
    }
    return text;
}

wxString FormatDuration(uint32_t eighths)
{
    // Unsigned 32-bit arithmetic on purpose: the product wraps past
    // 71582788 eighths, far beyond any script.
    const uint32_t seconds = eighths * 60u / 8u;
    return wxString::Format("%ld:%02ld", static_cast<long>(seconds / 60),
                            static_cast<long>(seconds % 60));
}

wxString FormatTimeSpan(int64_t seconds, bool showDays, bool omitZeroHours)
{
    long long rest = seconds < 0 ? 0 : seconds;
    wxString text;
    bool days_written = false;
    if (showDays && rest >= 86400) {
        text += wxString::Format("%lld:", rest / 86400);
        rest %= 86400;
        days_written = true;
    }
    if (rest >= 3600 || days_written)
        text += wxString::Format("%02lld:", rest / 3600);
    else if (!omitZeroHours)
        text += "00:";
    rest %= 3600;
    text += wxString::Format("%02lld:%02lld", rest / 60, rest % 60);
    return text;
}

std::vector<NumberRange> ParseNumberRanges(const wxString& text)
{
    wxString work = text;
    work.Replace("to", "-");
    work.Replace(",", " ");

    // Each token keeps the blank or "-" that ended it.
    std::vector<wxString> tokens;
    wxString current;
    for (wxUniChar c : work) {
        current += c;
        if (c == ' ' || c == '-') {
            tokens.push_back(current);
            current.clear();
        }
    }
    if (!current.empty())
        tokens.push_back(current);

    std::vector<NumberRange> ranges;
    wxString pending;
    for (wxString& token : tokens) {
        if (token == " ")
            continue;
        bool opens_range = false;
        if (token.EndsWith(" ")) {
            token.Trim(true);
        } else if (token.EndsWith("-")) {
            token.RemoveLast();
            opens_range = true;
        }
        if (!pending.empty()) {
            ranges.push_back({pending, token});
            pending = opens_range ? token : wxString();
        } else if (opens_range) {
            pending = token;
        } else {
            ranges.push_back({token, token});
        }
    }
    if (!pending.empty())
        ranges.push_back({pending, wxString()});
    return ranges;
}

int HexTextToInt(const wxString& text)
{
    const size_t length = text.length();
    if (length < 2)
        return -1;
    const int low = HexPairValue(text[length - 2], text[length - 1]);
    if (length == 2)
        return low;
    // Only the first two characters of the part before the last two count.
    const int high = length == 3 ? -1 : HexPairValue(text[0], text[1]);
    return low + 256 * high;
}

wxString CreateUuidString()
{
    uuid_t id;
    uuid_generate(id);
    char text[37];
    uuid_unparse_lower(id, text);
    return wxString::FromAscii(text);
}
