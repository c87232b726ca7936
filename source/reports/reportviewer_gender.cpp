// The Gender Inclusivity report: how the speaking parts fall to female,
// male, other and unspecified characters by the gender the character list
// gives them, measured as characters, speaking scenes, lines and words.
#include "foundation/charclass.h"
#include "foundation/messagebox.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "records/characterdata.h"
#include "reports/reporttext.h"
#include "reports/reportviewer.h"

#include <wx/intl.h>

#include <array>
#include <iterator>

namespace {

// The tallies of one gender class.
struct GenderGroup {
    wxArrayString names;  // upper case, each once, in order of first cue
    std::vector<int> scenes_with;
    std::vector<int> scenes_only;
    unsigned cues = 0;
    unsigned words = 0;
};

enum GenderClass { kFemale, kMale, kOther, kUnspecified, kClasses };

// The codes are compared exactly: a lower-case code is unspecified.
GenderClass ClassOf(const wxString& gender)
{
    if (gender == "F")
        return kFemale;
    if (gender == "M")
        return kMale;
    if (gender == "O")
        return kOther;
    return kUnspecified;
}

wxString Row(const wxString& label, unsigned number)
{
    return wxString::Format("<tr><td>%s&nbsp;&nbsp;</td><td align=\"right\">%u</td></tr>\n", label, number);
}

constexpr char kSpacerRow[] = "<tr><td>&nbsp;</td></tr>\n";

wxString NameList(const wxString& heading_template, const wxString& heading, const wxArrayString& names,
                  bool none_when_empty)
{
    if (names.empty() && !none_when_empty)
        return wxString();
    wxString html = wxString::Format(heading_template, heading);
    if (names.empty())
        return html + _("<p>None</p>\n");
    html += "<ol>\n";
    for (const wxString& name : names)
        html += wxString::Format("<li>%s</li>\n", ReportHtml(UpperCase(name)));
    return html + "</ol>\n";
}

wxString FormatSceneListRows(const wxString& label, const std::vector<int>& indexes,
                             const std::vector<SceneReportInfo>& scenes)
{
    if (indexes.empty())
        return wxString();
    wxString html = "<tr><td>&nbsp;</td></tr>";
    html += wxString::Format("<tr><td><b><u>%s</u></b></td><td align=\"right\"><b><u>%s</u></b></td><td "
                             "align=\"right\"><b><u>%s</u></b></td></tr>\n",
                             label, _("Scene"), _("Page"));
    html += "<tr><td>&nbsp;</td></tr>";
    unsigned row = 0;
    for (const int index : indexes) {
        ++row;
        const SceneReportInfo& scene = scenes[static_cast<size_t>(index)];
        // A lead-in that stands for a script without headings is listed
        // under the heading None, without number or page.
        const Paragraph* heading = scene.heading;
        html += wxString::Format("<tr%s><td>%s</td><td align=\"right\">%s</td><td align=\"right\">%s</td>\n",
                                 row % 2 == 1 ? "" : " bgcolor=\"#f0f0f0\"",
                                 ReportHtml(heading != nullptr ? UpperCase(heading->GetText()) : UpperCase(_("None"))),
                                 heading != nullptr ? ReportHtml(heading->Extras().number_label.str()) : wxString(),
                                 heading != nullptr ? ReportHtml(heading->page_label) : wxString());
    }
    return html;
}

}  // namespace

bool ReportViewer::GenderInclusivityReport()
{
    const int answer = ShowMessageBox(_("Include detailed character and scene breakdown?"),
                                      _("Gender Inclusivity Report"), wxYES_NO | wxCANCEL);
    if (answer != wxYES && answer != wxNO)
        return false;
    const bool detailed = answer == wxYES;
    BeginReport(_("Gender Inclusivity Report"));
    CollectSceneInfo();

    std::array<GenderGroup, kClasses> groups;
    unsigned speaking_scenes = 0;
    for (size_t i = 0; i < m_scenes.size(); ++i) {
        const SceneReportInfo& scene = m_scenes[i];
        // Cues before the first heading count as lines of their speakers
        // but make no scene.
        const bool counts_as_scene = IsScriptScene(scene);
        if (counts_as_scene && !scene.cue_counts.empty())
            ++speaking_scenes;
        std::array<unsigned, kClasses> speakers{};
        for (size_t j = 0; j < scene.characters.size(); ++j) {
            const CharacterData entry = m_screenplay.GetCharacterData(scene.characters[j]);
            const GenderClass gender = ClassOf(entry.gender);
            GenderGroup& group = groups[gender];
            ++speakers[gender];
            group.cues += static_cast<unsigned>(scene.cue_counts[j]);
            // A speaker missing from the character list is counted in its
            // scenes and lines but never listed.
            if (gender == kUnspecified && entry.name.empty())
                continue;
            const wxString name = ReportName(entry.name);
            if (group.names.Index(name, true) == wxNOT_FOUND)
                group.names.Add(name);
        }
        const unsigned all = speakers[kFemale] + speakers[kMale] + speakers[kOther] + speakers[kUnspecified];
        for (int c = 0; c < kClasses && counts_as_scene; ++c) {
            if (speakers[c] == 0)
                continue;
            groups[c].scenes_with.push_back(static_cast<int>(i));
            if (all == speakers[c])
                groups[c].scenes_only.push_back(static_cast<int>(i));
        }
    }

    unsigned total_characters = 0;
    unsigned total_cues = 0;
    unsigned total_words = 0;
    for (GenderGroup& group : groups) {
        for (const wxString& name : group.names) {
            const int k = m_character_names.Index(name, true);
            if (k != wxNOT_FOUND)
                group.words += m_character_words[static_cast<size_t>(k)];
        }
        total_characters += static_cast<unsigned>(group.names.size());
        total_cues += group.cues;
        total_words += group.words;
    }
    const GenderGroup& female = groups[kFemale];
    const GenderGroup& male = groups[kMale];
    const GenderGroup& other = groups[kOther];
    const GenderGroup& unspecified = groups[kUnspecified];
    auto size = [](const auto& list) { return static_cast<unsigned>(list.size()); };

    m_html += ReportSectionHeading(_("Summary"));
    m_html += "<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\">\n";
    m_html += Row(_("Total characters:"), total_characters);
    m_html += Row(_("Female characters:"), size(female.names));
    m_html += Row(_("Male characters:"), size(male.names));
    if (!other.names.empty())
        m_html += Row(_("Other characters:"), size(other.names));
    if (!unspecified.names.empty())
        m_html += Row(_("Unspecified:"), size(unspecified.names));
    m_html += kSpacerRow;
    m_html += Row(_("Total speaking scenes:"), speaking_scenes);
    m_html += Row(_("Scenes with female speaker(s):"), size(female.scenes_with));
    m_html += Row(_("Scenes with only female speaker(s):"), size(female.scenes_only));
    m_html += Row(_("Scenes with male speaker(s):"), size(male.scenes_with));
    m_html += Row(_("Scenes with only male speaker(s):"), size(male.scenes_only));
    if (!other.scenes_with.empty()) {
        m_html += Row(_("Scenes with other speaker(s):"), size(other.scenes_with));
        m_html += Row(_("Scenes with only other speaker(s):"), size(other.scenes_only));
    }
    if (!unspecified.scenes_with.empty())
        m_html += Row(_("Scenes with unspecified speaker(s):"), size(unspecified.scenes_with));
    m_html += kSpacerRow;
    m_html += Row(_("Total lines:"), total_cues);
    m_html += Row(_("Lines by female speaker(s):"), female.cues);
    m_html += Row(_("Lines by male speaker(s):"), male.cues);
    if (other.cues != 0)
        m_html += Row(_("Lines by other speaker(s):"), other.cues);
    if (unspecified.cues != 0)
        m_html += Row(_("Lines by unspecified speaker(s):"), unspecified.cues);
    m_html += kSpacerRow;
    m_html += Row(_("Total words:"), total_words);
    m_html += Row(_("Words by female speaker(s):"), female.words);
    m_html += Row(_("Words by male speaker(s):"), male.words);
    // The word rows of the two smaller classes follow their lines.
    if (other.cues != 0)
        m_html += Row(_("Words by other speaker(s):"), other.words);
    if (unspecified.cues != 0)
        m_html += Row(_("Words by unspecified speaker(s):"), unspecified.words);
    m_html += "</table>\n";

    auto bar = [this](const wxString& label, unsigned n, unsigned total) {
        m_html += PercentBar(label, static_cast<int>(RoundedPercent(n, total)));
    };
    const wxString first_heading = "<p>&nbsp;<br/><b><u>%s</u></b></p><p></p>\n";
    const wxString heading = "<p><b><u>%s</u></b></p><p></p>\n";
    m_html += wxString::Format(first_heading, _("Characters")) + "<p></p>\n";
    bar(_("Female character(s)"), size(female.names), total_characters);
    bar(_("Male character(s)"), size(male.names), total_characters);
    if (!other.names.empty())
        bar(_("Other character(s)"), size(other.names), total_characters);
    if (!unspecified.names.empty())
        bar(_("Unspecified character(s)"), size(unspecified.names), total_characters);
    m_html += wxString::Format(heading, _("Speaking scenes")) + "<p></p>\n";
    bar(_("Scenes with female speaker(s)"), size(female.scenes_with), speaking_scenes);
    bar(_("Scenes with only female speaker(s)"), size(female.scenes_only), speaking_scenes);
    bar(_("Scenes with male speaker(s)"), size(male.scenes_with), speaking_scenes);
    bar(_("Scenes with only male speaker(s)"), size(male.scenes_only), speaking_scenes);
    if (!other.scenes_with.empty()) {
        bar(_("Scenes with other speaker(s)"), size(other.scenes_with), speaking_scenes);
        bar(_("Scenes with only other speaker(s)"), size(other.scenes_only), speaking_scenes);
    }
    if (!unspecified.scenes_with.empty()) {
        bar(_("Scenes with unspecified speaker(s)"), size(unspecified.scenes_with), speaking_scenes);
        bar(_("Scenes with only unspecified speaker(s)"), size(unspecified.scenes_only), speaking_scenes);
    }
    m_html += wxString::Format(heading, _("Spoken dialogue")) + "<p></p>\n";
    bar(_("Lines by female speaker(s)"), female.cues, total_cues);
    bar(_("Lines by male speaker(s)"), male.cues, total_cues);
    if (other.cues != 0)
        bar(_("Lines by other speaker(s)"), other.cues, total_cues);
    if (unspecified.cues != 0)
        bar(_("Lines by unspecified speaker(s)"), unspecified.cues, total_cues);
    m_html += wxString::Format(heading, _("Spoken words")) + "<p></p>\n";
    bar(_("Words by female speaker(s)"), female.words, total_words);
    bar(_("Words by male speaker(s)"), male.words, total_words);
    if (other.cues != 0)
        bar(_("Words by other speaker(s)"), other.words, total_words);
    if (unspecified.cues != 0)
        bar(_("Words by unspecified speaker(s)"), unspecified.words, total_words);

    // The scene lists in the order of the detailed breakdown and the CSV
    // (which has no line for the last one).
    const std::pair<wxString, const std::vector<int>*> lists[] = {
        {_("Scenes with female speaker(s)"), &female.scenes_with},
        {_("Scenes with only female speaker(s)"), &female.scenes_only},
        {_("Scenes with male speaker(s)"), &male.scenes_with},
        {_("Scenes with only male speaker(s)"), &male.scenes_only},
        {_("Scenes with other speaker(s)"), &other.scenes_with},
        {_("Scenes with only other speaker(s)"), &other.scenes_only},
        {_("Scenes with unspecified speaker(s)"), &unspecified.scenes_with},
        {_("Scenes with only unspecified speaker(s)"), &unspecified.scenes_only}};
    if (detailed) {
        m_html += NameList(first_heading, _("Female characters"), female.names, true);
        m_html += NameList(heading, _("Male characters"), male.names, true);
        m_html += NameList(heading, _("Other characters"), other.names, false);
        m_html += NameList(heading, _("Unspecified characters"), unspecified.names, false);
        m_html += "&nbsp;<br/>";
        m_html += "<table width=\"98%\" border=\"0\" cellpadding=\"2\" cellspacing=\"0\">\n";
        m_html += "<tr><td width=\"70%\"></td><td width=\"15%\" align=\"right\"></td>"
                  "<td width=\"15%\" align=\"right\"></td></tr>\n";
        for (const auto& [label, indexes] : lists)
            m_html += FormatSceneListRows(label, *indexes, m_scenes);
        m_html += "</table>\n";
    }

    auto csv = [this](const wxString& label, unsigned n, unsigned percent) {
        m_csv += wxString::Format("\"%s\",%u,%u%%\n", label, n, percent);
    };
    csv(_("Total characters"), total_characters, 100);
    csv(_("Female characters"), size(female.names), RoundedPercent(size(female.names), total_characters));
    csv(_("Male characters"), size(male.names), RoundedPercent(size(male.names), total_characters));
    csv(_("Other characters"), size(other.names), RoundedPercent(size(other.names), total_characters));
    csv(_("Unspecified"), size(unspecified.names), RoundedPercent(size(unspecified.names), total_characters));
    csv(_("Total speaking scenes"), speaking_scenes, 100);
    for (size_t i = 0; i + 1 < std::size(lists); ++i)
        csv(lists[i].first, size(*lists[i].second), RoundedPercent(size(*lists[i].second), speaking_scenes));
    csv(_("Total lines"), total_cues, 100);
    csv(_("Lines by female speaker(s)"), female.cues, RoundedPercent(female.cues, total_cues));
    csv(_("Lines by male speaker(s)"), male.cues, RoundedPercent(male.cues, total_cues));
    csv(_("Lines by other speaker(s)"), other.cues, RoundedPercent(other.cues, total_cues));
    csv(_("Lines by unspecified speaker(s)"), unspecified.cues, RoundedPercent(unspecified.cues, total_cues));
    csv(_("Words by female speaker(s)"), female.words, RoundedPercent(female.words, total_words));
    csv(_("Words by male speaker(s)"), male.words, RoundedPercent(male.words, total_words));
    csv(_("Words by other speaker(s)"), other.words, RoundedPercent(other.words, total_words));
    csv(_("Words by unspecified speaker(s)"), unspecified.words, RoundedPercent(unspecified.words, total_words));
    if (detailed) {
        // The breakdown the writer asked for: the names of each group, and
        // the scenes of each list by heading, after a blank line.
        m_csv += "\n";
        const std::pair<wxString, const wxArrayString*> names[] = {
            {_("Female characters"), &female.names},
            {_("Male characters"), &male.names},
            {_("Other characters"), &other.names},
            {_("Unspecified characters"), &unspecified.names}};
        for (const auto& [label, list] : names)
            m_csv += CsvField(label) + "," + CsvField(wxJoin(*list, ',', '\0')) + "\n";
        for (const auto& [label, indexes] : lists) {
            wxArrayString headings;
            for (const int index : *indexes) {
                const Paragraph* heading = m_scenes[static_cast<size_t>(index)].heading;
                headings.Add(heading != nullptr ? UpperCase(heading->GetText()) : UpperCase(_("None")));
            }
            m_csv += CsvField(label) + "," + CsvField(wxJoin(headings, '\n', '\0')) + "\n";
        }
    }

    EndReport();
    return true;
}
