#include "interchange/htmlentities.h"

#include "foundation/textutil.h"

#include <wx/wxcrt.h>

#include <algorithm>

// 96 Latin-1 entities in code order, the typographic punctuation, the
// markup characters, then the end row: 110 rows.
const HtmlEntity HtmlEntityTable[] = {
    {L"&nbsp;", 160}, {L"&iexcl;", 161}, {L"&cent;", 162}, {L"&pound;", 163}, {L"&curren;", 164},
    {L"&yen;", 165}, {L"&brvbar;", 166}, {L"&sect;", 167}, {L"&uml;", 168}, {L"&copy;", 169},
    {L"&ordf;", 170}, {L"&laquo;", 171}, {L"&not;", 172}, {L"&shy;", 173}, {L"&reg;", 174},
    {L"&macr;", 175}, {L"&deg;", 176}, {L"&plusmn;", 177}, {L"&sup2;", 178}, {L"&sup3;", 179},
    {L"&acute;", 180}, {L"&micro;", 181}, {L"&para;", 182}, {L"&middot;", 183},
    {L"&cedil;", 184}, {L"&sup1;", 185}, {L"&ordm;", 186}, {L"&raquo;", 187}, {L"&frac14;", 188},
    {L"&frac12;", 189}, {L"&frac34;", 190}, {L"&iquest;", 191}, {L"&Agrave;", 192},
    {L"&Aacute;", 193}, {L"&Acirc;", 194}, {L"&Atilde;", 195}, {L"&Auml;", 196},
    {L"&Aring;", 197}, {L"&AElig;", 198}, {L"&Ccedil;", 199}, {L"&Egrave;", 200},
    {L"&Eacute;", 201}, {L"&Ecirc;", 202}, {L"&Euml;", 203}, {L"&Igrave;", 204},
    {L"&Iacute;", 205}, {L"&Icirc;", 206}, {L"&Iuml;", 207}, {L"&ETH;", 208}, {L"&Ntilde;", 209},
    {L"&Ograve;", 210}, {L"&Oacute;", 211}, {L"&Ocirc;", 212}, {L"&Otilde;", 213},
    {L"&Ouml;", 214}, {L"&times;", 215}, {L"&Oslash;", 216}, {L"&Ugrave;", 217},
    {L"&Uacute;", 218}, {L"&Ucirc;", 219}, {L"&Uuml;", 220}, {L"&Yacute;", 221},
    {L"&THORN;", 222}, {L"&szlig;", 223}, {L"&agrave;", 224}, {L"&aacute;", 225},
    {L"&acirc;", 226}, {L"&atilde;", 227}, {L"&auml;", 228}, {L"&aring;", 229},
    {L"&aelig;", 230}, {L"&ccedil;", 231}, {L"&egrave;", 232}, {L"&eacute;", 233},
    {L"&ecirc;", 234}, {L"&euml;", 235}, {L"&igrave;", 236}, {L"&iacute;", 237},
    {L"&icirc;", 238}, {L"&iuml;", 239}, {L"&eth;", 240}, {L"&ntilde;", 241}, {L"&ograve;", 242},
    {L"&oacute;", 243}, {L"&ocirc;", 244}, {L"&otilde;", 245}, {L"&ouml;", 246},
    {L"&divide;", 247}, {L"&oslash;", 248}, {L"&ugrave;", 249}, {L"&uacute;", 250},
    {L"&ucirc;", 251}, {L"&uuml;", 252}, {L"&yacute;", 253}, {L"&thorn;", 254}, {L"&yuml;", 255},
    {L"&ndash;", 8211}, {L"&mdash;", 8212}, {L"&lsquo;", 8216}, {L"&rsquo;", 8217},
    {L"&sbquo;", 8218}, {L"&ldquo;", 8220}, {L"&rdquo;", 8221}, {L"&bdquo;", 8222},
    {L"&trade;", 8482}, {L"&quot;", 34}, {L"&amp;", 38}, {L"&lt;", 60}, {L"&gt;", 62},
    {L"", 0},
};

namespace {

// The longest numeric reference read: "&#" and five characters, enough for
// every 16-bit code in decimal and in hexadecimal.
constexpr size_t kMaxReferenceLength = 5;

// The code of the characters between "&#" and ";", or -1 when they hold no
// digits to read.
long ReferenceValue(const wxString& digits)
{
    if (!digits.empty() && digits[0] == 'x') {
        const wxString hex = digits.Mid(1);
        if (hex.empty() || !std::all_of(hex.begin(), hex.end(), [](wxUniChar c) { return wxIsxdigit(c); }))
            return -1;
        unsigned long value = 0;
        return hex.ToULong(&value, 16) ? static_cast<long>(value) : -1;
    }
    long value = 0;
    size_t i = 0;
    for (; i < digits.length() && digits[i] >= '0' && digits[i] <= '9'; ++i)
        value = value * 10 + (digits[i] - '0');
    return i == 0 ? -1 : value;
}

}  // namespace

void DecodeHtmlEntities(wxString& text)
{
    // The decoded text is built as the search goes: a text of many
    // references costs no more than its length.
    wxString out;
    size_t copied = 0;
    size_t position = 0;
    while (true) {
        const size_t start = text.find(wxS("&#"), position);
        if (start == wxString::npos)
            break;
        const size_t end = text.find(';', start + 1);
        if (end == wxString::npos)
            break;
        const size_t length = end - start - 2;
        const long value = length <= kMaxReferenceLength ? ReferenceValue(text.substr(start + 2, length)) : -1;
        // A code the text cannot hold (0, a surrogate half) stays written.
        if (value <= 0 || (value >= 0xD800 && value <= 0xDFFF)) {
            position = end;
            continue;
        }
        out.append(text, copied, start - copied);
        out += wxUniChar(static_cast<unsigned>(value));
        copied = position = end + 1;
    }
    if (copied > 0) {
        out.append(text, copied, wxString::npos);
        text = out;
    }
    if (text.find('&') == wxString::npos)
        return;
    for (const HtmlEntity* row = HtmlEntityTable; row->entity[0] != 0; ++row)
        ReplaceText(text, row->entity, wxString(wxUniChar(row->code)), true, true);
}
