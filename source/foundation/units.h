// Lengths, units and small counts shared by dialogs, rulers, layout and
// exporters. Lengths are ints in tenths of a millimetre everywhere; the
// writer sees them in the unit chosen in the preferences. Every function is
// free of state and none reports errors: bad input has a defined result.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

// Display unit codes. Codes 3 to 9 and every other value name no unit.
enum MeasurementUnit : int {
    kUnitInches = 0,
    kUnitCentimetres = 1,
    kUnitMillimetres = 2,
    kUnitPoints = 10
};

// The results for a code that names no unit.
constexpr int kNoUnitTenths = -1000;
constexpr double kNoUnitValue = -1000.0;
// The result of ParseMeasurement for text that holds no readable number.
constexpr int kInvalidMeasurement = 2147483647;

// value × tenths per unit, truncated toward zero. A product beyond the int
// range gives the nearest int limit, and a value that is not a number 0.
int ToTenthsOfMillimetre(double value, int unit);
// The length in the unit.
double FromTenthsOfMillimetre(int tenths, int unit);
// True when a and b differ by strictly less than 0.0001.
bool NearlyEqual(double a, double b);

// Reads a length typed by the writer, such as "1.5 in", "2.54cm", "12 pt" or
// a bare number in defaultUnit; the number follows the current locale.
// kInvalidMeasurement when no number can be read, when it is infinite or
// not a number, or when its length does not fit an int.
int ParseMeasurement(const wxString& text, int defaultUnit);
// "%.2f" in the current locale and the unit's text: '1.00"', '1.00 cm',
// '9.92 pt'. Empty for a code that names no unit.
wxString FormatMeasurement(int tenths, int unit);

// A scene length in eighths of a page: '3/8 page', '1 3/8 pages', '0/8'.
wxString FormatPageEighths(uint32_t eighths, bool withUnit);
// The screen time of a scene length at one minute per page: '1:22'.
wxString FormatDuration(uint32_t eighths);
// Elapsed time as '01:02:05', with a day part ('1:01:01:01') when showDays
// is set and a day has passed, and without '00:' hours when omitZeroHours
// is set. Negative seconds count as 0.
wxString FormatTimeSpan(int64_t seconds, bool showDays, bool omitZeroHours);

// One entry of a list of page or scene numbers: two number labels (such as
// "12" or "2A"). last equals first for a single number and is empty for a
// range that runs to the end.
struct NumberRange {
    wxString first;
    wxString last;
};

// Reads a list such as "1-3, 5", "2A-4", "7-" or "1to3" into its ranges, in
// order.
std::vector<NumberRange> ParseNumberRanges(const wxString& text);

// The value of a two- or four-digit hexadecimal code such as "41" or
// "00e9". A pair of characters that is not two hexadecimal digits counts as
// -1 in the sum; a text shorter than two characters gives -1.
int HexTextToInt(const wxString& text);

// A new random identifier: 36 characters, lower-case hexadecimal digits in
// groups of 8, 4, 4, 4 and 12 joined by "-", without braces.
wxString CreateUuidString();
