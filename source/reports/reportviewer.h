// ReportViewer: the window of one report. The main window's report command
// creates it hidden for the current screenplay and calls one generator; a
// generator fills the report's HTML and CSV texts, shows the HTML in the
// window's HTML view and returns true, or returns false having written
// nothing, and the caller then destroys the window unseen. A report is a
// snapshot: nothing in the window looks at the script after the run.
#pragma once

#include <wx/arrstr.h>
#include <wx/frame.h>
#include <wx/string.h>

#include <vector>

class Paragraph;
class Screenplay;
class ScriptViewer;
class wxHtmlWindow;

// One scene of the script as the reports see it.
struct SceneReportInfo {
    // The Scene Heading paragraph; null for the lead-in scene (text before
    // the first heading that holds a cue) and for the one record of a
    // script with neither headings nor cues.
    Paragraph* heading = nullptr;
    bool lead_in = false;
    wxString setting;   // the heading before the location (INT.)
    wxString location;  // the location part of the heading
    wxString time;      // the time of day after the last " --" or " -"
    // The names with a cue in the scene, in the order of their first cue,
    // and how many cues each has there.
    wxArrayString characters;
    std::vector<int> cue_counts;
};

class ReportViewer : public wxFrame {
public:
    // A hidden report window for the screenplay (not owned; it must live
    // through the generator's run).
    ReportViewer(wxWindow* parent, Screenplay& screenplay);

    // The generators. Each returns true when the report is written and
    // shown in the HTML view, false when it wrote nothing.
    bool SceneReport();
    bool CastReport();
    bool CharacterReport();
    bool DialogueReport();
    bool GenderInclusivityReport();
    bool LocationReport();
    bool NotesReport();
    bool SynopsisReport();
    bool RevisionsReport();
    bool TaggingReport();
    bool ElementReport();
    bool StatisticsReport();

    const wxString& GetHtml() const { return m_html; }
    const wxString& GetCsv() const { return m_csv; }
    // The document's name, " - " and the report's title.
    const wxString& GetReportTitle() const { return m_title; }
    wxHtmlWindow* GetHtmlView() const { return m_html_view; }
    const std::vector<SceneReportInfo>& GetScenes() const { return m_scenes; }

    // The CSV form of one text field: a double quote becomes backslash and
    // quote, a newline backslash and "n"; the caller writes the quotes.
    static wxString EscapeCsv(const wxString& text);

private:
    // The run frame of every generator: complete pagination (as pages,
    // leaving Continuous mode for the run), start the HTML page, title the
    // window; then the footer, the page into the view, the view's mode back.
    void BeginReport(const wxString& title);
    void EndReport();
    // Fills m_scenes from the script, once per window.
    void CollectSceneInfo();
    void WalkScene(Paragraph* first, Paragraph* heading, SceneReportInfo& scene) const;
    void SplitHeading(const wxString& heading, SceneReportInfo& scene) const;
    void WriteSceneRow(const SceneReportInfo& scene, wxArrayString& seen);
    // The sort order of the Location report; false when cancelled.
    bool AskLocationOrder(bool& alphabetical);
    // One scene row of a location; row counts from 1 within the location.
    void WriteLocationScene(const SceneReportInfo& scene, int row);
    // A generator the program does not have yet: says so in the log and
    // writes nothing.
    bool NotAvailable(const char* name);
    ScriptViewer* View() const;

    wxHtmlWindow* m_html_view = nullptr;
    Screenplay& m_screenplay;
    wxString m_title;
    wxString m_html;
    wxString m_csv;
    std::vector<SceneReportInfo> m_scenes;
    int m_saved_view_mode = 0;
};
