// Every report on a script whose texts hold markup: the names, headings,
// notes, synopses, tags, dialogue and the document's name reach the page as
// text (escaped in its HTML, as typed in its shown text), never as markup.
#include "reports/tagging_fixture.h"

#include "harness/modal_answers.h"
#include "reports/reportviewer.h"

#include <gtest/gtest.h>
#include <wx/choicdlg.h>
#include <wx/html/htmlwin.h>

#include <functional>
#include <vector>

namespace {

// The text of one field: markup, an ampersand and double quotes around the
// field's own word, so each field can be found on its own.
wxString Marked(const wxString& word)
{
    return "<b>" + word + "</b> & \"Y\"";
}

wxString Escaped(const wxString& word)
{
    return "&lt;b&gt;" + word + "&lt;/b&gt; &amp; \"Y\"";
}

const wxString kFields[] = {"DOC", "NAME", "HEAD", "SAY", "NOTE", "SYN", "TAG", "CAT"};

int ChooseFirst(wxDialog& dialog)
{
    static_cast<wxSingleChoiceDialog&>(dialog).SetSelection(0);
    return wxID_OK;
}

using Run = std::function<bool(ReportViewer&, ScopedModalAnswers&)>;
using Generator = bool (ReportViewer::*)();

// A generator that asks nothing, and one whose choice is answered with the
// first entry.
Run Plain(Generator generator)
{
    return [generator](ReportViewer& r, ScopedModalAnswers&) { return (r.*generator)(); };
}

Run Choosing(Generator generator)
{
    return [generator](ReportViewer& r, ScopedModalAnswers& a) {
        a.AnswerNextDialog(ChooseFirst);
        return (r.*generator)();
    };
}

struct EscapeCase {
    const char* name;
    Run run;
    std::vector<wxString> fields;  // the fields the report shows
};

TEST(ReportEscaping, ScriptTextReachesEveryReportAsText)
{
    FakeViewer viewer;
    viewer.document_name = Marked("DOC");
    auto screenplay = BuildScreenplay({{Element::SceneHeading, ("INT. " + Marked("HEAD") + " - DAY").utf8_string()},
                                       {Element::Action, "Action"},
                                       {Element::Character, Marked("NAME").utf8_string()},
                                       {Element::Dialogue, Marked("SAY").utf8_string()}},
                                      &viewer);
    screenplay->document_facts = &viewer;
    // The colour is a text of the file too: it must stay inside its
    // attribute.
    screenplay->tag_categories = {TagCategory(Marked("CAT"), "red\" onmouseover=\"x", "uuid-t")};
    // The Gender report lists only the names of the character list.
    CharacterData character;
    character.name = Marked("NAME");
    character.gender = "F";
    screenplay->characters.Add(character.name);
    screenplay->character_data.push_back(character);
    Paragraph* heading = screenplay->root;
    heading->has_note = true;
    heading->SetNote(Marked("NOTE"));
    heading->has_synopsis = true;
    heading->SetSynopsis(Marked("SYN"));
    SetTaggedRuns(*heading->GetNext(), {{"Action ", "", ""}, {"prop", Marked("TAG").utf8_string().c_str(), "uuid-t"}});
    heading->GetNext()->GetNext()->GetNext()->GetLeaf(0)->EditFormat().revision = 1;

    const std::vector<EscapeCase> cases = {
        {"Scene", Plain(&ReportViewer::SceneReport), {"DOC", "NAME", "HEAD"}},
        {"Cast", Choosing(&ReportViewer::CastReport), {"DOC", "NAME"}},
        {"Character", Choosing(&ReportViewer::CharacterReport), {"DOC", "NAME", "HEAD"}},
        {"Dialogue", Choosing(&ReportViewer::DialogueReport), {"DOC", "NAME", "HEAD", "SAY"}},
        {"Gender",
         [](ReportViewer& r, ScopedModalAnswers& a) {
             a.AnswerNextMessage(wxID_YES);
             return r.GenderInclusivityReport();
         },
         {"DOC", "NAME", "HEAD"}},
        {"Location", Choosing(&ReportViewer::LocationReport), {"DOC", "HEAD"}},
        {"Notes", Plain(&ReportViewer::NotesReport), {"DOC", "NOTE"}},
        {"Synopsis", Plain(&ReportViewer::SynopsisReport), {"DOC", "SYN"}},
        {"Revisions", Plain(&ReportViewer::RevisionsReport), {"DOC", "SAY"}},
        {"Element",
         [](ReportViewer& r, ScopedModalAnswers& a) {
             a.AnswerNextDialog([](wxDialog& dialog) {
                 auto& choices = static_cast<wxMultiChoiceDialog&>(dialog);
                 wxArrayInt selection;
                 selection.Add(static_cast<int>(kSceneHeading));
                 selection.Add(static_cast<int>(kDialogue));
                 choices.SetSelections(selection);
                 choices.TransferDataFromWindow();
                 return wxID_OK;
             });
             return r.ElementReport();
         },
         {"DOC", "HEAD", "SAY"}},
        {"Statistics",
         [](ReportViewer& r, ScopedModalAnswers& a) {
             a.AnswerNextDialog([](wxDialog& dialog) {
                 wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
                 click.SetEventObject(dialog.FindWindow(wxID_OK));
                 dialog.ProcessWindowEvent(click);
                 return dialog.GetReturnCode();
             });
             return r.StatisticsReport();
         },
         {"DOC", "NAME", "HEAD"}},
        {"Tagging by tag", Choosing(&ReportViewer::TaggingReport), {"DOC", "HEAD", "TAG", "CAT"}},
        {"Tagging by scene",
         [](ReportViewer& r, ScopedModalAnswers&) {
             r.CollectSceneInfo();
             return r.TaggingReportByScene({0});
         },
         {"DOC", "HEAD", "TAG", "CAT"}},
    };
    for (const EscapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReportViewer report(nullptr, *screenplay);
        {
            ScopedModalAnswers answers;
            ASSERT_TRUE(c.run(report, answers));
        }
        // Headings and names stand in capitals in some reports.
        const wxString html = report.GetHtml().Upper();
        const wxString shown = report.GetHtmlView()->ToText().Upper();
        for (const wxString& field : c.fields) {
            EXPECT_NE(html.Find(Escaped(field).Upper()), wxNOT_FOUND) << field;
            EXPECT_NE(shown.Find(Marked(field).Upper()), wxNOT_FOUND) << field << "\n" << shown;
        }
        for (const wxString& field : kFields)
            EXPECT_EQ(html.Find(("<b>" + field + "</b>").Upper()), wxNOT_FOUND) << field << "\n" << html;
        EXPECT_EQ(html.Find("\" ONMOUSEOVER=\""), wxNOT_FOUND);
    }
}

}  // namespace
