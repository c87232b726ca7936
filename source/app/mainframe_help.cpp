// The Help menu and the utility commands that the toolbar, the shortcut
// keys and the script view's context menu reach: help pages, web pages,
// About, the setting toggles, additional logging, the reset of font
// substitution and the non-breaking characters.
#include "app/commandids.h"
#include "app/helptopics.h"
#include "app/launch.h"
#include "app/mainframe.h"
#include "chrome/helpviewer.h"
#include "chrome/toolbarcustomizedialog.h"
#include "chrome/toolbarpanel.h"
#include "documents/document.h"
#include "foundation/applog.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/version.h"
#include "foundation/webaddress.h"
#include "model/collaborationservices.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/titlepage.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/intl.h>

namespace {

// The setting each toggle flips, from the first toggle on.
const char* const kToggledSettings[] = {"Spell checking", "Smart quotes", "Center typing",
                                        "Always show ruler", "Show scroll bars"};
constexpr int kToggleRuler = ID_TOGGLE_FIRST + 3;
constexpr int kToggleScrollBars = ID_TOGGLE_FIRST + 4;

void ClearFontSubstitution(Paragraph* first)
{
    for (Paragraph* p = first; p != nullptr; p = p->GetNext())
        p->style.Change([&](ScriptStyle& changed) { changed.requested_font = StyleText(); });
}

// The knowledge base is a page of the product site.
wxString KnowledgeBaseURL()
{
    return GetWebPageURL("kb");
}

}  // namespace

void MainFrame::OnHelp(wxCommandEvent& event)
{
    // The window the writer is in names the page, before anything takes
    // the focus away.
    const wxString topic = HelpTopicFor(wxWindow::FindFocus());
    CloseTransientWindow();
    if (m_help_viewer == nullptr)
        m_help_viewer = new HelpViewer(this, wxID_ANY, wxDefaultPosition, wxDefaultSize);
    if (m_help_viewer->IsIconized())
        m_help_viewer->Iconize(false);
    if (event.GetId() == ID_SHORTCUT_KEYS)
        m_help_viewer->LoadPage("shortcuts.html");
    else if (!topic.empty())
        m_help_viewer->LoadPage(topic);
    m_help_viewer->Show(true);
    m_help_viewer->Raise();
    m_help_viewer->SetFocus();
}

void MainFrame::OnWebPage(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case ID_WEB_PAGE_FIRST:
        OpenInBrowser(GetWebsiteURL());
        break;
    case ID_WEB_PAGE_FIRST + 1:
        OpenInBrowser(GetWebPageURL("page.pl?content=support"));
        break;
    case ID_WEB_PAGE_LAST:
        OpenInBrowser(KnowledgeBaseURL());
        break;
    case ID_RELEASE_NOTES:
        OpenInBrowser(GetWebPageURL("page.pl?content=version_notes"));
        break;
    default:
        break;
    }
}

void MainFrame::OnStartPage(wxCommandEvent& /*event*/)
{
    if (m_ready)
        ShowStartPage();
}

void MainFrame::OnAbout(wxCommandEvent& /*event*/)
{
    CloseTransientWindow();
    ShowAboutBox(this);
}

void MainFrame::OnResetPreferences(wxCommandEvent& /*event*/)
{
    if (ShowMessageBox(_("Reset all preferences to their default values?"), "Orvane",
                       wxOK | wxCANCEL | wxICON_EXCLAMATION) == wxOK)
        GetPrefs().SetDefaults();
}

void MainFrame::OnToggleSetting(wxCommandEvent& event)
{
    const int id = event.GetId();
    if (id < ID_TOGGLE_FIRST || id > ID_TOGGLE_LAST)
        return;
    const char* name = kToggledSettings[id - ID_TOGGLE_FIRST];
    GetPrefs().SetBool(name, !GetPrefs().GetBool(name));
    ScriptViewer* view = GetScriptViewer();
    if (view == nullptr)
        return;
    if (id == kToggleRuler) {
        // The ruler alone changes; the pages keep their layout.
        view->UpdateRuler(true);
        view->UpdateRulerVisibility();
        return;
    }
    if (id == kToggleScrollBars) {
        view->Refresh();
        view->Update();
    }
    view->Invalidate(Invalidation::Shown());
}

void MainFrame::OnCustomizeToolbar(wxCommandEvent& /*event*/)
{
    VLToolBarPanel* panel = m_panes.GetToolBarPanel();
    if (panel == nullptr)
        return;
    ToolBarCustomizeDialog dialog(this, panel);
    dialog.ShowModal();
}

void MainFrame::OnAdditionalLogging(wxCommandEvent& /*event*/)
{
    if (gApplicationLog == nullptr)
        return;
    const wxString caption = _("Additional Logging");
    if (gApplicationLog->IsAdditionalLogging()) {
        if (ShowMessageBox(_("Additional logging is currently turned on. To disable it, restart "
                             "the application.\n\nLocate the log file now?"),
                           caption, wxOK | wxCANCEL) == wxOK)
            OpenFolderInFileManager(GetUserDataPath());
        return;
    }
    if (ShowMessageBox(_("Turn on additional application logging for troubleshooting?"), caption,
                       wxOK | wxCANCEL) == wxOK)
        gApplicationLog->EnableAdditionalLogging();
}

void MainFrame::OnResetFontSubstitution(wxCommandEvent& /*event*/)
{
    ScriptViewer* view = GetScriptViewer();
    Document* document = GetCurrentDocument();
    if (view == nullptr || document == nullptr)
        return;
    if (ShowMessageBox(_("Reset all font substitution?  This action cannot be undone."),
                       _("Reset Font Substitution"), wxOK | wxCANCEL | wxICON_EXCLAMATION,
                       this) != wxOK)
        return;
    document->Autosave(true);
    Screenplay& screenplay = *document->GetScreenplay();
    screenplay.SetModified(true);
    for (ScriptStyle* style : screenplay.styles)
        style->requested_font = StyleText();
    // Both chains are reached from their own heads whichever one shows.
    screenplay.SuspendTitlePage();
    ClearFontSubstitution(screenplay.root);
    if (screenplay.title_page != nullptr)
        ClearFontSubstitution(screenplay.title_page->GetRoot());
    screenplay.ResumeTitlePage();
    // The change is outside the history, so the other copies of a shared
    // session would never hear of it otherwise.
    if (CollaborationServices* session = view->GetCollaboration()) {
        if (session->IsConnected())
            session->SendSync(true);
    }
}

void MainFrame::OnNonbreakingCharacter(wxCommandEvent& event)
{
    ScriptViewer* view = GetScriptViewer();
    if (view == nullptr)
        return;
    wxKeyEvent typed(wxEVT_CHAR);
    typed.m_uniChar = event.GetId() == ID_NONBREAKING_SPACE ? 0x00A0 : 0x2011;
    typed.m_keyCode = WXK_NONE;
    typed.SetEventObject(view);
    view->GetEventHandler()->ProcessEvent(typed);
}

wxWindow* MainFrame::GetHelpWindow()
{
    return m_help_viewer;
}
