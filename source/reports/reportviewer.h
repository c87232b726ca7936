// ReportViewer: the window of one report. The main window's report command
// creates it hidden for the current screenplay and calls one generator; a
// generator fills the report's HTML and CSV texts, shows the HTML in the
// window's HTML view and returns true, or returns false having written
// nothing, and the caller then destroys the window unseen. A report is a
// snapshot: nothing in the window looks at the script after the run.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/arrstr.h>
#include <wx/dynarray.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class Paragraph;
class Screenplay;
class ScriptViewer;
class wxButton;
class wxCommandEvent;
class wxHtmlWindow;
class wxMenuEvent;
class NavigatorServices;

// One breakdown tag as it sits on a text run: its label and the uuid of its
// category. Two are the same tag when both texts are equal.
struct TagInfo {
    wxString label;
    wxString category;
    bool operator==(const TagInfo& other) const { return label == other.label && category == other.category; }
};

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
    // The distinct tags of the scene's runs, in order of first occurrence.
    std::vector<TagInfo> tags;
};

// One character as the reports see it.
struct CharacterReportInfo {
    wxString name;  // upper case, as the cues give it
    unsigned dialogues = 0;  // cues over all scenes
    // Indices into the scenes: where it has a cue, and (only when asked
    // for) where it is named without one; ascending, each once.
    std::vector<size_t> speaking_scenes;
    std::vector<size_t> non_speaking_scenes;
    unsigned eighths = 0;  // the lengths of its speaking scenes
};

class ReportViewer : public VLFrame {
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

    // The two orders of the Tagging report, on the collected scenes, with
    // the indices of the shown categories ascending. Both return true.
    bool TaggingReportByTag(const std::vector<int>& visible_categories);
    bool TaggingReportByScene(const std::vector<int>& visible_categories);

    const wxString& GetHtml() const { return m_html; }
    const wxString& GetCsv() const { return m_csv; }
    // The document's name, " - " and the report's title.
    const wxString& GetReportTitle() const { return m_title; }
    wxHtmlWindow* GetHtmlView() const { return m_html_view; }
    const std::vector<SceneReportInfo>& GetScenes() const { return m_scenes; }
    // Whether the collected record is a scene as the writer counts them:
    // the text before the first heading is none, even when a cue made it a
    // record, unless no heading follows and it stands for the whole script.
    bool IsScriptScene(const SceneReportInfo& scene) const { return !scene.lead_in || m_scenes.size() == 1; }

    // The name a Character paragraph gives its speaker, as every report
    // compares names (ReportName); empty for a cue without a name.
    wxString CueName(const Paragraph& cue) const;
    // The inside of one quoted CSV text field (CsvEscaped): each double
    // quote doubled; the caller writes the quotes.
    static wxString EscapeCsv(const wxString& text);
    // Saves the report as the file dialog's filter asks: 0 the HTML, 1 the
    // CSV, 2 the page's plain text, each with its extension added unless
    // the path ends in it; -1 (no filter) by the path's extension alone.
    // False for another filter or when the file cannot be written.
    bool SaveReport(const wxString& path, int filter);
    // Writes the text as UTF-8 (no byte-order mark); true when all of it
    // was written.
    static bool WriteReportFile(const wxString& path, const wxString& text);
    wxButton* GetPrintButton() const { return m_print_button; }
    wxButton* GetSaveButton() const { return m_save_button; }
    // Moves the navigator's gauge during a run (0 to 100); the status text
    // stays as the run's start set it.
    void SetProgress(int percent) const;
    // The percent of the way through the script at the paragraph, scaled
    // into the span from start.
    void SetParagraphProgress(const Paragraph& p, int start, int span) const;
    // A 300-pixel bar filled to the percent (0 to 100), the label and the
    // percent beside it.
    static wxString PercentBar(const wxString& label, int percent);

private:
    // The Print and Save buttons above the HTML view.
    void BuildControls();
    // File > Close, Edit (only Copy can be enabled) and Help.
    void BuildMenus();
    // Enables Edit > Copy while the HTML view has a selection.
    void OnMenuOpen(wxMenuEvent& event);
    // Copies the HTML view's selection to the clipboard, when there is one.
    void OnCopy(wxCommandEvent& event);
    // The main window's gauge and status strip, or null without one.
    NavigatorServices* Navigator() const;
    // Asks for a file and saves the report there; says so when it cannot.
    void OnSave(wxCommandEvent& event);
    // Prints the report's HTML through the one printer of all report windows.
    void OnPrint(wxCommandEvent& event);

    // The run frame of every generator: complete pagination (as pages,
    // leaving Continuous mode for the run), start the HTML page, title the
    // window; then the footer, the page into the view, the view's mode back.
    void BeginReport(const wxString& title);
    void EndReport();
public:
    // Fills m_scenes from the script, once per window.
    void CollectSceneInfo();

private:
    // Adds the scene's cues from first up to the next heading other than
    // heading, and the words and letters of the dialogue under each name.
    void WalkScene(Paragraph* first, Paragraph* heading, SceneReportInfo& scene);
    // Adds the paragraph's words to the script's count and to its element's.
    void CountElementWords(const Paragraph& p);
    // One record per character: the speakers in order of their first
    // scene, then retained characters of the list who never speak; with
    // non_speaking also the scenes that name them without a cue.
    std::vector<CharacterReportInfo> CollectCharacterInfo(bool non_speaking) const;
    void CollectNamedScenes(std::vector<CharacterReportInfo>& characters) const;
    // The cast and character reports' order question: false when
    // cancelled; else whether alphabetical and whether with the scenes
    // that name a character who does not speak there.
    bool AskCastOrder(const wxString& caption, bool& alphabetical, bool& non_speaking);
    // One modal choice over the main window, the first preselected; false
    // when cancelled.
    bool AskChoice(const wxString& caption, const wxString& message, const wxArrayString& choices, int& chosen);
    // The names of the records in report order.
    static wxArrayString CastOrder(const std::vector<CharacterReportInfo>& characters, bool alphabetical);
    void WriteCastRow(const CharacterReportInfo& character, bool non_speaking, int row);
    void WriteCharacterBlock(const CharacterReportInfo& character, bool non_speaking);
    // The Dialogue report's walk over the script for the chosen speaker;
    // source: 0 no numbers, 1 the cues' numbers, 2 the dialogue's.
    void WriteDialogue(const wxString& speaker, int source);
    // Writes one speech row (nothing for an empty speech).
    void WriteSpeech(const wxString& html, const wxString& text, const wxString& number, int source,
                     const wxString (&scene)[3]);
    void SplitHeading(const wxString& heading, SceneReportInfo& scene) const;
    void WriteSceneRow(const SceneReportInfo& scene, wxArrayString& seen);
    // The scene number (when scene headings are numbered) and the page
    // label of the paragraph's place; empty where there is none.
    void GetParagraphPlace(Paragraph* p, wxString& scene, wxString& page) const;
    // The Element report's labels (one per style) and the chosen ones in
    // style order; false when cancelled or nothing was chosen.
    bool AskElements(wxArrayString& labels, wxArrayInt& chosen);
    // The paragraph's runs for the Revisions report: revised runs coloured
    // in the HTML, whose text is escaped; the CSV's text with "&amp;" and
    // "<br/>"; both with "<br/>" for line breaks; highest takes the
    // highest level of its runs and marks. Returns the revised runs.
    unsigned RevisedText(const Paragraph& p, wxString& html, wxString& csv, uint32_t& highest) const;
    // The sort order of the Location report; false when cancelled.
    bool AskLocationOrder(bool& alphabetical);
    // One scene row of a location; row counts from 1 within the location.
    void WriteLocationScene(const SceneReportInfo& scene, int row);
    ScriptViewer* View() const;
    // The Statistics report's sections after the word counts.
    void WriteActionDialogueBalance();
    void WriteSceneLengths();
    void WriteSceneList(const std::vector<const SceneReportInfo*>& scenes);
    void WriteCharacterLetters();
    // The heading text, page label and scene number of a scene for the
    // Tagging report; a scene without a heading paragraph reads as "None".
    void GetTaggingPlace(const SceneReportInfo& scene, wxString& heading, wxString& page, wxString& number) const;
    void WriteTaggingOpening(const wxString& title);
    // One CSV line of a tag; the heading and the category name come escaped
    // (EscapeCsv), as the caller writes many lines with the same ones.
    void WriteTaggingCsv(const wxString& page, const wxString& number, const wxString& csv_heading,
                         const wxString& csv_category, const wxString& label);

    wxHtmlWindow* m_html_view = nullptr;
    wxButton* m_print_button = nullptr;
    wxButton* m_save_button = nullptr;
    Screenplay& m_screenplay;
    wxString m_title;
    wxString m_html;
    wxString m_csv;
    wxString m_status;  // beside the gauge while a report is built
    std::vector<SceneReportInfo> m_scenes;
    // Every name met in a cue, in order of its first cue, with the words
    // and letters of the dialogue spoken under it.
    wxArrayString m_character_names;
    std::vector<unsigned> m_character_words;
    std::vector<unsigned> m_character_letters;
    int m_saved_view_mode = 0;
    // The script's paragraphs as the progress of a paragraph walk counts
    // them; 0 until the first step of the walk.
    mutable unsigned m_progress_paragraphs = 0;
    // The script's paragraphs (its last one's ordinal plus one) and words,
    // and per style of the style array its paragraphs and their words.
    unsigned m_paragraph_count = 0;
    unsigned m_word_count = 0;
    std::vector<unsigned> m_style_paragraphs;
    std::vector<unsigned> m_style_words;
};
