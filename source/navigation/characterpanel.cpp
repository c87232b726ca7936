#include "navigation/characterpanel.h"

#include "app/mainframe.h"
#include "app/mainwindowservices.h"
#include "foundation/charclass.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// The mark of a retained character's row.
const wxUniChar kRetainedBullet(0x2022);

}  // namespace

// ---- CharacterItemEditDialog

wxBEGIN_EVENT_TABLE(CharacterItemEditDialog, ListItemEditDialog)
    EVT_CHECKBOX(wxID_ANY, CharacterItemEditDialog::OnGenderCheckBox)
    EVT_BUTTON(wxID_OK, CharacterItemEditDialog::OnOK)
wxEND_EVENT_TABLE()

CharacterItemEditDialog::CharacterItemEditDialog(wxWindow* panel, const wxString& prompt, const wxString& title,
                                                 const wxString& value, const CharacterData& record)
    : ListItemEditDialog(panel, prompt, title, value), m_was_retained(record.retain)
{
    const int five = static_cast<int>(5 * GetDisplayScaleFactor(this));
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Character Info"));
    wxWindow* parent = box->GetStaticBox();
    auto* row = new wxFlexGridSizer(6, 0, 0);
    row->AddGrowableCol(4);
    row->Add(new wxStaticText(parent, 6099, _("Gender:"), wxDefaultPosition, wxDefaultSize, 0,
                              "ID_STATICTEXT_GENDER"),
             0, wxALIGN_CENTER | wxALL, five);
    const char* labels[3] = {"&F", "&M", "&O"};
    const char* names[3] = {"Female checkbox", "Male checkbox", "Other checkbox"};
    for (int n = 0; n < 3; ++n) {
        m_gender[n] = new wxCheckBox(parent, ID_FEMALE + n, wxGetTranslation(labels[n]), wxDefaultPosition,
                                     wxDefaultSize, 0, wxDefaultValidator, names[n]);
        row->Add(m_gender[n], 0, wxALIGN_CENTER | wxALL, five);
    }
    m_gender[0]->SetValue(record.gender == "F");
    m_gender[1]->SetValue(record.gender == "M");
    m_gender[2]->SetValue(record.gender == "O" || record.gender == "T");
    row->Add(new wxStaticText(parent, wxID_ANY, "     ", wxDefaultPosition, wxDefaultSize, 0, "SPACER_STATIC_TEXT"),
             1, wxEXPAND | wxALL, five);
    m_retain = new wxCheckBox(parent, ID_RETAIN, _("&Retain"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "Retain checkbox");
    m_retain->SetValue(record.retain);
    m_retain->SetToolTip(_("Retain character info when rebuilding the character list"));
    row->Add(m_retain, 0, wxALIGN_CENTER | wxALL, five);
    box->Add(row, 1, wxEXPAND);
    GetColumn()->Add(box, 0, wxEXPAND | wxALL, five);
    for (wxCheckBox* check : {m_gender[0], m_gender[1], m_gender[2], m_retain})
        AddToTabOrder(check, &VLPanel::OnControlKeyDown);
    FinishLayout();
}

wxCheckBox* CharacterItemEditDialog::GetCheckBox(int id) const
{
    return id == ID_RETAIN ? m_retain : m_gender[id - ID_FEMALE];
}

wxString CharacterItemEditDialog::GetGender() const
{
    const char* codes[3] = {"F", "M", "O"};
    for (int n = 0; n < 3; ++n)
        if (m_gender[n]->GetValue())
            return wxGetTranslation(codes[n]);
    return wxString();
}

bool CharacterItemEditDialog::IsRetained() const
{
    return m_retain->GetValue();
}

void CharacterItemEditDialog::OnGenderCheckBox(wxCommandEvent& event)
{
    const int n = event.GetId() - ID_FEMALE;
    if (n < 0 || n > 2)
        return;
    if (m_gender[n]->GetValue())
        m_retain->SetValue(true);
    for (int other = 0; other < 3; ++other)
        if (other != n)
            m_gender[other]->SetValue(false);
}

void CharacterItemEditDialog::OnOK(wxCommandEvent& /*event*/)
{
    if (m_was_retained && !m_retain->GetValue() &&
        ShowMessageBox(_("If you turn off 'Retain', any extra character info will be lost if the list is manually "
                         "rebuilt.\n\nAre you sure that you want to do this?"),
                       _("Turn Off Retain"), wxOK | wxCANCEL | wxICON_WARNING, this) != wxOK)
        return;
    EndModal(wxID_OK);
}

// ---- CharacterPanel

CharacterPanel::CharacterPanel(wxWindow* parent) : ListPanel(parent, wxLC_REPORT | wxLC_NO_HEADER)
{
    SetName("Character panel");
}

void CharacterPanel::Populate()
{
    Screenplay* screenplay = GetScreenplay();
    if (screenplay == nullptr) {
        Unbind();
        return;
    }
    Bind(screenplay->characters, screenplay->character_list_row);
    ListPanel::Populate();
    // The base clears the index, so this keeps a row selected only while
    // an entry dialog holds repopulation off.
    const int32_t stored = screenplay->character_list_row;
    if (stored > 0 && stored < m_list->GetItemCount())
        m_list->SetItemState(stored, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    for (size_t n = 0; n < screenplay->character_data.size() && n < screenplay->characters.GetCount(); ++n)
        MarkRow(static_cast<int>(n), screenplay->character_data[n].retain);
}

void CharacterPanel::MarkRow(int row, bool marked)
{
    if (row < 0 || row >= m_list->GetItemCount())
        return;
    const wxString text = m_list->GetItemText(row);
    const bool has_mark = !text.empty() && text[0] == kRetainedBullet;
    if (marked && !has_mark)
        m_list->SetItemText(row, wxString(kRetainedBullet) + text);
    else if (!marked && has_mark)
        m_list->SetItemText(row, text.Mid(1));
}

void CharacterPanel::AddItem(const wxString& name)
{
    ListPanel::AddItem(name);
    CharacterData record;
    record.name = name;
    record.gender = m_gender;
    record.retain = m_retain;
    GetScreenplay()->character_data.push_back(record);
    MarkRow(m_list->GetItemCount() - 1, m_retain);
}

void CharacterPanel::SetItem(int index, const wxString& name)
{
    ListPanel::SetItem(index, name);
    std::vector<CharacterData>& records = GetScreenplay()->character_data;
    if (static_cast<size_t>(index) < records.size()) {
        records[static_cast<size_t>(index)].name = name;
        records[static_cast<size_t>(index)].gender = m_gender;
        records[static_cast<size_t>(index)].retain = m_retain;
    }
    MarkRow(index, m_retain);
}

void CharacterPanel::RemoveItem(int index)
{
    ListPanel::RemoveItem(index);
    std::vector<CharacterData>& records = GetScreenplay()->character_data;
    if (static_cast<size_t>(index) < records.size())
        records.erase(records.begin() + index);
}

void CharacterPanel::SortItems()
{
    ListPanel::SortItems();
    GetScreenplay()->UpdateCharacterList();
}

void CharacterPanel::ReadItemDialog(ListItemEditDialog& dialog)
{
    auto& character = static_cast<CharacterItemEditDialog&>(dialog);
    m_gender = character.GetGender();
    m_retain = character.IsRetained();
}

ListItemEditDialog* CharacterPanel::CreateItemDialog(const wxString& title, const wxString& value, int index)
{
    CharacterData record;
    record.retain = true;
    const std::vector<CharacterData>& records = GetScreenplay()->character_data;
    if (index >= 0 && static_cast<size_t>(index) < records.size())
        record = records[static_cast<size_t>(index)];
    return new CharacterItemEditDialog(this, _("(Capitalized as it would be normally, Capitals not CAPITALS)"),
                                       title, value, record);
}

bool CharacterPanel::ConfirmDelete(int index)
{
    const wxString text = m_list->GetItemText(index);
    if (text.empty() || text[0] != kRetainedBullet)
        return true;
    return ShowMessageBox(wxString::Format(_("Delete the item '%s'?"), text.Mid(1)), _("Delete Item"),
                          wxOK | wxCANCEL) == wxOK;
}

void CharacterPanel::OnEdit(wxCommandEvent& event)
{
    if (m_items == nullptr || *m_selection < 0 || *m_selection >= static_cast<int32_t>(m_items->GetCount()) ||
        m_list->GetItemState(*m_selection, wxLIST_STATE_SELECTED) == 0)
        return;
    const int index = *m_selection;
    const wxString old_name = (*m_items)[static_cast<size_t>(index)];
    ListPanel::OnEdit(event);
    const wxString new_name = (*m_items)[static_cast<size_t>(index)];
    auto* frame = dynamic_cast<MainFrame*>(GetMainWindow());
    ScriptViewer* view = frame != nullptr ? frame->GetScriptViewer() : nullptr;
    if (old_name.empty() || new_name.empty() || old_name == new_name || view == nullptr)
        return;
    if (ShowMessageBox(_("Change name throughout the entire document?"), _("Change Character Name"),
                       wxYES_NO) == wxYES)
        view->ChangeCharacterName(old_name, new_name);
}

void CharacterPanel::OnRebuild(wxCommandEvent& /*event*/)
{
    if (auto* frame = dynamic_cast<MainFrame*>(GetMainWindow()))
        frame->SendRebuildCharacterList();
    // The main window refills its own panels; this one shows the result too.
    Populate();
}
