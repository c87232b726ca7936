// The find bar, the navigator's status and page lines, the side pages and
// the list panels of the main window's panes.
#include "app/mainframe.h"
#include "app/mainframepanes.h"
#include "navigation/findbar.h"
#include "documents/documentnotebook.h"
#include "formatting/formatpanel.h"
#include "foundation/vlwindows.h"
#include "navigation/characterpanel.h"
#include "navigation/listpanel.h"
#include "navigation/navigator.h"
#include "navigation/otherpanel.h"
#include "navigation/navigatorstatus.h"
#include "view/scriptviewer.h"

#include <wx/aui/auibook.h>
#include <wx/intl.h>
#include <wx/panel.h>
#include <wx/sizer.h>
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

wxWindow* MainFramePanes::GetSidePage(int index)
{
    if (index < 0 || index >= 4)
        return nullptr;
    if (m_side_pages[index] == nullptr)
        BuildListPanel(index);
    return m_side_pages[index];
}

void MainFramePanes::CreateListPanels()
{
    // The tabs are there from the start; each list panel is built inside
    // its tab's holder when it is first shown or asked for, since the
    // window starts on the Format page.
    const struct {
        int page;
        const char* caption;
    } pages[] = {{kCharactersPage, "Characters"}, {kLocationsPage, "Locations"}, {kOtherListsPage, "Other"}};
    for (const auto& page : pages) {
        auto* holder = new wxPanel(m_format_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                   wxTAB_TRAVERSAL | wxNO_BORDER, kPageHolderName);
        holder->SetSizer(new wxBoxSizer(wxVERTICAL));
        m_list_holders[page.page] = holder;
        m_format_notebook->AddPage(holder, wxGetTranslation(page.caption), false);
    }
    // A list page brought forward shows the current view's lists.
    m_format_notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, [this](wxAuiNotebookEvent& event) {
        event.Skip();
        const int index = ListPageOfWindow(m_format_notebook->GetCurrentPage());
        if (auto* panel = dynamic_cast<ListPanel*>(index >= 0 ? GetSidePage(index) : nullptr))
            panel->UpdateForActiveView();
    });
}

int MainFramePanes::ListPageOfWindow(const wxWindow* window) const
{
    for (int page : {kCharactersPage, kLocationsPage, kOtherListsPage}) {
        if (window != nullptr && window == m_list_holders[page])
            return page;
    }
    return -1;
}

wxWindow* MainFramePanes::NotebookPageOf(int index)
{
    if (index >= 0 && index < 4 && m_list_holders[index] != nullptr) {
        GetSidePage(index);
        return m_list_holders[index];
    }
    return GetSidePage(index);
}

void MainFramePanes::BuildListPanel(int index)
{
    wxPanel* holder = index >= 0 && index < 4 ? m_list_holders[index] : nullptr;
    if (holder == nullptr)
        return;
    ListPanel* panel = nullptr;
    if (index == kCharactersPage)
        panel = new CharacterPanel(holder);
    else if (index == kLocationsPage)
        panel = new LocationPanel(holder);
    else
        panel = new OtherPanel(holder);
    panel->ApplyColours();
    holder->GetSizer()->Add(panel, 1, wxEXPAND);
    holder->Layout();
    SetSidePage(index, panel);
    panel->Populate();
    panel->UpdateForActiveView();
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
        if (auto* panel = dynamic_cast<ListPanel*>(m_side_pages[page])) {
            panel->Populate();
            panel->UpdateForActiveView();
        }
    }
}

void MainFramePanes::ApplyListColours()
{
    for (int page : {kCharactersPage, kLocationsPage, kOtherListsPage}) {
        if (auto* panel = dynamic_cast<ListPanel*>(m_side_pages[page]))
            panel->ApplyColours();
    }
}

void MainFramePanes::PopulateListPage(int index)
{
    if (auto* panel = dynamic_cast<ListPanel*>(index >= 0 && index < 4 ? m_side_pages[index] : nullptr))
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
