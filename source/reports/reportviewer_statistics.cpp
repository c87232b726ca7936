// The Statistics report: the script's length, its elements, the balance of
// Action against dialogue, scene lengths, the character names by first
// letter and, on request, word frequency and profanity.
#include "app/mainwindowservices.h"
#include "foundation/charclass.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "foundation/units.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "reports/reporttext.h"
#include "reports/reportviewer.h"
#include "reports/statisticsoptions.h"
#include "reports/wordanalysis.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// The most scenes a shortest or longest list names before it sums up the
// rest in one line.
constexpr size_t kListedScenes = 5;

wxString StyleName(const Screenplay& screenplay, size_t index)
{
    return index < screenplay.styles.size() ? screenplay.styles[index]->name.str() : wxString();
}

}  // namespace

void ReportViewer::WriteActionDialogueBalance()
{
    if (m_style_words.size() <= kDialogue || m_style_words[kAction] < 1 || m_style_words[kDialogue] < 1)
        return;
    const double a = m_style_words[kAction];
    const double d = static_cast<double>(m_style_words[kCharacter]) + m_style_words[kParenthetical] +
                     m_style_words[kDialogue];
    const auto pa = static_cast<int>(RoundedPercent(a, a + d));
    const auto pd = static_cast<int>(RoundedPercent(d, a + d));
    const wxString action = StyleName(m_screenplay, kAction);
    const wxString dialogue = StyleName(m_screenplay, kDialogue);
    m_html += wxString::Format(_("The ratio of %s to %s on the page is <b>%d%% %s</b> / <b>%d%% %s</b>.\n"), action,
                               dialogue, pa, action, pd, dialogue);
    m_html += "<p></p>\n";
    m_html += wxString::Format("<table width=\"%d\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n", 450);
    m_html += wxString::Format(
        "<tr><td width=\"%d\" bgcolor=\"%s\">&nbsp;</td><td width=\"%d\" bgcolor=\"%s\">&nbsp;</td></tr>\n",
        pa * 450 / 100, "#304080", pd * 450 / 100, "#a0c0ff");
    m_html += wxString::Format("<tr><td align=\"left\">%s</td><td align=\"right\">%s</td></tr>\n", action, dialogue);
    m_html += "</table>\n<p></p>\n";
    double shown = 0;
    const wxString description = DescribeActionDialogueIndex(pa, pd, shown);
    m_html += wxString::Format(_("<p>The Action/Dialogue Index is <b>%0.1f</b>, indicating a script that is %s.</p>\n"),
                               shown, description);
    m_html += "<p></p>\n";
    m_csv += wxString::Format("\"%s\",\"%s\"\n", _("Element"), _("Percentage"));
    m_csv += wxString::Format("\"%s\",%d\n\"%s\",%d\n", EscapeCsv(action), pa, EscapeCsv(dialogue), pd);
    // A full stop whatever the locale: a decimal comma would split the cell.
    m_csv += wxString::Format("\"%s\",%s\n\n", _("Action/Dialogue Index"), wxString::FromCDouble(shown, 1));
}

void ReportViewer::WriteSceneList(const std::vector<const SceneReportInfo*>& scenes)
{
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes.size() > kListedScenes && i == kListedScenes - 1) {
            m_html += wxString::Format(_("<br/>&nbsp;&nbsp;&nbsp;&nbsp;<i>(and %u more)</i>\n"),
                                       static_cast<unsigned>(scenes.size() - (kListedScenes - 1)));
            return;
        }
        const SceneReportInfo& scene = *scenes[i];
        const wxString heading = scene.lead_in ? UpperCase(_("None")) : UpperCase(scene.heading->GetText());
        const wxString page = scene.lead_in ? wxString() : scene.heading->page_label.str();
        m_html += wxString::Format(_("<br/>&nbsp;&nbsp;&nbsp;&nbsp;%s&nbsp;<i>(page&nbsp;%s)</i>\n"), ReportHtml(heading),
                                   ReportHtml(page));
    }
}

void ReportViewer::WriteSceneLengths()
{
    std::vector<const SceneReportInfo*> scenes;
    for (const SceneReportInfo& scene : m_scenes) {
        if (IsScriptScene(scene))
            scenes.push_back(&scene);
    }
    if (scenes.empty())
        return;
    const uint32_t pages =
        m_screenplay.paginator != nullptr ? static_cast<uint32_t>(m_screenplay.paginator->GetPages().GetCount()) : 0;
    std::vector<uint32_t> lengths;
    uint32_t total = 0;
    uint32_t longest = 1;
    uint32_t shortest = pages * 8;
    for (const SceneReportInfo* scene : scenes) {
        const uint32_t length =
            scene->heading != nullptr ? std::max(1u, m_screenplay.GetSceneEighths(scene->heading)) : 1;
        lengths.push_back(length);
        total += length;
        longest = std::max(longest, length);
        shortest = std::min(shortest, length);
    }
    // A record without a heading counts in the figures but is never named,
    // except a lead-in that stands for the whole script, named as None.
    std::vector<const SceneReportInfo*> shortest_list;
    std::vector<const SceneReportInfo*> longest_list;
    for (size_t i = 0; i < scenes.size(); ++i) {
        if (scenes[i]->heading == nullptr && !scenes[i]->lead_in)
            continue;
        if (lengths[i] == shortest)
            shortest_list.push_back(scenes[i]);
        if (lengths[i] == longest)
            longest_list.push_back(scenes[i]);
    }
    m_html += ReportSectionHeading(_("Scene Length"));
    m_html += wxString::Format(_("<p>Average length:&nbsp;&nbsp;%s page(s)</p>\n"),
                               FormatPageEighths(total / static_cast<uint32_t>(scenes.size()), false));
    m_html += wxString::Format(_("<p>\nShortest scene:&nbsp;&nbsp;%s</p>\n"), FormatPageEighths(shortest, false));
    WriteSceneList(shortest_list);
    m_html += wxString::Format(_("<p>\nLongest scene:&nbsp;&nbsp;%s</p>\n"), FormatPageEighths(longest, false));
    WriteSceneList(longest_list);
}

void ReportViewer::WriteCharacterLetters()
{
    if (m_character_names.empty())
        return;
    std::vector<wxString> names(m_character_names.begin(), m_character_names.end());
    std::sort(names.begin(), names.end());
    m_html += ReportSectionHeading(_("Character Names by First Letter"));
    m_html += "<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\">\n";
    m_html += wxString::Format("<tr><td width=\"10%%\" align=\"left\"><b><u>%s</u></b></td><td width=\"15%%\" "
                               "align=\"center\"><b><u>%s</u></b></td><td width=\"75%%\" align=\"left\"><b><u>%s</u>"
                               "</b></td></tr>\n",
                               _("Letter"), _("# Names"), _("Characters"));
    m_csv += wxString::Format("\"%s\",\"%s\",\"%s\"\n", _("Letter"), _("# Names"), _("Characters"));
    // Names sorted by character code keep each first letter together.
    for (size_t i = 0; i < names.size();) {
        const wxUniChar letter = names[i][0];
        size_t end = i;
        wxString joined;
        for (; end < names.size() && names[end][0] == letter; ++end)
            joined += (end == i ? "" : ", ") + names[end];
        const auto count = static_cast<unsigned>(end - i);
        m_html += wxString::Format("<tr><td valign=\"top\">%s</td><td valign=\"top\" align=\"center\">%u</td><td>",
                                   ReportHtml(wxString(letter)), count);
        m_html += ReportHtml(joined) + "</td>\n</tr>\n";
        m_csv += wxString::Format("\"%s\",%u,\"%s\"\n", EscapeCsv(wxString(letter)), count, EscapeCsv(joined));
        i = end;
    }
    m_html += "</table>\n";
    m_csv += "\n";
}

bool ReportViewer::StatisticsReport()
{
    const bool english = m_screenplay.language.Left(2).Lower() == "en";
    if (!StatisticsOptions::s_options_confirmed && !english)
        StatisticsOptions::s_omit_common_words = false;
    {
        StatisticsOptions dialog(GetParent());
        if (ShowModalDialog(GetMainWindow(), &dialog) != wxID_OK)
            return false;
    }
    const bool limit = StatisticsOptions::s_limit_word_analysis;
    const bool word_frequency = StatisticsOptions::s_word_frequency;
    const bool omit = StatisticsOptions::s_omit_common_words;
    const bool profanity = StatisticsOptions::s_profanity_report;
    StatisticsOptions::s_options_confirmed = true;

    CollectSceneInfo();
    BeginReport(_("Statistics Report"));

    const unsigned pages =
        m_screenplay.paginator != nullptr ? static_cast<unsigned>(m_screenplay.paginator->GetPages().GetCount()) : 0;
    m_html += ReportSectionHeading(_("Script Length"));
    m_html += "<table border=\"0\" cellpadding=\"0\" cellspacing=\"2\">\n";
    const std::pair<wxString, unsigned> lengths[] = {
        {_("Pages"), pages}, {_("Paragraphs"), m_paragraph_count}, {_("Words"), m_word_count}};
    const wxString labels[] = {_("Pages:"), _("Paragraphs:"), _("Words:")};
    for (size_t i = 0; i < 3; ++i) {
        m_html += wxString::Format("<tr><td>%s&nbsp;&nbsp;</td><td align=\"right\">%u</td></tr>\n", labels[i],
                                   lengths[i].second);
        m_csv += wxString::Format("\"%s\",%u\n", lengths[i].first, lengths[i].second);
    }
    m_html += "</table>\n";

    m_paragraph_count = std::max(m_paragraph_count, 1u);
    m_word_count = std::max(m_word_count, 1u);
    m_html += "<p></p>\n";
    m_csv += "\n";

    m_html += ReportSectionHeading(_("Elements"));
    m_html += "<table border=\"0\" cellpadding=\"2\" cellspacing=\"2\">\n";
    m_html += wxString::Format("<tr><td width=\"30%%\"><b><u>%s</u></b></td><td></td><td width=\"25%%\" "
                               "align=\"right\" colspan=\"2\"><b><u>%s</u></b></td><td></td><td width=\"25%%\" "
                               "align=\"right\"><b><u>%s</u></b></td><td></td></tr>\n",
                               _("Element"), _("Occurrences"), _("Words"));
    m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"\n", _("Element"), _("Occurrences"),
                              _("Percentage"), _("Words"), _("Percentage"));
    for (size_t i = 0; i < m_screenplay.styles.size() && i < m_style_paragraphs.size(); ++i) {
        const unsigned o = m_style_paragraphs[i];
        const unsigned w = m_style_words[i];
        const unsigned po = RoundedPercent(o, m_paragraph_count);
        const unsigned pw = RoundedPercent(w, m_word_count);
        const wxString name = StyleName(m_screenplay, i);
        m_html += wxString::Format("<tr><td width=\"30%%\">%s</td><td></td><td width=\"25%%\" align=\"right\">%d</td>"
                                   "<td>(%d%%)</td><td></td><td width=\"25%%\" align=\"right\">%d %s</td></td>"
                                   "<td>(%d%%)</td></tr>\n",
                                   ReportHtml(name), static_cast<int>(o), static_cast<int>(po), static_cast<int>(w), _("words"),
                                   static_cast<int>(pw));
        m_csv += wxString::Format("\"%s\",%u,%u,%u,%u\n", EscapeCsv(name), o, po, w, pw);
    }
    m_html += "</table>\n";
    m_html += _("<p><small>(Totals may not be exactly 100% due to rounding.)</small></p>\n");
    m_html += "<p></p>\n";
    m_csv += "\n";

    WriteActionDialogueBalance();
    WriteSceneLengths();
    WriteCharacterLetters();

    WordAnalysis analysis(limit, omit, english);
    analysis.AddScript(m_screenplay.root);
    if (word_frequency) {
        std::vector<WordFrequency> words = analysis.FrequencyList();
        m_csv += WordAnalysis::WordOccurrenceCsv(words);
        // The words come from the script and go into the page as text.
        for (WordFrequency& word : words)
            word.word = ReportHtml(word.word);
        m_html += WordAnalysis::WordOccurrenceHtml(words, omit);
    }
    if (profanity) {
        m_html += analysis.ProfanityHtml();
        m_csv += analysis.ProfanityCsv();
    }

    EndReport();
    return true;
}
