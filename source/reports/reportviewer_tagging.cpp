// The Tagging report: the breakdown tags of the shown categories, either
// one block per category listing the scenes where its tags occur, or one
// block per scene listing its tags by category; one CSV line per tag of a
// scene.
#include "reports/reporttext.h"
#include "reports/reportviewer.h"

#include "foundation/charclass.h"
#include "foundation/colours.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/xml_util.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// The page is written for the HTML view to lay out cheaply: the blank row
// that starts a block has one cell (its blank gives the row its height),
// except in the first block, where its cells also fix the column widths of
// the whole table; the data rows' gap cells are empty; no comments or
// blanks stand between the tags. Laid out it is the same page, pixel for
// pixel, as the markup with a blank, a width and an alignment in every
// cell of every block, which took the view a third longer on a long script.
constexpr char kSeparatorRow[] =
    "<tr><td width=\"15%\">&nbsp;</td><td width=\"15%\"></td><td width=\"2%\"></td><td width=\"30%\"></td>"
    "<td width=\"2%\"></td><td width=\"35%\"></td></tr>";
constexpr char kBlankRow[] = "<tr><td>&nbsp;</td></tr>";

// The gaps keep their blank here: the underline of the heading after an
// empty cell starts a pixel further left.
constexpr char kColumnHeadings[] =
    "<tr><td align=\"center\"><b><u>%s</u></b></td><td align=\"center\"><b><u>%s</u></b></td><td>&nbsp;</td>"
    "<td><b><u>%s</u></b></td><td>&nbsp;</td><td><b><u>%s</u></b></td></tr>\n";

// A category's name on its tint, framed in its colour.
constexpr char kCategoryBox[] =
    "<table width=\"100%%\" bgcolor=\"%s\"><tr><td bgcolor=\"%s\"><b>%s</b></td></tr></table>";

constexpr char kByTagSubheader[] = "<tr><td colspan=\"6\">%s</td></tr>";

constexpr char kBySceneSubheader[] =
    "<tr><td colspan=\"6\"><table width=\"100%%\"><tr><td><b>%s</b></td></tr></table></td></tr>";

// The stripe, page, scene number, heading or category, and the tags.
constexpr char kRow[] =
    "<tr%s><td align=\"center\" valign=\"top\">%s</td><td align=\"center\" valign=\"top\">%s</td><td></td>"
    "<td valign=\"top\">%s</td><td></td><td valign=\"top\">%s</td></tr>\n";

constexpr char kCsvLine[] = "\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"\n";

// The grey of every second row of a block (row counts from 1).
const char* Stripe(int row)
{
    return row % 2 == 0 ? " bgcolor=\"#f0f0f0\"" : "";
}

// The pale subheader cell of a category colour; white when the text is no
// colour.
wxString Tint(const wxString& colour_text)
{
    const wxColour colour(colour_text);
    if (!colour.IsOk())
        return "#FFFFFF";
    return ColourToXml(BlendColours(colour, *wxWHITE, 0.2));
}

wxString CategoryBox(const TagCategory& category)
{
    return wxString::Format(kCategoryBox, ReportHtmlAttribute(category.color), Tint(category.color),
                            ReportHtml(category.name));
}

bool IsShownCategory(const std::vector<int>& visible_categories, int index)
{
    return std::find(visible_categories.begin(), visible_categories.end(), index) != visible_categories.end();
}

}  // namespace

bool ReportViewer::TaggingReport()
{
    std::vector<int> visible_categories;
    for (size_t i = 0; i < m_screenplay.tag_categories.size(); ++i) {
        if (m_screenplay.tag_categories[i].show)
            visible_categories.push_back(static_cast<int>(i));
    }
    if (visible_categories.empty()) {
        ShowMessageBox(_("No tags are showing. This can be changed in the Tagging Window."), _("Tagging Report"),
                       wxOK);
        return false;
    }
    wxArrayString choices;
    choices.Add(_("By tag category"));
    choices.Add(_("By scene occurrence"));
    int chosen = 0;
    if (!AskChoice(_("Tagging Report"), _("Select the report order:"), choices, chosen))
        return false;
    CollectSceneInfo();
    return chosen == 0 ? TaggingReportByTag(visible_categories) : TaggingReportByScene(visible_categories);
}

void ReportViewer::GetTaggingPlace(const SceneReportInfo& scene, wxString& heading, wxString& page,
                                   wxString& number) const
{
    page.clear();
    number.clear();
    if (scene.heading == nullptr) {
        heading = UpperCase(_("None"));
        return;
    }
    heading = UpperCase(scene.heading->GetText());
    GetParagraphPlace(scene.heading, number, page);
}

void ReportViewer::WriteTaggingOpening(const wxString& title)
{
    BeginReport(title);
    m_html += "<table width=\"98%\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\">\n";
    m_csv += wxString::Format(kCsvLine, _("Page Number"), _("Scene Number"), _("Scene Heading"), _("Tag Category"),
                              _("Tag"));
}

void ReportViewer::WriteTaggingCsv(const wxString& page, const wxString& number, const wxString& csv_heading,
                                   const wxString& csv_category, const wxString& label)
{
    // The same line as kCsvLine gives, put together without a format.
    const wxString between = wxS("\",\"");
    m_csv << wxS('"') << page << between << number << between << csv_heading << between << csv_category << between
          << EscapeCsv(label) << wxS("\"\n");
}

bool ReportViewer::TaggingReportByTag(const std::vector<int>& visible_categories)
{
    WriteTaggingOpening(_("Tagging Report (By Tag)"));
    const TagCategoryArray& categories = m_screenplay.tag_categories;
    const int count = static_cast<int>(categories.size());
    const wxString separator = _(", ");
    wxString heading, page, number;
    int blocks = 0;
    for (int i = 0; i < count; ++i) {
        SetProgress((i + 1) * 50 / count + 50);
        if (!IsShownCategory(visible_categories, i))
            continue;
        const TagCategory& category = categories[static_cast<size_t>(i)];
        const auto in_category = [&category](const TagInfo& tag) { return tag.category == category.uuid; };
        const bool used = std::any_of(m_scenes.begin(), m_scenes.end(), [&](const SceneReportInfo& scene) {
            return std::any_of(scene.tags.begin(), scene.tags.end(), in_category);
        });
        if (!used)
            continue;
        m_html += blocks++ == 0 ? kSeparatorRow : kBlankRow;
        m_html += wxString::Format(kByTagSubheader, CategoryBox(category));
        m_html += wxString::Format(kColumnHeadings, _("Page"), _("Scene"), _("Scene Heading"), _("Tagged"));
        const wxString csv_category = EscapeCsv(category.name);
        int row = 0;
        for (const SceneReportInfo& scene : m_scenes) {
            if (std::none_of(scene.tags.begin(), scene.tags.end(), in_category))
                continue;
            wxString list;
            GetTaggingPlace(scene, heading, page, number);
            const wxString csv_heading = EscapeCsv(heading);
            for (const TagInfo& tag : scene.tags) {
                if (!in_category(tag))
                    continue;
                WriteTaggingCsv(page, number, csv_heading, csv_category, tag.label);
                list += (list.empty() ? wxString() : separator) + ReportHtml(tag.label);
            }
            if (!list.empty())
                m_html += wxString::Format(kRow, Stripe(++row), ReportHtml(page), ReportHtml(number),
                                           ReportHtml(heading), list);
        }
    }
    m_html += "</table>\n";
    EndReport();
    return true;
}

bool ReportViewer::TaggingReportByScene(const std::vector<int>& visible_categories)
{
    WriteTaggingOpening(_("Tagging Report (By Scene)"));
    const TagCategoryArray& categories = m_screenplay.tag_categories;
    const wxString separator = _(", ");
    // What every block repeats is written once.
    const wxString headings = wxString::Format(kColumnHeadings, _("Page"), _("Scene"), _("Category"), _("Tagged"));
    std::vector<wxString> boxes(categories.size());
    for (int c : visible_categories)
        boxes[static_cast<size_t>(c)] = CategoryBox(categories[static_cast<size_t>(c)]);
    std::vector<wxString> csv_categories(categories.size());
    for (int c : visible_categories)
        csv_categories[static_cast<size_t>(c)] = EscapeCsv(categories[static_cast<size_t>(c)].name);
    wxString heading, page, number;
    int blocks = 0;
    for (const SceneReportInfo& scene : m_scenes) {
        GetTaggingPlace(scene, heading, page, number);
        const wxString csv_heading = EscapeCsv(heading);
        bool shown = false;
        for (const TagInfo& tag : scene.tags) {
            const int index = m_screenplay.FindTagCategory(tag.category);
            if (index < 0 || !IsShownCategory(visible_categories, index))
                continue;
            shown = true;
            WriteTaggingCsv(page, number, csv_heading, csv_categories[static_cast<size_t>(index)], tag.label);
        }
        if (!shown)
            continue;
        m_html += blocks++ == 0 ? kSeparatorRow : kBlankRow;
        m_html += wxString::Format(kBySceneSubheader, ReportHtml(heading));
        m_html += headings;
        const wxString shown_page = ReportHtml(page);
        const wxString shown_number = ReportHtml(number);
        int row = 0;
        for (int c : visible_categories) {
            const TagCategory& category = categories[static_cast<size_t>(c)];
            wxString list;
            for (const TagInfo& tag : scene.tags) {
                if (tag.category == category.uuid)
                    list += (list.empty() ? wxString() : separator) + ReportHtml(tag.label);
            }
            if (!list.empty()) {
                m_html += wxString::Format(kRow, Stripe(++row), shown_page, shown_number,
                                           boxes[static_cast<size_t>(c)], list);
            }
        }
    }
    m_html += "</table>\n";
    EndReport();
    return true;
}
