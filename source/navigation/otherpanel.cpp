#include "navigation/otherpanel.h"

#include "app/mainframe.h"
#include "app/mainwindowservices.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/theme.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"
#include "navigation/listdialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listctrl.h>

#include <algorithm>

namespace {

// The gap between the chooser and the list below it.
constexpr int kChooserGap = 15;

// The other list shown for the index, or null for an index out of range.
wxArrayString* ShownOtherList(Screenplay& screenplay, int32_t index)
{
    switch (index) {
    case kOtherListSceneIntros:
        return &screenplay.scene_intros;
    case kOtherListSceneTimes:
        return &screenplay.scene_times;
    case kOtherListExtensions:
        return &screenplay.extensions;
    case kOtherListTransitions:
        return &screenplay.transitions;
    default:
        return nullptr;
    }
}

}  // namespace

// ---- LocationPanel

LocationPanel::LocationPanel(wxWindow* parent) : ListPanel(parent, wxLC_REPORT | wxLC_NO_HEADER)
{
    SetName("Location panel");
}

void LocationPanel::Populate()
{
    Screenplay* screenplay = GetScreenplay();
    if (screenplay == nullptr) {
        Unbind();
        return;
    }
    Bind(screenplay->locations, screenplay->location_list_row);
    ListPanel::Populate();
    // The base clears the index, so this keeps a row selected only while
    // an entry dialog holds repopulation off.
    const int32_t stored = screenplay->location_list_row;
    if (stored > 0 && stored < m_list->GetItemCount())
        m_list->SetItemState(stored, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
}

void LocationPanel::OnRebuild(wxCommandEvent& /*event*/)
{
    if (auto* frame = dynamic_cast<MainFrame*>(GetMainWindow()))
        frame->SendRebuildLocationList();
    // The main window refills its own panels; this one shows the result too.
    Populate();
}

// ---- OtherPanel

wxBEGIN_EVENT_TABLE(OtherPanel, ListPanel)
    EVT_CHOICE(wxID_ANY, OtherPanel::OnChoice)
wxEND_EVENT_TABLE()

OtherPanel::OtherPanel(wxWindow* parent) : ListPanel(parent, wxLC_REPORT | wxLC_NO_HEADER)
{
    SetName("Other lists panel");
    wxArrayString choices;
    for (const char* choice : {"Scene Intros", "Scene Times", "Character Extensions", "Transitions"})
        choices.Add(wxGetTranslation(choice));
    m_chooser = new wxChoice(this, ID_CHOOSER, FromDIP(wxPoint(16, 16)), wxSize(FromDIP(176), -1), choices,
                             wxBORDER_NONE, wxDefaultValidator, "Choice");
    // The chooser comes before the list in the tab order.
    tabOrder.insert(tabOrder.begin(), m_chooser);
    AddToTabOrder(m_chooser, &VLPanel::OnControlKeyDown);
    m_chooser->MoveBeforeInTabOrder(m_list);
    m_list->Move(m_margin, m_chooser->GetPosition().y + m_chooser->GetSize().GetHeight() + FromDIP(kChooserGap));
    m_buttons[3]->SetLabel(_("Reset All..."));
    m_buttons[4]->SetLabel(_("Separator"));
    // The new labels are longer than the ones the widths were taken for.
    int x = m_margin;
    for (wxButton* button : {m_buttons[3], m_buttons[4]}) {
        button->SetSize(x, button->GetPosition().y,
                        std::max(button->GetSize().GetWidth(), button->GetBestSize().GetWidth()), -1);
        x += button->GetSize().GetWidth() + m_margin;
    }
    Screenplay* screenplay = GetScreenplay();
    m_chooser->SetSelection(screenplay != nullptr ? screenplay->other_list : wxNOT_FOUND);
    ShowSeparatorButton(screenplay != nullptr && screenplay->other_list == kOtherListSceneTimes);
    m_chooser->SetFocus();
}

void OtherPanel::ShowSeparatorButton(bool show)
{
    wxButton* separator = m_buttons[4];
    if (m_dialog != nullptr && m_dialog->IsConstructed()) {
        // The dialog's own button stands in for the panel's, which stays
        // hidden.
        m_dialog->ShowSortButton(show);
        separator->Enable(false);
        separator->Show(false);
        return;
    }
    separator->Enable(show);
    separator->Show(show);
}

void OtherPanel::Populate()
{
    Screenplay* screenplay = GetScreenplay();
    if (screenplay == nullptr) {
        Unbind();
        return;
    }
    wxArrayString* list = ShownOtherList(*screenplay, screenplay->other_list);
    if (list == nullptr)
        return;
    Bind(*list, screenplay->other_list_row);
    ListPanel::Populate();
}

void OtherPanel::UpdateForActiveView()
{
    if (!IsCurrentPage())
        return;
    if (!IsInDialog()) {
        m_chooser->SetForegroundColour(GetThemeTextColour());
        m_chooser->SetBackgroundColour(GetThemeControlBackgroundColour());
    }
    Screenplay* screenplay = GetScreenplay();
    m_chooser->SetSelection(screenplay != nullptr ? screenplay->other_list : wxNOT_FOUND);
    ShowSeparatorButton(screenplay != nullptr && screenplay->other_list == kOtherListSceneTimes);
    ListPanel::UpdateForActiveView();
}

void OtherPanel::OnSize(wxSizeEvent& event)
{
    ListPanel::OnSize(event);
    m_list->Move(m_margin, m_chooser->GetPosition().y + m_chooser->GetSize().GetHeight() + FromDIP(kChooserGap));
    PlaceButtonRows(m_list->GetPosition().y + m_list->GetSize().GetHeight());
    if (m_dialog != nullptr && m_dialog->IsConstructed())
        m_dialog->AlignButtons();
}

void OtherPanel::OnChoice(wxCommandEvent& /*event*/)
{
    Screenplay* screenplay = GetScreenplay();
    if (screenplay == nullptr || m_chooser->GetSelection() == wxNOT_FOUND)
        return;
    screenplay->other_list = m_chooser->GetSelection();
    ShowSeparatorButton(screenplay->other_list == kOtherListSceneTimes);
    screenplay->other_list_row = -1;
    Populate();
}

void OtherPanel::OnRebuild(wxCommandEvent& /*event*/)
{
    Screenplay* screenplay = GetScreenplay();
    if (screenplay == nullptr ||
        ShowMessageBox(_("This will reset the list to its default contents, removing any manually added "
                         "items.\n\nAre you sure that you want to do this?"),
                       _("Rebuild List"), wxOK | wxCANCEL | wxICON_WARNING) != wxOK)
        return;
    for (wxArrayString* list : {&screenplay->scene_intros, &screenplay->scene_times, &screenplay->extensions,
                                &screenplay->transitions})
        list->Clear();
    const int32_t shown = screenplay->other_list;
    screenplay->CreateDefaultLists();
    screenplay->other_list = shown;
    m_chooser->SetSelection(shown);
    Populate();
    ListsChanged();
}

void OtherPanel::OnSort(wxCommandEvent& /*event*/)
{
    Screenplay* screenplay = GetScreenplay();
    if (screenplay == nullptr)
        return;
    if (screenplay->other_list == kOtherListSceneTimes) {
        VLTextEntryDialog entry(this, _("Enter the separator including any spaces:"), _("Scene Time Separator"),
                                screenplay->scene_time_separator, wxOK | wxCANCEL | wxCENTRE);
        if (ShowModalDialog(GetMainWindow(), &entry) == wxID_OK &&
            entry.GetValue() != screenplay->scene_time_separator) {
            screenplay->scene_time_separator = entry.GetValue();
            // The separator is saved with the document: a new one must not
            // be lost when the document is closed.
            screenplay->SetModified(true);
        }
        UpdateButtons();
    }
    AnnounceLists();
}
