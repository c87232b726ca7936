// The reports about the characters: the cast report (one row per
// character) and the character report (the scenes of each character).
#include "foundation/charclass.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "reports/reporttext.h"
#include "reports/reportviewer.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

bool Contains(const std::vector<size_t>& list, size_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Whether the text names the character: the name stands alone, at the
// start or after a blank or full stop, and no letter, digit, apostrophe
// or quote follows it (ANN in "ANN." but not in "ANNA" or "ANN'S").
bool NamesCharacter(const wxString& text, const wxString& name)
{
    for (size_t at = text.find(name); at != wxString::npos; at = text.find(name, at + 1)) {
        const size_t after = at + name.length();
        if (after < text.length()) {
            const wxUniChar next = text[after];
            if (next == '\'' || next == '"' || IsAlphanumeric(next))
                continue;
        }
        if (at == 0 || text[at - 1] == ' ' || text[at - 1] == '.')
            return true;
    }
    return false;
}

}  // namespace

std::vector<CharacterReportInfo> ReportViewer::CollectCharacterInfo(bool non_speaking) const
{
    std::vector<CharacterReportInfo> characters;
    const auto find = [&characters](const wxString& name) {
        return std::find_if(characters.begin(), characters.end(),
                            [&name](const CharacterReportInfo& c) { return c.name == name; });
    };
    const int span = non_speaking ? 25 : 50;
    for (size_t f = 0; f < m_scenes.size(); ++f) {
        SetProgress(50 + static_cast<int>((f + 1) * span / m_scenes.size()));
        const SceneReportInfo& scene = m_scenes[f];
        // The lead-in scene stands in no page of its own: the least length.
        const unsigned eighths = scene.heading != nullptr ? m_screenplay.GetSceneEighths(scene.heading) : 1;
        for (size_t j = 0; j < scene.characters.size(); ++j) {
            auto found = find(scene.characters[j]);
            if (found == characters.end()) {
                characters.push_back({scene.characters[j], 0, {}, {}, 0});
                found = characters.end() - 1;
            }
            found->dialogues += static_cast<unsigned>(scene.cue_counts[j]);
            // Cues before the first heading are lines, but no scene: the
            // scene counts agree with the Scene report's rows.
            if (!IsScriptScene(scene))
                continue;
            found->speaking_scenes.push_back(f);
            found->eighths += eighths;
        }
    }
    for (const CharacterData& data : m_screenplay.character_data) {
        const wxString name = ReportName(data.name);
        if (data.retain && find(name) == characters.end())
            characters.push_back({name, 0, {}, {}, 0});
    }
    if (non_speaking)
        CollectNamedScenes(characters);
    return characters;
}

void ReportViewer::CollectNamedScenes(std::vector<CharacterReportInfo>& characters) const
{
    size_t scene = 0;
    for (Paragraph* p = m_screenplay.root; p != nullptr; p = p->GetNext()) {
        SetParagraphProgress(*p, 75, 25);
        if (scene + 1 < m_scenes.size() && m_scenes[scene + 1].heading == p)
            ++scene;
        if (p->style->IsBuiltinType(kDialogue) || p->style->IsBuiltinType(kCharacter) ||
            p->style->IsBuiltinType(kSceneHeading))
            continue;
        const wxString text = UpperCase(p->GetText());
        for (CharacterReportInfo& character : characters) {
            if (character.name.empty() || Contains(character.speaking_scenes, scene) ||
                Contains(character.non_speaking_scenes, scene))
                continue;
            if (NamesCharacter(text, character.name))
                character.non_speaking_scenes.push_back(scene);
        }
    }
}

bool ReportViewer::AskCastOrder(const wxString& caption, bool& alphabetical, bool& non_speaking)
{
    wxArrayString choices;
    choices.Add(_("Alphabetical"));
    choices.Add(_("Script order"));
    choices.Add(_("Alphabetical (incl. non-speaking)"));
    choices.Add(_("Script order (incl. non-speaking)"));
    int chosen = 0;
    if (!AskChoice(caption, _("Select the sort order:"), choices, chosen))
        return false;
    alphabetical = chosen == 0 || chosen == 2;
    non_speaking = chosen > 1;
    return true;
}

wxArrayString ReportViewer::CastOrder(const std::vector<CharacterReportInfo>& characters, bool alphabetical)
{
    wxArrayString names;
    for (const CharacterReportInfo& character : characters)
        names.Add(character.name);
    if (alphabetical)
        names.Sort([](const wxString& a, const wxString& b) { return CompareText(a, b, false); });
    return names;
}

// ---- Cast report

void ReportViewer::WriteCastRow(const CharacterReportInfo& character, bool non_speaking, int row)
{
    const int k = m_character_names.Index(character.name, true);
    const unsigned words = k == wxNOT_FOUND ? 0 : m_character_words[static_cast<size_t>(k)];
    const unsigned letters = k == wxNOT_FOUND ? 0 : m_character_letters[static_cast<size_t>(k)];
    const auto lines = static_cast<unsigned>(std::ceil(letters / 50.0));
    const auto speaking = static_cast<unsigned>(character.speaking_scenes.size());
    const auto total = speaking + static_cast<unsigned>(character.non_speaking_scenes.size());
    const char* stripe = row % 2 == 0 ? " bgcolor=\"#f0f0f0\"" : "";
    if (non_speaking) {
        m_html += wxString::Format("<tr%s><td>%s</td><td align=\"right\">%u</td><td align=\"right\">%u / %u</td><td "
                                   "align=\"right\">%u</td><td align=\"right\">%u</td></tr>\n",
                                   stripe, ReportHtml(character.name), character.dialogues, words, lines, speaking, total);
        m_csv += wxString::Format("\"%s\",%u,%u,%u,%u,%u\n", EscapeCsv(character.name), character.dialogues, words,
                                  lines, speaking, total);
        return;
    }
    m_html += wxString::Format("<tr%s><td>%s</td><td align=\"right\">%u</td><td align=\"right\">%u / %u</td><td "
                               "align=\"right\">%u</td></tr>\n",
                               stripe, ReportHtml(character.name), character.dialogues, words, lines, speaking);
    m_csv += wxString::Format("\"%s\",%u,%u,%u,%u\n", EscapeCsv(character.name), character.dialogues, words, lines,
                              speaking);
}

bool ReportViewer::CastReport()
{
    bool alphabetical = true;
    bool non_speaking = false;
    if (!AskCastOrder(_("Cast Report"), alphabetical, non_speaking))
        return false;
    BeginReport(_("Cast Report"));
    CollectSceneInfo();
    m_html += "<table width=\"98%\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\">\n";
    if (non_speaking) {
        m_html += wxString::Format(
            "<tr><td width=\"20%%\"><b>%s</b></td><td width=\"20%%\" align=\"right\"><b><u>%s</u></b></td><td "
            "width=\"20%%\" align=\"right\"><b><u>%s</u></b></td><td width=\"20%%\" align=\"right\"><b><u>%s</u></b>"
            "</td><td width=\"20%%\" align=\"right\"><b><u>%s</u></b></td></tr>\n",
            _("Character"), _("Dialogues"), _("Words/Lines"), _("Speaking Scenes"), _("Total Scenes"));
        m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"\n", _("Character"), _("Dialogues"),
                                  _("Words"), _("Lines"), _("Speaking Scenes"), _("Total Scenes"));
    } else {
        m_html += wxString::Format(
            "<tr><td width=\"40%%\"><b><u>%s</u></b></td><td width=\"20%%\" align=\"right\"><b><u>%s</u></b></td>"
            "<td width=\"20%%\" align=\"right\"><b><u>%s</u></b></td><td width=\"20%%\" align=\"right\"><b><u>%s"
            "</u></b></td></tr>\n",
            _("Character"), _("Dialogues"), _("Words/Lines"), _("Speaking Scenes"));
        m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"\n", _("Character"), _("Dialogues"), _("Words"),
                                  _("Lines"), _("Speaking Scenes"));
    }
    const std::vector<CharacterReportInfo> characters = CollectCharacterInfo(non_speaking);
    const wxArrayString names = CastOrder(characters, alphabetical);
    int row = 0;
    for (const wxString& name : names) {
        for (const CharacterReportInfo& character : characters) {
            if (character.name == name)
                WriteCastRow(character, non_speaking, ++row);
        }
    }
    m_html += "</table>\n";
    if (non_speaking)
        m_html += "<p>(Includes non-speaking scenes)</p>\n";
    m_html += wxString::Format("<p><b>Character count: %u</b></p>\n", static_cast<unsigned>(names.size()));
    m_html += _("<p><small>(Note: Line count is based on an average of 50 letters per line.)</small></p>\n");
    EndReport();
    return true;
}

// ---- Character report

void ReportViewer::WriteCharacterBlock(const CharacterReportInfo& character, bool non_speaking)
{
    const auto count = static_cast<unsigned>(character.speaking_scenes.size() + character.non_speaking_scenes.size());
    m_html += wxString::Format("<tr><td>&nbsp;</td></tr><tr><td valign=\"top\"><b>%s</b> <i>(%u %s)</i></td></tr>\n",
                               ReportHtml(character.name), count, count == 1 ? _("appearance") : _("appearances"));
    const bool numbered = m_screenplay.styles.size() > kSceneHeading && m_screenplay.styles[kSceneHeading]->numbering;
    for (const bool speaking : {true, false}) {
        const std::vector<size_t>& list = speaking ? character.speaking_scenes : character.non_speaking_scenes;
        if (non_speaking && !list.empty()) {
            m_html += wxString::Format("<tr><td valign=\"top\">&nbsp;&nbsp;&nbsp;&nbsp;<b><u><font size=\"-1\">%s"
                                       "</font></u></b></td></tr>\n",
                                       speaking ? _("Speaking:") : _("Non-speaking:"));
        }
        for (size_t k = 0; k < list.size(); ++k) {
            const SceneReportInfo& scene = m_scenes[list[k]];
            if ((scene.heading == nullptr && !scene.lead_in) || !IsScriptScene(scene))
                continue;
            const wxString heading = scene.lead_in ? UpperCase(_("None")) : UpperCase(scene.heading->GetText());
            const wxString number =
                scene.lead_in || !numbered ? wxString() : scene.heading->Extras().number_label.str();
            const wxString page = scene.lead_in ? wxString() : scene.heading->page_label.str();
            m_html += wxString::Format(
                "<tr%s><td valign=\"top\">&nbsp;&nbsp;&nbsp;&nbsp;<font size=\"-1\">%s</font></td><td valign=\"top\" "
                "align=\"right\"><font size=\"-1\">%s</font></td><td valign=\"top\" align=\"right\"><font "
                "size=\"-1\">%s</font></td></tr>\n",
                k % 2 == 1 ? " bgcolor=\"#f0f0f0\"" : "", ReportHtml(heading),
                numbered ? ReportHtml(number) : wxString("&nbsp;"), ReportHtml(page));
            m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"\n", EscapeCsv(character.name),
                                      EscapeCsv(heading), speaking ? _("Yes") : _("No"), EscapeCsv(number),
                                      EscapeCsv(page));
        }
    }
}

bool ReportViewer::CharacterReport()
{
    bool alphabetical = true;
    bool non_speaking = false;
    if (!AskCastOrder(_("Character Report"), alphabetical, non_speaking))
        return false;
    BeginReport(_("Character Report"));
    CollectSceneInfo();
    m_html += "<table width=\"98%\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\">\n";
    m_html += wxString::Format("<tr><td width=\"70%%\"><b><u>%s</u></b></td><td width=\"15%%\" align=\"right\"><b><u>"
                               "%s</u></b></td><td width=\"15%%\" align=\"right\"><b><u>%s</u></b></td></tr>\n",
                               _("Character"), _("Scene"), _("Page"));
    m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"\n", _("Character"), _("Scene"), _("Speaking"),
                              _("Scene Number"), _("Page Number"));
    const std::vector<CharacterReportInfo> characters = CollectCharacterInfo(non_speaking);
    const wxArrayString names = CastOrder(characters, alphabetical);
    for (size_t i = 0; i < names.size(); ++i) {
        SetProgress(static_cast<int>((i + 1) * 50 / names.size()) + 50);
        for (const CharacterReportInfo& character : characters) {
            if (character.name == names[i])
                WriteCharacterBlock(character, non_speaking);
        }
    }
    m_html += "</table>\n";
    m_html += wxString::Format("<p><b>Character count: %u</b></p>\n", static_cast<unsigned>(names.size()));
    EndReport();
    return true;
}
