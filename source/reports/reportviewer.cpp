#include "reports/reportviewer.h"

#include "app/mainwindowservices.h"
#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/colours.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "foundation/units.h"
#include "foundation/windowplacement.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/textleaf.h"
#include "reports/reporttext.h"
#include "view/navigatorservices.h"
#include "view/scriptviewer.h"
#include "view/viewgeometry.h"
#include "view/viewhost.h"

#include <wx/datetime.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/choicdlg.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

constexpr char kPageHead[] =
    "<html>\n<head>\n<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">\n"
    "<title>%s</title>\n<style type=\"text/css\">\nbody {\n\tfont-family: Verdana, Helvetica, "
    "Arial, sans-serif;\n\tfont-size: 1em;\n}\ntable {\n\tfont-size: 1em;\n}\n</style>\n</head>\n"
    "<body>\n<font face=\"Verdana, Helvetica, Arial, sans-serif\" size=\"%d\">\n<h3><b>%s</b></h3>\n";

// Whether a window of the program already carries the label.
bool IsTitleTaken(const wxString& label, const wxWindow* self)
{
    for (const wxWindow* window : wxTopLevelWindows) {
        if (window != self && window->GetLabel() == label)
            return true;
    }
    return false;
}

// The text after the last occurrence of the marker, trimmed; empty when the
// marker does not occur.
bool TextAfterLast(const wxString& text, const wxString& marker, wxString& after)
{
    const size_t at = text.rfind(marker);
    if (at == wxString::npos)
        return false;
    after = TrimText(text.Mid(at + marker.length()), true);
    return true;
}

}  // namespace

ReportViewer::ReportViewer(wxWindow* parent, Screenplay& screenplay)
    : m_screenplay(screenplay), m_status(_("Generating..."))
{
    Create(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN,
           _("Report Viewer dialog"));
    SetBackgroundColour(*wxWHITE);
    BuildMenus();
    BuildControls();
}

ScriptViewer* ReportViewer::View() const
{
    return dynamic_cast<ScriptViewer*>(m_screenplay.viewer);
}

NavigatorServices* ReportViewer::Navigator() const
{
    ScriptViewer* view = View();
    return view != nullptr && view->GetHost() != nullptr ? &view->GetHost()->GetNavigator() : nullptr;
}

void ReportViewer::SetProgress(int percent) const
{
    if (NavigatorServices* navigator = Navigator())
        navigator->SetProgress(percent, wxString());
}

void ReportViewer::SetParagraphProgress(const Paragraph& p, int start, int span) const
{
    NavigatorServices* navigator = Navigator();
    if (navigator == nullptr)
        return;
    // Counted once a run: finding the last paragraph walks the whole
    // script, and this is called for every paragraph.
    if (m_progress_paragraphs == 0) {
        const Paragraph* last = m_screenplay.GetLastParagraph();
        m_progress_paragraphs = last != nullptr ? last->index + 1 : 1;
    }
    navigator->SetProgress(start + static_cast<int>(p.index * span / static_cast<double>(m_progress_paragraphs)),
                           wxString());
}

wxString ReportViewer::CueName(const Paragraph& cue) const
{
    return ReportName(m_screenplay.GetCharacterName(ReportName(cue.GetText())));
}

wxString ReportViewer::EscapeCsv(const wxString& text)
{
    return CsvEscaped(text);
}

wxString ReportViewer::PercentBar(const wxString& label, int percent)
{
    return wxString::Format("<table width=\"%d\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n", 300) +
           wxString::Format("<tr><td width=\"%d\" bgcolor=\"%s\">&nbsp;</td><td width=\"%d\" bgcolor=\"%s\">&nbsp;"
                            "</td><td nowrap>&nbsp;&nbsp;%s: %d%%</tr>\n",
                            percent * 3, "#304080", 300 - percent * 3, "#a0c0ff", label, percent) +
           "</table>\n<p></p>\n";
}

void ReportViewer::BeginReport(const wxString& title)
{
    if (NavigatorServices* navigator = Navigator())
        navigator->SetProgress(0, m_status);
    ScriptViewer* view = View();
    m_saved_view_mode = view != nullptr ? view->GetViewMode() : kViewNormal;
    if (view != nullptr && m_saved_view_mode == kViewContinuous)
        view->SetViewMode(kViewNormal);
    if (m_screenplay.paginator != nullptr)
        m_screenplay.paginator->Finish();
    m_paragraph_count = m_screenplay.GetLastParagraph()->index + 1;

    const wxString name = m_screenplay.GetDocumentName();
    m_title = name + " - " + title;
    const wxString shown_title = ReportHtml(m_title);
    m_html = wxString::Format(kPageHead, shown_title, 3, shown_title);
    wxString label = m_title;
    for (unsigned n = 2; IsTitleTaken(label, this); ++n)
        label = wxString::Format("%s %u", m_title, n);
    SetTitle(label);
}

void ReportViewer::EndReport()
{
    ScriptViewer* view = View();
    if (view != nullptr && m_saved_view_mode == kViewContinuous) {
        view->SetViewMode(kViewContinuous);
        m_screenplay.InvalidatePages(1, nullptr);
        if (m_screenplay.paginator != nullptr) {
            m_screenplay.paginator->Reset();
            m_screenplay.paginator->Start(0);
        }
    }
    if (NavigatorServices* navigator = Navigator()) {
        navigator->SetProgress(100, wxString());
        navigator->ShowProgress(false);
    }
    SetFocus();
    m_html += wxString::Format("<p><small><i>%s %s</i></small></p>\n</body>\n</font>\n</html>\n",
                               _("Generated"), wxDateTime::Now().Format("%c"));
    m_html_view->SetPage(m_html);
}

// ---- Scene collection

void ReportViewer::SplitHeading(const wxString& heading, SceneReportInfo& scene) const
{
    scene.location = m_screenplay.GetSceneLocation(heading);
    const size_t at = scene.location.empty() ? wxString::npos : heading.find(scene.location);
    if (at != wxString::npos)
        scene.setting = TrimText(heading.Left(at), true);
    if (!TextAfterLast(heading, " --", scene.time))
        TextAfterLast(heading, " -", scene.time);
}

void ReportViewer::WalkScene(Paragraph* first, Paragraph* heading, SceneReportInfo& scene)
{
    int speaker = wxNOT_FOUND;
    for (Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        if (p != heading && p->style->IsBuiltinType(kSceneHeading))
            break;
        for (size_t i = 0; i < p->GetLeafCount(); ++i) {
            const ScriptStyle& format = p->GetLeaf(i)->format;
            if (format.tag_label.empty() || format.tag_category.empty())
                continue;
            TagInfo tag{format.tag_label.str(), format.tag_category.str()};
            if (std::find(scene.tags.begin(), scene.tags.end(), tag) == scene.tags.end())
                scene.tags.push_back(std::move(tag));
        }
        if (p->style->IsBuiltinType(kDialogue) && speaker != wxNOT_FOUND) {
            m_character_words[static_cast<size_t>(speaker)] += CountWords(p->GetText());
            m_character_letters[static_cast<size_t>(speaker)] += static_cast<unsigned>(p->GetLength());
        }
        if (!p->style->IsBuiltinType(kCharacter))
            continue;
        const wxString name = CueName(*p);
        if (name.empty())
            continue;
        speaker = m_character_names.Index(name, true);
        if (speaker == wxNOT_FOUND) {
            speaker = static_cast<int>(m_character_names.size());
            m_character_names.Add(name);
            m_character_words.push_back(0);
            m_character_letters.push_back(0);
        }
        const int index = scene.characters.Index(name, true);
        if (index == wxNOT_FOUND) {
            scene.characters.Add(name);
            scene.cue_counts.push_back(1);
        } else {
            ++scene.cue_counts[static_cast<size_t>(index)];
        }
    }
}

void ReportViewer::CountElementWords(const Paragraph& p)
{
    const unsigned words = CountWords(p.GetText());
    m_word_count += words;
    // The element is the paragraph's base style where that is one of the
    // array's, else the first built-in element the paragraph is of.
    const ScriptStyle* base = p.style->GetBaseStyle();
    size_t index = 0;
    for (size_t i = 1; i < m_style_paragraphs.size() && i < m_screenplay.styles.size(); ++i) {
        if (m_screenplay.styles[i] == base) {
            index = i;
            break;
        }
    }
    for (int32_t type = kSceneHeading; index == 0 && type <= kShot; ++type) {
        if (p.style->IsBuiltinType(type))
            index = static_cast<size_t>(type);
    }
    if (index < m_style_paragraphs.size()) {
        ++m_style_paragraphs[index];
        m_style_words[index] += words;
    }
}

void ReportViewer::CollectSceneInfo()
{
    // The scene starts: every heading, and before the first one the start
    // of the script when a cue stands there (the lead-in scene). A
    // Character paragraph without a name is no cue.
    std::vector<Paragraph*> starts;
    m_word_count = 0;
    m_style_paragraphs.resize(m_style_paragraphs.size() + m_screenplay.styles.size(), 0);
    m_style_words.resize(m_style_paragraphs.size(), 0);
    for (Paragraph* p = m_screenplay.root; p != nullptr; p = p->GetNext()) {
        if (p->style->IsBuiltinType(kSceneHeading))
            starts.push_back(p);
        else if (starts.empty() && p->style->IsBuiltinType(kCharacter) &&
                 !CueName(*p).empty())
            starts.push_back(nullptr);
        CountElementWords(*p);
    }
    if (starts.empty()) {
        SceneReportInfo whole;
        WalkScene(m_screenplay.root, nullptr, whole);
        m_scenes.push_back(whole);
        return;
    }
    const int count = static_cast<int>(starts.size());
    for (int i = 0; i < count; ++i) {
        SetProgress((i + 1) * 50 / count);
        Paragraph* heading = starts[static_cast<size_t>(i)];
        SceneReportInfo scene;
        scene.heading = heading;
        scene.lead_in = heading == nullptr;
        const wxString text = heading != nullptr ? UpperCase(heading->GetText()) : UpperCase(_("None"));
        SplitHeading(TrimText(text, true), scene);
        WalkScene(heading != nullptr ? heading : m_screenplay.root, heading, scene);
        m_scenes.push_back(scene);
    }
}

// ---- Scene report

void ReportViewer::WriteSceneRow(const SceneReportInfo& scene, wxArrayString& seen)
{
    const bool numbered = m_screenplay.styles.size() > kSceneHeading && m_screenplay.styles[kSceneHeading]->numbering;
    const wxString raw = scene.lead_in ? _("None") : scene.heading->GetText();
    const wxString number = numbered && !scene.lead_in ? scene.heading->Extras().number_label.str() : wxString();
    const wxString page = scene.lead_in ? wxString() : scene.heading->page_label.str();
    const uint32_t eighths = scene.lead_in ? 0 : std::max(1u, m_screenplay.GetSceneEighths(scene.heading));
    const wxString length = scene.lead_in ? wxString() : FormatPageEighths(eighths, false);
    m_html += wxString::Format(
        "<tr><td>&nbsp;</td></tr><tr%s><td valign=\"top\">%s</td><td valign=\"top\">%s</td>"
        "<td valign=\"top\" align=\"right\">%s</td><td valign=\"top\" align=\"right\">%s</td></tr>\n",
        " bgcolor=\"#f0f0f0\"", ReportHtml(number), ReportHtml(UpperCase(TrimText(raw, true))), ReportHtml(page),
        length);
    m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",%u,\"", number,
                              EscapeCsv(UpperCase(raw)), EscapeCsv(scene.location), EscapeCsv(scene.time),
                              EscapeCsv(UpperCase(scene.setting)), EscapeCsv(page), eighths * 60 / 8);
    if (!scene.characters.empty()) {
        m_html += "<tr><td></td><td>&nbsp;&nbsp;&nbsp;&nbsp;<font size=\"-1\">";
        for (size_t j = 0; j < scene.characters.size(); ++j) {
            const wxString& name = scene.characters[j];
            const bool first = seen.Index(name, true) == wxNOT_FOUND;
            if (first)
                seen.Add(name);
            if (j > 0) {
                m_html += ", ";
                m_csv += ", ";
            }
            m_html += wxString::Format(first ? "<b><i>%s (%d)</i></b>" : "%s (%d)", ReportHtml(name), scene.cue_counts[j]);
            m_csv += EscapeCsv(name);
        }
        m_html += "</font></td></tr>\n";
    }
    m_csv += "\"\n";
}

bool ReportViewer::SceneReport()
{
    BeginReport(_("Scene Report"));
    CollectSceneInfo();
    m_html += "<table width=\"98%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n";
    m_html += wxString::Format(
        "<tr><td width=\"15%%\"><b><u>%s</u></b></td><td width=\"55%%\"><b><u>%s</u></b></td>"
        "<td width=\"15%%\" align=\"right\"><b><u>%s</u></b></td><td width=\"15%%\" "
        "align=\"right\"><b><u>%s</u></b></td></tr>\n",
        _("Scene"), _("Scene Heading"), _("Page"), _("Length"));
    m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"\n", _("Scene"),
                              _("Scene Heading"), _("Location"), _("Time of Day"), _("Setting"),
                              _("Page number"), _("Scene Duration (seconds)"), _("Characters"));
    wxArrayString seen;
    const size_t count = m_scenes.size();
    for (size_t i = 0; i < count; ++i) {
        SetProgress(50 + static_cast<int>(50 * (i + 1) / count));
        if ((m_scenes[i].heading != nullptr || m_scenes[i].lead_in) && IsScriptScene(m_scenes[i]))
            WriteSceneRow(m_scenes[i], seen);
    }
    m_html += "</table>\n";
    EndReport();
    return true;
}

// ---- Location report

namespace {

wxString JoinNames(const wxArrayString& names)
{
    wxString joined;
    for (const wxString& name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// One location and the scenes set there.
struct LocationGroup {
    wxString name;
    wxArrayString settings;  // distinct, then sorted
    std::vector<size_t> scenes;
};

}  // namespace

bool ReportViewer::AskChoice(const wxString& caption, const wxString& message, const wxArrayString& choices,
                             int& chosen)
{
    wxSingleChoiceDialog dialog(GetParent(), message, caption, choices);
    PrepareChoiceDialog(dialog);
    dialog.SetSelection(0);
    if (ShowModalDialog(GetMainWindow(), &dialog) != wxID_OK)
        return false;
    chosen = dialog.GetSelection();
    return true;
}

bool ReportViewer::AskLocationOrder(bool& alphabetical)
{
    wxArrayString choices;
    choices.Add(_("Alphabetical"));
    choices.Add(_("Script order"));
    int chosen = 0;
    if (!AskChoice(_("Location Report"), _("Select the sort order:"), choices, chosen))
        return false;
    alphabetical = chosen == 0;
    return true;
}

void ReportViewer::WriteLocationScene(const SceneReportInfo& scene, int row)
{
    const bool numbered = m_screenplay.styles.size() > kSceneHeading && m_screenplay.styles[kSceneHeading]->numbering;
    const Paragraph& heading = *scene.heading;
    m_html += wxString::Format(
        "<tr%s><td valign=\"top\">&nbsp;&nbsp;&nbsp;&nbsp;<font size=\"-1\">%s</font></td><td valign=\"top\" "
        "align=\"right\"><font size=\"-1\">%s</font></td><td valign=\"top\" align=\"right\"><font "
        "size=\"-1\">%s</font></td></tr>\n",
        row % 2 == 0 ? " bgcolor=\"#f0f0f0\"" : "", ReportHtml(UpperCase(heading.GetText())),
        numbered ? ReportHtml(heading.Extras().number_label.str()) : wxString("&nbsp;"),
        ReportHtml(heading.page_label));
    m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",%u,\"%s\",\"%s\",\"%s\"\n", EscapeCsv(scene.location),
                              numbered ? EscapeCsv(heading.Extras().number_label) : wxString(), wxString(),
                              EscapeCsv(scene.setting), EscapeCsv(scene.time),
                              m_screenplay.GetSceneEighths(scene.heading) * 60 / 8, wxString(),
                              EscapeCsv(JoinNames(scene.characters)), EscapeCsv(heading.page_label));
}

bool ReportViewer::LocationReport()
{
    bool alphabetical = true;
    if (!AskLocationOrder(alphabetical))
        return false;
    BeginReport(_("Location Report"));
    CollectSceneInfo();
    m_html += "<table width=\"98%\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\">\n";
    m_html += wxString::Format("<tr><td width=\"70%%\"><b><u>%s</u></b></td><td width=\"15%%\" align=\"right\"><b><u>%s</u>"
                               "</b></td><td width=\"15%%\" align=\"right\"><b><u>%s</u></b></td></tr>\n",
                               _("Location"), _("Scene"), _("Page"));
    m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"\n", _("Location"),
                              _("Scene Number"), _("Shot Number"), _("Setting"), _("Time of Day"),
                              _("Scene Duration (seconds)"), _("Shot Duration (seconds)"), _("Characters"),
                              _("Page Number"));
    std::vector<LocationGroup> groups;
    for (size_t i = 0; i < m_scenes.size(); ++i) {
        const SceneReportInfo& scene = m_scenes[i];
        if (scene.lead_in)
            continue;
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&scene](const LocationGroup& g) { return g.name == scene.location; });
        if (group == groups.end()) {
            groups.push_back({scene.location, wxArrayString(1, &scene.setting), {i}});
            continue;
        }
        group->scenes.push_back(i);
        if (group->settings.Index(scene.setting, true) == wxNOT_FOUND)
            group->settings.Add(scene.setting);
    }
    for (LocationGroup& group : groups)
        group.settings.Sort(CompareTextNoCase);
    if (alphabetical) {
        std::stable_sort(groups.begin(), groups.end(), [](const LocationGroup& a, const LocationGroup& b) {
            return CompareTextNoCase(a.name, b.name) < 0;
        });
    }
    for (size_t p = 0; p < groups.size(); ++p) {
        SetProgress(50 + static_cast<int>((p + 1) * 50 / groups.size()));
        const LocationGroup& group = groups[p];
        const auto count = static_cast<unsigned>(group.scenes.size());
        m_html += wxString::Format("<tr><td>&nbsp;</td></tr><tr><td valign=\"top\"><b>%s</b> <i>(%u %s)</i></td></tr>\n",
                                   ReportHtml(group.name), count, count == 1 ? _("occurrence") : _("occurrences"));
        int row = 0;
        for (const wxString& setting : group.settings) {
            if (!setting.empty()) {
                m_html += wxString::Format("<tr><td valign=\"top\">&nbsp;&nbsp;&nbsp;&nbsp;<b><u><font size=\"-1\">%s"
                                           "</font></u></b></td></tr>\n",
                                           ReportHtml(setting));
            }
            for (const size_t index : group.scenes) {
                const SceneReportInfo& scene = m_scenes[index];
                if (scene.heading != nullptr && scene.setting == setting)
                    WriteLocationScene(scene, ++row);
            }
        }
    }
    m_html += "</table>\n";
    m_html += wxString::Format("<p><b>Location count: %u</b></p>\n", static_cast<unsigned>(groups.size()));
    EndReport();
    return true;
}

// ---- Notes and synopsis reports

void ReportViewer::GetParagraphPlace(Paragraph* p, wxString& scene, wxString& page) const
{
    scene.clear();
    page.clear();
    const bool numbered = m_screenplay.styles.size() > kSceneHeading && m_screenplay.styles[kSceneHeading]->numbering;
    if (numbered) {
        if (const Paragraph* start = m_screenplay.GetSceneStart(p))
            scene = start->Extras().number_label;
    }
    ScriptViewer* view = View();
    if (view == nullptr || m_screenplay.paginator == nullptr)
        return;
    const uint32_t n = view->GetPageOfPosition(ScriptPosition(p, 0), 1, false);
    const PageInfoArray& pages = m_screenplay.paginator->GetPages();
    if (n != 0 && n <= pages.GetCount())
        page = pages.Item(n - 1).label;
}

bool ReportViewer::NotesReport()
{
    BeginReport(_("Notes Report"));
    m_html += "<table width=\"98%\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\">\n";
    m_html += wxString::Format("<tr><td width=\"70%%\"><b><u>%s</u></b></td><td width=\"15%%\" align=\"right\"><b><u>"
                               "%s</u></b></td><td width=\"15%%\" align=\"right\"><b><u>%s</u></b></td></tr>\n",
                               _("Note"), _("Scene"), _("Page"));
    m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"\n", _("Note Number"), _("Note"), _("Commenter"),
                              _("Scene Number"), _("Page Number"));
    unsigned count = 0;
    for (Paragraph* p = m_screenplay.root; p != nullptr; p = p->GetNext()) {
        SetParagraphProgress(*p, 0, 100);
        if (!p->has_note)
            continue;
        wxString scene, page;
        GetParagraphPlace(p, scene, page);
        ++count;
        m_html += wxString::Format(
            "<tr%s><td valign=\"top\">%s</td><td valign=\"top\" align=\"right\">%s</td><td "
            "valign=\"top\" align=\"right\">%s</td></tr>\n",
            count % 2 == 0 ? " bgcolor=\"#f0f0f0\"" : "", ReportHtml(p->Extras().note), ReportHtml(scene),
            ReportHtml(page));
        m_csv += wxString::Format("%u,\"%s\",\"%s\",\"%s\",\"%s\"\n", count, EscapeCsv(p->Extras().note), wxString(),
                                  EscapeCsv(scene), EscapeCsv(page));
    }
    m_html += "</table>\n";
    m_html += wxString::Format("<p><b>Note count: %u</b></p>\n", count);
    EndReport();
    return true;
}

bool ReportViewer::SynopsisReport()
{
    BeginReport(_("Synopsis Report"));
    m_html += "<table width=\"98%\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\">\n";
    m_html += wxString::Format("<tr><td width=\"1%%\"></td><td width=\"69%%\"><b><u>%s</u></b></td><td width=\"15%%\" "
                               "align=\"right\"><b><u>%s</u></b></td><td width=\"15%%\" align=\"right\"><b><u>%s</u></b>"
                               "</td></tr>\n",
                               _("Synopsis"), _("Scene"), _("Page"));
    m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\"\n", _("Synopsis"), _("Synopsis Color"), _("Scene Number"),
                              _("Page Number"));
    unsigned count = 0;
    for (Paragraph* p = m_screenplay.root; p != nullptr; p = p->GetNext()) {
        SetParagraphProgress(*p, 0, 100);
        if (!p->has_synopsis)
            continue;
        wxString scene, page;
        GetParagraphPlace(p, scene, page);
        ++count;
        const wxString colour = p->Extras().synopsis_color.GetAsString(wxC2S_HTML_SYNTAX);
        m_html += wxString::Format(
            "<tr%s><td valign=\"top\"><font bgcolor=\"%s\">&nbsp;&nbsp;&nbsp;</font></td><td "
            "valign=\"top\">%s</td><td valign=\"top\" align=\"right\">%s</td><td valign=\"top\" "
            "align=\"right\">%s</td></tr>\n",
            count % 2 == 0 ? " bgcolor=\"#f0f0f0\"" : "", colour, ReportHtml(p->Extras().synopsis), ReportHtml(scene),
            ReportHtml(page));
        m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\"\n", EscapeCsv(p->Extras().synopsis), EscapeCsv(colour),
                                  EscapeCsv(scene), EscapeCsv(page));
    }
    m_html += "</table>\n";
    m_html += wxString::Format("<p><b>Synopsis count: %u</b></p>\n", count);
    EndReport();
    return true;
}

// ---- Element report

bool ReportViewer::AskElements(wxArrayString& labels, wxArrayInt& chosen)
{
    for (size_t i = 0; i < m_screenplay.styles.size(); ++i)
        labels.Add(i == 0 ? _("Unformatted Text") : m_screenplay.styles[i]->name.str());
    wxMultiChoiceDialog dialog(GetParent(), _("Select one or more elements:"), _("Element Report"), labels);
    EnsureMinimumWidth(&dialog);
    dialog.CentreOnParent();
    if (ShowModalDialog(GetMainWindow(), &dialog) != wxID_OK)
        return false;
    chosen = dialog.GetSelections();
    if (chosen.empty()) {
        ShowMessageBox(_("No elements selected."), _("Element Report"), wxOK);
        return false;
    }
    std::sort(chosen.begin(), chosen.end());
    return true;
}

namespace {

// The paragraph's text as the page shows it: capitals for an all-caps
// element, a parenthetical between its parentheses.
wxString ShownText(const Paragraph& p)
{
    wxString text = p.GetText();
    if (p.style->HasEffect(kEffectAllCaps))
        MakeUpperCase(text);
    if (p.style->IsBuiltinType(kParenthetical)) {
        if (!text.StartsWith("("))
            text.Prepend("(");
        if (!text.EndsWith(")"))
            text += ")";
    }
    return text;
}

}  // namespace

bool ReportViewer::ElementReport()
{
    wxArrayString labels;
    wxArrayInt chosen;
    if (!AskElements(labels, chosen))
        return false;
    BeginReport(_("Element Report"));
    wxString included;
    for (const int index : chosen)
        included += (included.empty() ? "" : ", ") + labels[static_cast<size_t>(index)];
    m_html += wxString::Format("<p>%s ", _("Included:")) + ReportHtml(included) + "</p><p></p>\n";
    m_html += "<table width=\"98%\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\">\n";
    m_html += wxString::Format("<tr><td width=\"10%%\" align=\"right\"><b><u>%s</u></b></td><td width=\"10%%\" "
                               "align=\"right\"><b><u>%s</u></b></td><td width=\"2%%\">&nbsp;</td><td width=\"20%%\">"
                               "<b><u>%s</u></b></td><td width=\"60%%\"><b><u>%s</u></b></td></tr>\n",
                               _("Scene"), _("Page"), _("Type"), _("Element"));
    m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\"\n", _("Scene"), _("Page"), _("Element"), _("Text"));
    for (Paragraph* p = m_screenplay.root; p != nullptr; p = p->GetNext()) {
        SetParagraphProgress(*p, 0, 100);
        for (const int index : chosen) {
            const auto s = static_cast<size_t>(index);
            if (s >= m_screenplay.styles.size() || p->style->basestyle.str() != m_screenplay.styles[s]->name.str())
                continue;
            wxString scene, page;
            GetParagraphPlace(p, scene, page);
            const wxString text = ShownText(*p);
            m_html += wxString::Format("<tr><td valign=\"top\" align=\"right\">%s</td><td valign=\"top\" "
                                       "align=\"right\">%s</td><td width=\"2%%\">&nbsp;</td><td valign=\"top\">%s</td>"
                                       "<td valign=\"top\">%s</td></tr>\n",
                                       ReportHtml(scene), ReportHtml(page), ReportHtml(labels[s]), ReportHtml(text));
            m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\"\n", EscapeCsv(scene), EscapeCsv(page),
                                      EscapeCsv(labels[s]), EscapeCsv(text));
        }
    }
    m_html += "</table>\n";
    EndReport();
    return true;
}

// ---- Revisions report

unsigned ReportViewer::RevisedText(const Paragraph& p, wxString& html, wxString& csv, uint32_t& highest) const
{
    unsigned revised = 0;
    const bool capitals = p.style->HasEffect(kEffectAllCaps);
    for (size_t i = 0; i < p.GetLeafCount(); ++i) {
        const TextLeaf& run = *p.GetLeaf(i);
        wxString text = run.text.ToString();
        if (capitals)
            MakeUpperCase(text);
        const wxString shown = ReportHtml(text);
        const uint32_t level = run.format->revision;
        if (level != 0) {
            const wxString colour = m_screenplay.GetRevisionTextColour(level).GetAsString(wxC2S_HTML_SYNTAX);
            html += wxString::Format("<span style=\"color:%s\"><font color=\"%s\">%s</font></span>", colour, colour,
                                     shown);
            ++revised;
        } else {
            html += shown;
        }
        // The CSV has always carried the ampersand as an entity and line
        // breaks as tags; readers of saved files rely on it.
        text.Replace("&", "&amp;");
        csv += NewlinesToHtmlBreaks(text);
        highest = std::max(highest, level);
    }
    for (const ParagraphMark& mark : p.Extras().marks)
        highest = std::max(highest, mark.revision);
    return revised;
}

bool ReportViewer::RevisionsReport()
{
    BeginReport(_("Revisions Report"));
    m_html += "<table width=\"98%\" border=\"0\" cellpadding=\"5\" cellspacing=\"0\">\n";
    m_html += wxString::Format("<tr><td width=\"15%%\" align=\"right\"><b><u>%s</u></b></td><td width=\"15%%\" "
                               "align=\"right\"><b><u>%s</u></b></td><td width=\"2%%\">&nbsp;</td><td width=\"15%%\">"
                               "<b><u>%s</u></b></td><td width=\"2%%\">&nbsp;</td><td width=\"55%%\"><b><u>%s</u></b>"
                               "</td></tr>\n",
                               _("Scene"), _("Page"), _("Color"), _("Revision(s)"));
    m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\"\n", _("Scene Number"), _("Page Number"),
                              _("Revision Color"), _("Revision"));
    unsigned rows = 0;
    unsigned revised = 0;
    for (Paragraph* p = m_screenplay.root; p != nullptr; p = p->GetNext()) {
        SetParagraphProgress(*p, 0, 100);
        wxString html, csv;
        uint32_t highest = 0;
        revised += RevisedText(*p, html, csv, highest);
        if (highest == 0)
            continue;
        wxString scene, page;
        GetParagraphPlace(p, scene, page);
        const wxString colour = GetRevisionColourName(static_cast<int>(highest));
        m_html += wxString::Format("<tr%s><td valign=\"top\" align=\"right\">%s</td><td valign=\"top\" align=\"right\">"
                                   "%s</td><td width=\"2%%\">&nbsp;</td><td valign=\"top\">%s</td><td width=\"2%%\">"
                                   "&nbsp;</td><td valign=\"top\">%s</td></tr>\n",
                                   ++rows % 2 == 0 ? " bgcolor=\"#f0f0f0\"" : "", ReportHtml(scene), ReportHtml(page),
                                   colour, html);
        m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\"\n", EscapeCsv(scene), EscapeCsv(page), colour,
                                  EscapeCsv(csv));
    }
    m_html += "</table>\n";
    m_html += wxString::Format("<p><b>Revision count: %u</b></p>\n", revised);
    EndReport();
    return true;
}

