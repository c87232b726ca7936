#include "collab/confirmcollaborator.h"

#include "collab/collaboration.h"
#include "foundation/displayscale.h"
#include "view/scriptviewer.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

namespace {
constexpr int ID_CONFIRM_JOINER_LIST = 6006;
}  // namespace

ConfirmCollaborator::ConfirmCollaborator(wxWindow* parent, Collaboration& session)
    : m_session(session)
{
    Create(parent, wxID_ANY, _("Confirm Collaborator"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR, _("Confirm Collaborator dialog"));
    SetBackgroundColour(*wxWHITE);
    m_list = new wxListBox(this, ID_CONFIRM_JOINER_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE,
                           wxDefaultValidator, _("Collaborator list"));
    // Wide enough for the caption and a long name.
    m_list->SetMinSize(wxSize(ConvertDialogToPixels(wxSize(130, 0)).x, -1));
    AddToTabOrder(m_list, &VLFrame::OnControlKeyDown);
    m_approve = new wxButton(this, wxID_YES, _("&Approve"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                             _("Approve button"));
    m_deny = new wxButton(this, wxID_NO, _("&Deny"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          _("Deny button"));
    AddToTabOrder(m_approve, &VLFrame::OnControlKeyDown);
    AddToTabOrder(m_deny, &VLFrame::OnControlKeyDown);

    const double scale = GetDisplayScaleFactor(this);
    auto* grid = new wxFlexGridSizer(1);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    grid->Add(m_list, 1, wxEXPAND | wxALL, static_cast<int>(5 * scale));
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(m_approve);
    buttons->AddButton(m_deny);
    buttons->Realize();
    grid->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, static_cast<int>(10 * scale));
    SetSizerAndFit(grid);

    Bind(wxEVT_LISTBOX, &ConfirmCollaborator::OnSelect, this);
    Bind(wxEVT_BUTTON, &ConfirmCollaborator::OnApprove, this, wxID_YES);
    Bind(wxEVT_BUTTON, &ConfirmCollaborator::OnDeny, this, wxID_NO);
    UpdateButtons();
}

void ConfirmCollaborator::AddJoiner(const wxString& id, const wxString& name)
{
    m_list->Append(name);
    m_ids.push_back(id);
    // Never behind the chat window or the view.
    if (IsShown()) {
        Raise();
        return;
    }
    if (!m_session.IsApproved())
        return;
    // At the view's top right corner, inside it.
    const wxWindow* view = GetParent();
    const int inset = static_cast<int>(35 * GetDisplayScaleFactor(this));
    if (view != nullptr) {
        const wxRect area = view->GetScreenRect();
        Move(area.GetRight() - inset + 1 - GetSize().x, area.GetTop() + inset);
    }
    m_list->SetSelection(0);
    UpdateButtons();
    Show();
    Raise();
}

void ConfirmCollaborator::RemoveJoiner(const wxString& id)
{
    for (size_t k = m_ids.size(); k-- > 0;) {
        if (m_ids[k] == id) {
            m_ids.erase(m_ids.begin() + static_cast<std::ptrdiff_t>(k));
            m_list->Delete(static_cast<unsigned>(k));
        }
    }
    UpdateButtons();
}

void ConfirmCollaborator::Clear()
{
    m_ids.clear();
    m_list->Clear();
    UpdateButtons();
}

void ConfirmCollaborator::OnActivate(wxActivateEvent& event)
{
    event.Skip();
}

void ConfirmCollaborator::OnSelect(wxCommandEvent&)
{
    UpdateButtons();
}

void ConfirmCollaborator::OnApprove(wxCommandEvent&)
{
    Answer(true);
}

void ConfirmCollaborator::OnDeny(wxCommandEvent&)
{
    Answer(false);
}

void ConfirmCollaborator::Answer(bool approve)
{
    const int k = m_list->GetSelection();
    if (k != wxNOT_FOUND && static_cast<size_t>(k) < m_ids.size()) {
        const wxString id = m_ids[static_cast<size_t>(k)];
        m_ids.erase(m_ids.begin() + k);
        m_list->Delete(static_cast<unsigned>(k));
        m_list->SetSelection(wxNOT_FOUND);
        m_session.Approve(id, approve);
    }
    UpdateButtons();
}

void ConfirmCollaborator::UpdateButtons()
{
    const bool selected = m_list->GetSelection() != wxNOT_FOUND;
    m_approve->Enable(selected);
    m_deny->Enable(selected);
    if (m_list->IsEmpty() && IsShown())
        Hide();
}
