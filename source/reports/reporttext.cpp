#include "reports/reporttext.h"

#include "foundation/charclass.h"
#include "foundation/textutil.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

wxString ReportHtml(const wxString& text)
{
    // Most names, headings and tags are plain printable ASCII without a
    // character to escape: they stand as they are, without the copies.
    const bool plain = std::all_of(text.begin(), text.end(), [](wxUniChar c) {
        const auto v = c.GetValue();
        return v >= 0x20 && v <= 0x7E && v != '&' && v != '<' && v != '>';
    });
    return plain ? text : PlainTextToHtml(text);
}

wxString ReportHtmlAttribute(const wxString& text)
{
    wxString html = PlainTextToHtml(text);
    html.Replace("\"", "&quot;", true);
    return html;
}

wxString ReportSectionHeading(const wxString& title)
{
    return wxString::Format("<p><font size=\"+1\"><b><u>%s</u></b></font></p><p></p>\n", title);
}

unsigned RoundedPercent(double n, double total)
{
    if (total <= 0)
        return 0;
    return static_cast<unsigned>(std::round(n * 100.0 / total));
}

wxString DescribeActionDialogueIndex(double pa, double pd, double& shown)
{
    const wxString action = _(" weighted in favor of Action");
    const wxString dialogue = _(" weighted in favor of Dialogue");
    if (pd == 0 || pa / pd >= 9) {
        shown = 9.0;
        return _("almost entirely") + action;
    }
    const double r = pa / pd;
    shown = r;
    if (r > 3)
        return _("heavily") + action;
    if (r > 2)
        return _("strongly") + action;
    if (r > 1.35)
        return _("fairly") + action;
    if (r > 1.1)
        return _("somewhat") + action;
    if (r >= 0.9)
        return _("evenly balanced between the two");
    if (r >= 0.75)
        return _("somewhat") + dialogue;
    if (r >= 0.5)
        return _("fairly") + dialogue;
    if (r >= 0.35)
        return _("strongly") + dialogue;
    if (r >= 0.1)
        return _("heavily") + dialogue;
    shown = 0.1;
    return _("almost entirely") + dialogue;
}

wxString CsvEscaped(const wxString& text)
{
    wxString escaped = text;
    escaped.Replace(wxS("\""), wxS("\"\""));
    return escaped;
}

wxString CsvField(const wxString& text)
{
    return wxS("\"") + CsvEscaped(text) + wxS("\"");
}

wxString ReportName(const wxString& name)
{
    const auto blank = [](wxUniChar c) {
        const wxUint32 u = c.GetValue();
        return wxIsspace(c) || u == 0x00A0 || u == 0x1680 || (u >= 0x2000 && u <= 0x200B) || u == 0x2028 ||
               u == 0x2029 || u == 0x202F || u == 0x205F || u == 0x3000 || u == 0xFEFF;
    };
    size_t start = 0;
    size_t end = name.length();
    while (start < end && blank(name[start]))
        ++start;
    while (end > start && blank(name[end - 1]))
        --end;
    return UpperCase(name.substr(start, end - start));
}
