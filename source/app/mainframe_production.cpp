// The main window's Format, Document and Production commands. Most of them
// are one call on the current script view or its screenplay, given as
// tables; the rest decide a little more: the view flags of the screenplay,
// the title page, rebuilding the character and location lists, revision
// marking, the reports, the online look-up and the extensions.
#include "app/commandids.h"
#include "app/mainframe.h"
#include "documents/document.h"
#include "documents/documentnotebook.h"
#include "formatting/highlightpicker.h"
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

// One identifier and the one call it makes on the current view.
struct ViewCommand {
    int id;
    void (*run)(ScriptViewer& view);
};

Screenplay& Script(ScriptViewer& view)
{
    return view.GetScreenplay();
}

const ViewCommand kFormatCommands[] = {
    {wxID_BOLD, [](ScriptViewer& v) { Script(v).DoSelectionBold(); }},
    {wxID_ITALIC, [](ScriptViewer& v) { Script(v).DoSelectionItalic(); }},
    {wxID_UNDERLINE, [](ScriptViewer& v) { Script(v).DoSelectionUnderline(); }},
    {ID_STRIKETHROUGH, [](ScriptViewer& v) { Script(v).DoSelectionStrikethrough(); }},
    {wxID_JUSTIFY_LEFT, [](ScriptViewer& v) { Script(v).DoAlignment(1); }},
    {wxID_JUSTIFY_CENTER, [](ScriptViewer& v) { Script(v).DoAlignment(2); }},
    {wxID_JUSTIFY_RIGHT, [](ScriptViewer& v) { Script(v).DoAlignment(3); }},
    {wxID_JUSTIFY_FILL, [](ScriptViewer& v) { Script(v).DoAlignment(4); }},
    {ID_HIGHLIGHT, [](ScriptViewer& v) { Script(v).DoSelectionHighlight(-1); }},
    {ID_HIGHLIGHT_COLOUR_LAST,
     [](ScriptViewer& v) {
         wxColour colour;
         if (PickHighlightColour(colour))
             Script(v).DoSelectionHighlight(colour);
     }},
    {ID_CONFIGURE_HIGHLIGHTING, [](ScriptViewer& v) { v.ConfigureHighlighting(); }},
    {ID_FORMAT_FONT, [](ScriptViewer& v) { v.ChooseFont(); }},
    {ID_FONT_COLOUR, [](ScriptViewer& v) { v.ChooseFontColor(); }},
    {ID_UPPER_LOWER, [](ScriptViewer& v) { v.ChangeCase(0); }},
    {ID_UPPER_LOWER_TITLE, [](ScriptViewer& v) { v.ChangeCase(1); }},
    {ID_LINE_FIRST, [](ScriptViewer& v) { v.AdjustLineLength(0); }},
    {ID_LINE_FIRST + 1, [](ScriptViewer& v) { v.AdjustLineLength(-1); }},
    {ID_LINE_FIRST + 2, [](ScriptViewer& v) { v.AdjustLineLength(1); }},
    {ID_LINE_LAST, [](ScriptViewer& v) { v.AutoAdjustLines(); }},
    {ID_DUAL_DIALOGUE, [](ScriptViewer& v) { v.DualDialogue(); }},
    {ID_KEEP_WITH_NEXT, [](ScriptViewer& v) { Script(v).DoKeepWithNext(); }},
    {ID_PAGE_BREAK_BEFORE, [](ScriptViewer& v) { Script(v).DoPageBreak(); }},
};

const ViewCommand kDocumentCommands[] = {
    {ID_PAGE_LAYOUT, [](ScriptViewer& v) { v.PageLayout(); }},
    {ID_HEADER_FOOTER, [](ScriptViewer& v) { v.HeaderFooter(); }},
    {ID_MORE_CONTINUED, [](ScriptViewer& v) { v.MoreContinued(); }},
    {ID_CHANGE_DOCUMENT_FONT, [](ScriptViewer& v) { v.DocumentFont(); }},
    {ID_SYNOPSIS_FIRST, [](ScriptViewer& v) { v.EditSynopsis(wxDefaultCoord, wxDefaultCoord, wxString()); }},
    {ID_SYNOPSIS_FIRST + 1, [](ScriptViewer& v) { v.DeleteSynopsis(); }},
    {ID_NOTE_FIRST, [](ScriptViewer& v) { v.EditNote(); }},
    {ID_NOTE_FIRST + 1, [](ScriptViewer& v) { v.DeleteNote(); }},
    {ID_LINK_FIRST, [](ScriptViewer& v) { v.EditLink(); }},
    {ID_LINK_FIRST + 1, [](ScriptViewer& v) { v.RemoveLink(); }},
    {ID_LINK_LAST, [](ScriptViewer& v) { v.FollowLink(); }},
    {ID_BOOKMARK_FIRST, [](ScriptViewer& v) { v.EditBookmark(); }},
    {ID_BOOKMARK_FIRST + 1, [](ScriptViewer& v) { v.DeleteBookmark(); }},
    {ID_INSERT_IMAGE, [](ScriptViewer& v) { v.InsertImage(); }},
    {ID_IMAGE_SIZE, [](ScriptViewer& v) { v.ImageSize(); }},
    {ID_LIST_DIALOG_FIRST, [](ScriptViewer& v) { v.ListsDialog(ID_LIST_DIALOG_FIRST); }},
    {ID_LIST_DIALOG_FIRST + 1, [](ScriptViewer& v) { v.ListsDialog(ID_LIST_DIALOG_FIRST + 1); }},
    {ID_LIST_DIALOG_LAST, [](ScriptViewer& v) { v.ListsDialog(ID_LIST_DIALOG_LAST); }},
    {ID_CHANGE_CHARACTER_NAME, [](ScriptViewer& v) { v.ChangeCharacterName(wxString(), wxString()); }},
    {ID_DIALOGUE_TUNER, [](ScriptViewer& v) { v.DialogueTuner(); }},
    {ID_CHECK_SPELLING, [](ScriptViewer& v) { v.SpellCheck(); }},
};

const ViewCommand kProductionCommands[] = {
    {ID_PAGE_NUMBERING, [](ScriptViewer& v) { v.PageNumbering(); }},
    {ID_LOCK_PAGE_NUMBERS, [](ScriptViewer& v) { v.LockPageNumbers(); }},
    {ID_UNLOCK_CURRENT_PAGE, [](ScriptViewer& v) { v.UnlockPage(); }},
    {ID_EDIT_PAGE_NUMBER, [](ScriptViewer& v) { v.EditPageNumber(); }},
    {ID_RENUMBER_PAGES, [](ScriptViewer& v) { v.RenumberPages(); }},
    {ID_SCENE_NUMBERING, [](ScriptViewer& v) { v.ElementNumbering(1); }},
    {ID_ELEMENT_NUMBERING, [](ScriptViewer& v) { v.ElementNumbering(-1); }},
    {ID_LOCK_SCENE_NUMBERS, [](ScriptViewer& v) { v.LockElementNumbers(1); }},
    {ID_ELEMENT_LOCKING, [](ScriptViewer& v) { v.LockElementNumbers(-1); }},
    {ID_EDIT_SCENE_NUMBER, [](ScriptViewer& v) { v.EditElementNumber(1); }},
    {ID_EDIT_ELEMENT_NUMBER, [](ScriptViewer& v) { v.EditElementNumber(-1); }},
    {ID_RENUMBER_SCENES, [](ScriptViewer& v) { v.RenumberElements(1); }},
    {ID_RENUMBER_ELEMENTS, [](ScriptViewer& v) { v.RenumberElements(-1); }},
    {ID_REVISIONS, [](ScriptViewer& v) { v.Revisions(); }},
    {ID_REVISION_MODE, [](ScriptViewer& v) { v.RevisionMode(); }},
    {ID_MODIFY_REVISIONS, [](ScriptViewer& v) { v.ModifyRevisions(); }},
    {ID_APAGE_REVISION, [](ScriptViewer& v) { v.APageRevision(); }},
    {ID_OMIT_SCENE, [](ScriptViewer& v) { v.OmitScene(); }},
    {ID_SCENE_VERSIONS, [](ScriptViewer& v) { v.SceneVersions(); }},
    {ID_ALTERNATE_FIRST, [](ScriptViewer& v) { v.AddAlt(); }},
    {ID_ALTERNATE_FIRST + 1, [](ScriptViewer& v) { v.DeleteAlt(); }},
    {ID_ALTERNATE_FIRST + 2, [](ScriptViewer& v) { v.NextPrevAlt(true); }},
    {ID_ALTERNATE_FIRST + 3, [](ScriptViewer& v) { v.NextPrevAlt(false); }},
    {ID_ALTERNATE_FIRST + 4, [](ScriptViewer& v) { v.ShowAlts(); }},
    {ID_ALTERNATE_FIRST + 5, [](ScriptViewer& v) { v.SeparateAlts(); }},
    {ID_ALTERNATE_LAST, [](ScriptViewer& v) { v.EditAlts(); }},
    {ID_TAGGING_WINDOW, [](ScriptViewer& v) { v.Tagging(); }},
};

template <size_t N>
void RunViewCommand(const ViewCommand (&table)[N], ScriptViewer* view, int id)
{
    if (view == nullptr)
        return;
    for (const ViewCommand& command : table) {
        if (command.id == id) {
            command.run(*view);
            return;
        }
    }
}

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

const char* const kTitlePageFields[] = {"Title", "Subtitle", "Author", "Copyright", "Contact", "Draft"};
static_assert(std::size(kTitlePageFields) == ID_TITLE_PAGE_LAST - ID_TITLE_PAGE_FIRST);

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

void MainFrame::OnFormatCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id >= ID_HIGHLIGHT_COLOUR_FIRST && id < ID_HIGHLIGHT_COLOUR_LAST) {
        if (ScriptViewer* view = GetCommandView())
            view->GetScreenplay().DoSelectionHighlight(id - ID_HIGHLIGHT_COLOUR_FIRST);
        return;
    }
    RunViewCommand(kFormatCommands, GetCommandView(), id);
}

void MainFrame::OnDocumentCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id >= ID_SYNOPSIS_COLOUR_FIRST && id <= ID_SYNOPSIS_COLOUR_LAST) {
        if (ScriptViewer* view = GetCommandView())
            view->SynopsisColor(id - ID_SYNOPSIS_COLOUR_FIRST);
        return;
    }
    if (id == ID_TABLE_READ) {
        if (ScriptViewer* view = GetCommandView()) {
            CloseTransientWindow();
            view->Narrate();
        }
        return;
    }
    RunViewCommand(kDocumentCommands, GetCommandView(), id);
}

void MainFrame::OnProductionCommand(wxCommandEvent& event)
{
    RunViewCommand(kProductionCommands, GetCommandView(), event.GetId());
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
    UpdateMenus(m_menus.document, false);
}

void MainFrame::OnIndexCards(wxCommandEvent& event)
{
    if (GetCommandView() == nullptr)
        return;
    CloseTransientWindow();
    // The index-card view does not exist yet, so the cards never show.
    AppLog(wxString::Format("MainFrame: command %d needs the index cards, which are not available yet",
                            event.GetId()));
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
    Document* document = m_notebook->GetCurrentDocument();
    // The copy keeps the hand-made entries for the writer who regrets the
    // rebuild. An untitled document has nowhere to put one.
    if (document != nullptr && !document->GetFilePath().empty())
        document->Autosave(true);
    Screenplay* screenplay = GetScreenplay();
    if (screenplay == nullptr)
        return;
    if (characters) {
        screenplay->CollectCharacters();
        RefreshCharacterList();
    } else {
        screenplay->CollectLocations();
        RefreshLocationList();
    }
}

void MainFrame::OnMarkRevision(wxCommandEvent& event)
{
    ScriptViewer* view = GetCommandView();
    if (view == nullptr)
        return;
    if (event.GetId() == ID_MARK_REVISION)
        view->GetScreenplay().DoMarkRevision();
    else
        view->GetScreenplay().DoUnmarkRevision();
    UpdateMenus(m_menus.file, false);
    UpdateMenus(m_menus.production, false);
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
    if (GetCommandView() == nullptr)
        return;
    // The program keeps no list of extensions yet: no extension carries
    // the command, so nothing runs.
    AppLog(wxString::Format("MainFrame: no extension has command %d", event.GetId()));
}
