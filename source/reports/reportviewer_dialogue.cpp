// The Dialogue report: everything one chosen character says, scene by
// scene, each speech with its parentheticals and, when the script numbers
// its cues or its dialogue, the speech's number.
#include "foundation/charclass.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "reports/reporttext.h"
#include "reports/reportviewer.h"
#include "view/scriptviewer.h"
#include "view/viewgeometry.h"

#include <wx/intl.h>

namespace {

constexpr int kNoNumbers = 0;
constexpr int kCueNumbers = 1;
constexpr int kDialogueNumbers = 2;

wxString Parenthesised(wxString text)
{
    if (!text.StartsWith("("))
        text.Prepend("(");
    if (!text.EndsWith(")"))
        text += ")";
    return text;
}

void AppendPlain(wxString& plain, const wxString& text)
{
    if (!plain.empty())
        plain += " ";
    plain += text;
}

}  // namespace

void ReportViewer::WriteSpeech(const wxString& html, const wxString& text, const wxString& number, int source,
                               const wxString (&scene)[3])
{
    if (html.empty())
        return;
    if (source != kNoNumbers) {
        m_html += "<tr><td></td><td></td><td align=\"right\" valign=\"top\">" +
                  (number.empty() ? wxString() : "&nbsp;<br/>" + ReportHtml(number)) + "</td><td></td><td>&nbsp;" + html +
                  "</td></tr>\n";
        m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"\n", EscapeCsv(scene[0]), EscapeCsv(scene[1]),
                                  EscapeCsv(scene[2]), number, EscapeCsv(text));
        return;
    }
    m_html += "<tr><td></td><td></td><td></td><td>&nbsp;" + html + "</td></tr>\n";
    m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\"\n", EscapeCsv(scene[0]), EscapeCsv(scene[1]),
                              EscapeCsv(scene[2]), EscapeCsv(text));
}

void ReportViewer::WriteDialogue(const wxString& speaker, int source)
{
    const bool numbered = m_screenplay.styles.size() > kSceneHeading && m_screenplay.styles[kSceneHeading]->numbering;
    size_t next_scene = 0;
    const SceneReportInfo* current = nullptr;
    wxString scene[3];  // number, page, heading of the current scene
    wxString last_number;
    Paragraph* p = m_screenplay.root;
    while (p != nullptr) {
        SetParagraphProgress(*p, 50, 50);
        bool entered = false;
        while (next_scene < m_scenes.size() &&
               (m_scenes[next_scene].lead_in || (m_scenes[next_scene].heading == p && p != nullptr))) {
            current = &m_scenes[next_scene++];
            entered = true;
        }
        if (entered && current->characters.Index(speaker, true) != wxNOT_FOUND) {
            const Paragraph* heading = current->heading;
            scene[0] = heading != nullptr && numbered ? heading->Extras().number_label.str() : wxString();
            scene[1] = heading != nullptr ? heading->page_label.str() : wxString();
            scene[2] = TrimText(UpperCase(heading != nullptr ? heading->GetText() : _("None")), true);
            const wxString row = source != kNoNumbers ? "<td>&nbsp;</td><td>&nbsp;</td>" : "<td>&nbsp;</td>";
            m_html += "<tr><td>&nbsp;</td></tr><tr><td align=\"right\">" + ReportHtml(scene[0]) +
                      "</td><td align=\"right\">" + ReportHtml(scene[1]) + "</td>" + row + "<td><b>" +
                      ReportHtml(scene[2]) + "</b></td></tr>\n";
        }
        if (!p->style->IsBuiltinType(kCharacter) ||
            CompareText(CueName(*p), ReportName(speaker), false) != 0) {
            p = p->GetNext();
            continue;
        }
        // A speech: the cue's Parenthetical and Dialogue paragraphs.
        wxString html, text;
        wxString number = source == kCueNumbers && p->Extras().number_label != last_number
                              ? p->Extras().number_label.str()
                              : wxString();
        for (p = p->GetNext(); p != nullptr; p = p->GetNext()) {
            SetParagraphProgress(*p, 50, 50);
            if (p->style->IsBuiltinType(kParenthetical)) {
                if (source == kDialogueNumbers)
                    continue;
                const wxString words = Parenthesised(p->GetText());
                html += "<br/><i>" + ReportHtml(words) + "</i>";
                AppendPlain(text, words);
            } else if (p->style->IsBuiltinType(kDialogue)) {
                if (source == kDialogueNumbers && !number.empty() && !html.empty()) {
                    WriteSpeech(html, text, number, source, scene);
                    last_number = number;
                    html.clear();
                    text.clear();
                    number.clear();
                }
                if (source == kDialogueNumbers && number.empty() && p->Extras().number_label != last_number)
                    number = p->Extras().number_label;
                html += "<br/>" + ReportHtml(p->GetText());
                AppendPlain(text, p->GetText());
            } else {
                break;
            }
        }
        WriteSpeech(html, text, number, source, scene);
        last_number = number;
    }
}

bool ReportViewer::DialogueReport()
{
    ScriptViewer* view = View();
    const int mode = view != nullptr ? view->GetViewMode() : kViewNormal;
    if (view != nullptr && mode == kViewContinuous)
        view->SetViewMode(kViewNormal);
    if (m_screenplay.paginator != nullptr)
        m_screenplay.paginator->Finish();
    CollectSceneInfo();
    const auto restore_view = [view, mode] {
        if (view != nullptr && mode == kViewContinuous)
            view->SetViewMode(mode);
    };
    wxArrayString names;
    for (const SceneReportInfo& scene : m_scenes) {
        for (const wxString& name : scene.characters) {
            if (names.Index(name, true) == wxNOT_FOUND)
                names.Add(name);
        }
    }
    names.Sort([](const wxString& a, const wxString& b) { return CompareText(a, b, false); });
    int chosen = 0;
    if (names.empty()) {
        ShowMessageBox(_("No Character elements found."), _("Dialogue Report"), wxOK);
        restore_view();
        return false;
    }
    if (!AskChoice(_("Dialogue Report"), _("Dialogue report for which character:"), names, chosen)) {
        restore_view();
        return false;
    }
    const ScriptStyleArray& styles = m_screenplay.styles;
    wxString speaker = names[static_cast<size_t>(chosen)];
    if (styles[kCharacter]->HasEffect(kEffectAllCaps))
        speaker = UpperCase(speaker);
    const int source = styles[kCharacter]->numbering  ? kCueNumbers
                       : styles[kDialogue]->numbering ? kDialogueNumbers
                                                      : kNoNumbers;
    BeginReport(_("Dialogue Report") + " - " + speaker);
    m_html += "<table width=\"98%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n";
    if (source != kNoNumbers) {
        m_html += wxString::Format(
            "<tr><td width=\"15%%\" align=\"right\"><b><u>%s</u></b></td><td width=\"15%%\" align=\"right\"><b><u>%s"
            "</u></b></td><td width=\"15%%\" align=\"right\"><b><u>%s</u></b></td><td width=\"5%%\"></td><td "
            "width=\"50%%\"></td></tr>\n",
            _("Scene"), _("Page"), _("Dlg"));
        m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\",\"%s\"\n", _("Scene Number"), _("Page Number"),
                                  _("Scene"), _("Dialogue Number"), _("Dialogue"));
    } else {
        m_html += wxString::Format("<tr><td width=\"15%%\" align=\"right\"><b><u>%s</u></b></td><td width=\"15%%\" "
                                   "align=\"right\"><b><u>%s</u></b></td><td width=\"5%%\"></td><td width=\"65%%\">"
                                   "</td></tr>\n",
                                   _("Scene"), _("Page"));
        m_csv += wxString::Format("\"%s\",\"%s\",\"%s\",\"%s\"\n", _("Scene Number"), _("Page Number"), _("Scene"),
                                  _("Dialogue"));
    }
    WriteDialogue(speaker, source);
    m_html += "</table>\n";
    EndReport();
    return true;
}
