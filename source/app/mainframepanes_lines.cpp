// The find bar, the navigator's status and page lines, the side pages and
// the list panels of the main window's panes.
#include "app/mainframe.h"
#include "app/mainframepanes.h"
#include "navigation/findbar.h"
#include "documents/documentnotebook.h"
#include "formatting/formatpanel.h"
#include "navigation/characterpanel.h"
#include "navigation/listpanel.h"
#include "navigation/navigator.h"
#include "navigation/otherpanel.h"
#include "navigation/navigatorstatus.h"
#include "view/scriptviewer.h"

#include <wx/aui/auibook.h>
#include <wx/intl.h>
#include <wx/srchctrl.h>

namespace {

// The list pages of the format notebook, by their side-page index (the
// format panel is the first).
constexpr int kCharactersPage = 1;
constexpr int kLocationsPage = kCharactersPage + 1;
constexpr int kOtherListsPage = kLocationsPage + 1;

}  // namespace

// ---- The find bar

void MainFramePanes::ShowFindBar()
{
    if (m_find_panel == nullptr)
        return;
    m_find_panel->PrepareToShow();
    m_aui.GetPane("find_panel").Show();
    m_aui.Update();
    m_find_panel->SetFocus();
    m_find_panel->GetSearchBox()->SetFocus();
}

bool MainFramePanes::HideFindPane()
{
    wxAuiPaneInfo& pane = m_aui.GetPane("find_panel");
    if (!pane.IsOk() || !pane.IsShown())
        return false;
    pane.Hide();
    m_aui.Update();
    return true;
}

// ---- The navigator's lines

void MainFramePanes::SetNavigatorStatusText(const wxString& text)
{
    if (m_frame.IsReady() && m_navigator_pane != nullptr)
        m_navigator_pane->SetStatusText(text);
}

void MainFramePanes::UpdateNavigatorPageStatus()
{
    if (m_frame.IsReady() && m_navigator_pane != nullptr)
        m_navigator_pane->UpdatePageStatus();
}

void MainFramePanes::RefreshNavigatorPageInfo()
{
    if (m_navigator_pane != nullptr)
        m_navigator_pane->RefreshPageInfo();
}

void MainFramePanes::ShowReplacingProgress(int32_t percent)
{
    if (percent < 0) {
        SetNavigatorStatusText(wxString());
        m_navigator->ShowProgress(false);
    } else if (percent == 0) {
        SetNavigatorStatusText(_("Replacing..."));
    } else {
        m_navigator->SetProgress(percent, wxString());
    }
}

// ---- Side pages and lists

void MainFramePanes::SetSidePage(int index, wxWindow* page)
{
    if (index >= 0 && index < 4)
        m_side_pages[index] = page;
}

wxWindow* MainFramePanes::GetSidePage(int index) const
{
    return index >= 0 && index < 4 ? m_side_pages[index] : nullptr;
}

void MainFramePanes::CreateListPanels()
{
    const struct {
        int page;
        ListPanel* panel;
        const char* caption;
    } pages[] = {{kCharactersPage, new CharacterPanel(m_format_notebook), "Characters"},
                 {kLocationsPage, new LocationPanel(m_format_notebook), "Locations"},
                 {kOtherListsPage, new OtherPanel(m_format_notebook), "Other"}};
    for (const auto& page : pages) {
        page.panel->ApplyColours();
        m_format_notebook->AddPage(page.panel, wxGetTranslation(page.caption), false);
        SetSidePage(page.page, page.panel);
    }
    // A list page brought forward shows the current view's lists.
    m_format_notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent& event) {
        event.Skip();
        if (auto* panel = dynamic_cast<ListPanel*>(m_format_notebook->GetCurrentPage()))
            panel->UpdateForActiveView();
    });
}

void MainFramePanes::FollowFormatPanel(Screenplay* screenplay)
{
    if (m_format_pane == nullptr)
        return;
    m_format_pane->Follow(screenplay);
    m_format_pane->UpdateFromSelection();
}

void MainFramePanes::FollowListPanels()
{
    for (int page : {kCharactersPage, kLocationsPage, kOtherListsPage}) {
        if (auto* panel = dynamic_cast<ListPanel*>(GetSidePage(page))) {
            panel->Populate();
            panel->UpdateForActiveView();
        }
    }
}

void MainFramePanes::ApplyListColours()
{
    for (int page : {kCharactersPage, kLocationsPage, kOtherListsPage}) {
        if (auto* panel = dynamic_cast<ListPanel*>(GetSidePage(page)))
            panel->ApplyColours();
    }
}

void MainFramePanes::PopulateListPage(int index)
{
    if (auto* panel = dynamic_cast<ListPanel*>(GetSidePage(index)))
        panel->Populate();
}

void MainFramePanes::RefreshCharacterList()
{
    PopulateListPage(kCharactersPage);
}

void MainFramePanes::RefreshLocationList()
{
    PopulateListPage(kLocationsPage);
}

void MainFramePanes::RefreshOtherLists()
{
    PopulateListPage(kOtherListsPage);
}

void MainFramePanes::RepopulateNavigator()
{
    // The rebuild ends with the page line, whose page and total a moved
    // scene changes too.
    m_navigator->Repopulate();
}
