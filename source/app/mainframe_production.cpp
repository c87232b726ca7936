// The main window's Format, Document and Production commands that decide a
// little more than one call on the view (the rest are declared in
// mainframe_commandtable_script.cpp): the view flags of the screenplay, the
// title page, rebuilding the character and location lists, revision
// marking, the reports, the online look-up and the extensions.
#include "app/commandids.h"
#include "aids/extensions.h"
#include "app/mainframe.h"
#include "navigation/indexcards.h"
#include "commands/scripteditor.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "foundation/applog.h"
#include "foundation/messagebox.h"
#include "foundation/webaddress.h"
#include "model/screenplay.h"
#include "model/selection.h"
#include "prefs/prefs.h"
#include "reports/reportviewer.h"
#include "view/scriptviewer.h"

#include <wx/intl.h>

#include <iterator>

namespace {

// The generators of the report commands, in identifier order.
using ReportGenerator = bool (ReportViewer::*)();
const ReportGenerator kReportGenerators[] = {
    &ReportViewer::SceneReport,    &ReportViewer::CastReport,     &ReportViewer::CharacterReport,
    &ReportViewer::DialogueReport, &ReportViewer::GenderInclusivityReport,
    &ReportViewer::LocationReport, &ReportViewer::NotesReport,    &ReportViewer::SynopsisReport,
    &ReportViewer::RevisionsReport, &ReportViewer::TaggingReport, &ReportViewer::ElementReport,
    &ReportViewer::StatisticsReport,
};
static_assert(std::size(kReportGenerators) == ID_REPORT_LAST - ID_REPORT_FIRST + 1);

// The template setting of a look-up command; null for any other value.
const char* LookupTemplateKey(long command)
{
    switch (command) {
    case ID_LOOKUP_FIRST:
        return "Tools/Dictionary URL";
    case ID_LOOKUP_FIRST + 1:
        return "Tools/Thesaurus URL";
    case ID_LOOKUP_FIRST + 2:
        return "Tools/Custom tool URL";
    default:
        return nullptr;
    }
}

// The selection's plain text, or the word at the caret without one.
wxString LookupWord(ScriptViewer& view)
{
    ScriptRange range = view.GetSelectionRange();
    if (!range.IsValid() || range.IsEmpty())
        range = view.GetWordRange(view.GetCaretPosition());
    if (!range.IsValid() || range.IsEmpty())
        return wxString();
    Selection selection(&view.GetScreenplay());
    selection.CopyFrom(range);
    return selection.GetTextString(false);
}

}  // namespace

ScriptViewer* MainFrame::GetCommandView() const
{
    ScriptViewer* view = m_ready ? GetScriptViewer() : nullptr;
    return view != nullptr && view->IsReady() ? view : nullptr;
}

void MainFrame::OnViewFlag(wxCommandEvent& event)
{
    ScriptViewer* view = GetCommandView();
    if (view == nullptr)
        return;
    Screenplay& screenplay = view->GetScreenplay();
    bool* flag = nullptr;
    switch (event.GetId()) {
    case ID_SYNOPSIS_LAST:
        flag = &screenplay.hide_synopsis;
        break;
    case ID_NOTE_LAST:
        flag = &screenplay.hide_notes;
        break;
    case ID_BOOKMARK_LAST:
        flag = &screenplay.hide_bookmarks;
        break;
    default:
        return;
    }
    *flag = !*flag;
    view->Repaint();
    // The flags are saved with the document's view settings.
    screenplay.SetModified(true);
}

void MainFrame::OnTitlePage(wxCommandEvent& event)
{
    ScriptViewer* view = GetCommandView();
    if (view == nullptr)
        return;
    CloseTransientWindow();
    const int id = event.GetId();
    if (id == ID_TITLE_PAGE_FIRST)
        view->ShowTitlePage(view->GetScreenplay().IsShowingScript());
    else
        view->TitlePageBookmark(kTitlePageFields[id - ID_TITLE_PAGE_FIRST - 1]);
}

void MainFrame::OnIndexCards(wxCommandEvent& event)
{
    ScriptViewer* view = GetCommandView();
    if (view == nullptr)
        return;
    CloseTransientWindow();
    IndexCards& cards = IndexCards::Of(*view, *this);
    if (event.GetId() == ID_SHOW_SYNOPSIS_TEXT) {
        if (view->IndexCardsShown())
            cards.SetShowMode(0);
        return;
    }
    view->ShowIndexCards(!view->IndexCardsShown());
}

void MainFrame::SendRebuildCharacterList()
{
    wxCommandEvent rebuild(wxEVT_MENU, ID_REBUILD_CHARACTERS);
    rebuild.SetEventObject(this);
    ProcessWindowEvent(rebuild);
}

void MainFrame::SendRebuildLocationList()
{
    wxCommandEvent rebuild(wxEVT_MENU, ID_REBUILD_LOCATIONS);
    rebuild.SetEventObject(this);
    ProcessWindowEvent(rebuild);
}

void MainFrame::OnRebuildList(wxCommandEvent& event)
{
    const bool characters = event.GetId() == ID_REBUILD_CHARACTERS;
    if (GetCommandView() == nullptr || (!characters && event.GetId() != ID_REBUILD_LOCATIONS))
        return;
    const wxString list = characters ? _("Characters") : _("Locations");
    const wxString question = wxString::Format(
        _("Rebuild the %s list from the document, removing any manually added entries?\n\nThis cannot "
          "be undone."),
        list);
    if (ShowMessageBox(question, _("Rebuild List"), wxOK | wxCANCEL | wxICON_WARNING) != wxOK)
        return;
    Document* document = m_panes.GetNotebook()->GetCurrentDocument();
    // The copy keeps the hand-made entries for the writer who regrets the
    // rebuild. An untitled document has nowhere to put one.
    if (document != nullptr && !document->GetFilePath().empty())
        document->Autosave(true);
    Screenplay* screenplay = GetScreenplay();
    if (screenplay == nullptr)
        return;
    if (characters) {
        screenplay->CollectCharacters();
        m_panes.RefreshCharacterList();
    } else {
        screenplay->CollectLocations();
        m_panes.RefreshLocationList();
    }
}

void MainFrame::OnMarkRevision(wxCommandEvent& event)
{
    ScriptViewer* view = GetCommandView();
    if (view == nullptr)
        return;
    if (event.GetId() == ID_MARK_REVISION)
        view->GetEditor().DoMarkRevision();
    else
        view->GetEditor().DoUnmarkRevision();
}

void MainFrame::OnReport(wxCommandEvent& event)
{
    ScriptViewer* view = GetCommandView();
    const int index = event.GetId() - ID_REPORT_FIRST;
    if (view == nullptr || index < 0 || index >= static_cast<int>(std::size(kReportGenerators)))
        return;
    auto* report = new ReportViewer(this, view->GetScreenplay());
    if ((report->*kReportGenerators[index])())
        report->Show();
    else
        delete report;
}

void MainFrame::OnOnlineLookup(wxCommandEvent& event)
{
    ScriptViewer* view = GetCommandView();
    if (view == nullptr)
        return;
    const wxString word = LookupWord(*view);
    Prefs& prefs = GetPrefs();
    long command = event.GetId();
    if (command == ID_LOOKUP_LAST)
        command = prefs.GetInt("Tools/Last lookup");
    const char* key = LookupTemplateKey(command);
    const wxString address_template = key != nullptr ? prefs.GetString(key) : wxString();
    prefs.SetInt("Tools/Last lookup", command);
    const wxString address = BuildLookupAddress(address_template, word);
    if (!address.empty())
        OpenInBrowser(address);
}

void MainFrame::OnExtension(wxCommandEvent& event)
{
    ScriptViewer* view = GetCommandView();
    VLExtension* extension = VLExtension::FindByMenuId(event.GetId());
    if (view != nullptr && extension != nullptr)
        extension->Run(view);
}
