#include "revisions/sceneversiondialog.h"

#include "app/mainwindowservices.h"
#include "commands/scripteditor.h"
#include "foundation/dialogparts.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "revisions/scenetext.h"

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/dc.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

enum {
    ID_LIST = 6000,
    ID_TOTAL = 6001,
    ID_ADD = 6002,
    ID_REVERT = 6003,
    ID_VIEW = 6004,
    ID_EDIT = 6005,
    ID_DELETE = 6006,
};

}  // namespace

void DrawVersionSeparator(const wxVListBox& list, wxDC& dc, wxRect& rect, size_t row)
{
    if (list.IsSelected(row))
        return;
    dc.SetPen(wxPen(wxColour(192, 192, 192), 1, wxPENSTYLE_SOLID));
    dc.DrawLine(rect.x, rect.y + rect.height - 1, rect.x + rect.width - 1, rect.y + rect.height - 1);
    rect.height -= 1;
}

SceneVersionListBox::SceneVersionListBox(SceneVersionDialog& owner, wxWindow* parent, wxWindowID id,
                                         const wxSize& size)
    : wxVListBox(parent, id, wxDefaultPosition, size, 0, "List box"),
      m_owner(owner),
      m_text_font(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL),
      m_label_font(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD)
{
}

wxCoord SceneVersionListBox::OnMeasureItem(size_t) const
{
    return ScaledPixels(const_cast<SceneVersionListBox*>(this), 50);
}

void SceneVersionListBox::OnDrawSeparator(wxDC& dc, wxRect& rect, size_t row) const
{
    DrawVersionSeparator(*this, dc, rect, row);
}

void SceneVersionListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const
{
    const Paragraph* heading = m_owner.GetHeading();
    if (row >= heading->Nested().scene_versions.size())
        return;
    const size_t index = m_owner.VersionOfRow(row);
    const wxSize ppi = dc.GetPPI();
    wxRect inner(rect.x + ppi.x / 20, rect.y + ppi.y / 20, rect.width - ppi.x / 10, rect.height - ppi.y / 10);
    dc.SetFont(m_label_font);
    const wxArrayString& labels = heading->Nested().scene_version_labels;
    const wxString label = index < labels.size() ? labels[index] : wxString();
    dc.DrawText(label, inner.GetTopLeft());
    const int label_height = dc.GetTextExtent(label.empty() ? wxString("A") : label).y;
    inner.y += label_height;
    inner.height -= label_height;
    dc.SetFont(m_text_font);
    const wxString text =
        BuildSceneText(heading->Nested().scene_versions[index], false, &dc, inner.width, inner.height);
    dc.DrawLabel(text, inner, wxALIGN_LEFT | wxALIGN_TOP);
}

wxBEGIN_EVENT_TABLE(SceneVersionDialog, VLDialog)
    EVT_LISTBOX(ID_LIST, SceneVersionDialog::OnSelect)
    EVT_LISTBOX_DCLICK(ID_LIST, SceneVersionDialog::OnView)
    EVT_BUTTON(ID_ADD, SceneVersionDialog::OnAddCurrent)
    EVT_BUTTON(ID_REVERT, SceneVersionDialog::OnRevert)
    EVT_BUTTON(ID_VIEW, SceneVersionDialog::OnView)
    EVT_BUTTON(ID_EDIT, SceneVersionDialog::OnEditLabel)
    EVT_BUTTON(ID_DELETE, SceneVersionDialog::OnDelete)
wxEND_EVENT_TABLE()

SceneVersionDialog::SceneVersionDialog(wxWindow* parent, ScriptEditor& editor, Paragraph* heading)
    : m_editor(editor), m_screenplay(&editor.Script()), m_heading(heading)
{
    Create(parent, wxID_ANY, _("Scene Versions"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
    const int inner = ScaledPixels(this, 5);
    const int outer = ScaledPixels(this, 10);
    m_list = new SceneVersionListBox(*this, this, ID_LIST, wxSize(ScaledPixels(this, 200), ScaledPixels(this, 120)));
    m_total = new wxStaticText(this, ID_TOTAL, _("Total: "), wxDefaultPosition, wxDefaultSize, 0,
                               "ID_STATICTEXT_TOTAL");
    auto button = [this](int id, const wxString& label, const char* name) {
        return new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    };
    m_add = button(ID_ADD, _("&Add Current"), "Add button");
    m_revert = button(ID_REVERT, _("&Revert..."), "Revert button");
    m_view = button(ID_VIEW, _("&View"), "View button");
    m_edit = button(ID_EDIT, _("&Edit..."), "Edit button");
    m_delete = button(ID_DELETE, _("&Delete"), "Delete button");
    wxButton* close = button(wxID_CANCEL, _("&Close"), "Close button");

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(m_list, 1, wxEXPAND | wxALL, inner);
    left->Add(m_total, 0, wxEXPAND | wxALL, inner);
    auto* right = new wxBoxSizer(wxVERTICAL);
    right->Add(m_add, 0, wxEXPAND | wxALL, inner);
    right->AddSpacer(inner);
    right->Add(m_revert, 0, wxEXPAND | wxALL, inner);
    right->Add(m_view, 0, wxEXPAND | wxALL, inner);
    right->Add(m_edit, 0, wxEXPAND | wxALL, inner);
    right->AddSpacer(inner);
    right->Add(m_delete, 0, wxEXPAND | wxALL, inner);
    right->AddStretchSpacer();
    right->Add(close, 0, wxEXPAND | wxALL, inner);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(left, 1, wxEXPAND);
    row->Add(right, 0, wxEXPAND);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND | wxALL, outer);
    for (wxWindow* control : {static_cast<wxWindow*>(m_list), static_cast<wxWindow*>(m_add),
                              static_cast<wxWindow*>(m_revert), static_cast<wxWindow*>(m_view),
                              static_cast<wxWindow*>(m_edit), static_cast<wxWindow*>(m_delete),
                              static_cast<wxWindow*>(close)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    close->SetDefault();
    close->SetFocus();
    SetSizerAndFit(top);
    m_list->SetItemCount(heading->Nested().scene_versions.size());
    UpdateControls();
    CentreOnParent();
}

size_t SceneVersionDialog::VersionOfRow(size_t row) const
{
    return m_heading->Nested().scene_versions.size() - 1 - row;
}

bool SceneVersionDialog::SelectedVersion(size_t& index) const
{
    const int row = m_list->GetSelection();
    if (row == wxNOT_FOUND || static_cast<size_t>(row) >= m_heading->Nested().scene_versions.size())
        return false;
    index = VersionOfRow(static_cast<size_t>(row));
    return true;
}

void SceneVersionDialog::UpdateControls()
{
    const bool selected = m_list->GetSelection() != wxNOT_FOUND;
    for (wxButton* b : {m_revert, m_view, m_edit, m_delete})
        b->Enable(selected);
    m_total->SetLabel(wxString::Format(_("Total: %u"), static_cast<unsigned>(m_list->GetItemCount())));
}

// The list always shows what the heading holds, whatever a command did.
void SceneVersionDialog::Reload()
{
    m_list->SetItemCount(m_heading->Nested().scene_versions.size());
    m_list->Refresh();
}

void SceneVersionDialog::OnSelect(wxCommandEvent&)
{
    UpdateControls();
}

void SceneVersionDialog::AddCurrent()
{
    const wxDateTime now = wxDateTime::Now();
    m_editor.DoAddSceneVersion(m_heading, now.Format("%x") + " " + now.Format("%X"));
    Reload();
    m_add->Disable();
    UpdateControls();
}

void SceneVersionDialog::OnAddCurrent(wxCommandEvent&)
{
    AddCurrent();
}

void SceneVersionDialog::OnRevert(wxCommandEvent&)
{
    size_t index = 0;
    if (!SelectedVersion(index))
        return;
    if (m_add->IsEnabled()) {
        const int answer = ShowMessageBox(
            _("The current scene version of the scene may not have been saved. Do you wish to save it first?"),
            _("Revert to Scene Version"), wxYES_NO | wxCANCEL | wxICON_WARNING, this);
        if (answer == wxCANCEL)
            return;
        if (answer == wxYES)
            AddCurrent();
    } else {
        const wxString label = m_heading->Nested().scene_version_labels[index];
        if (ShowMessageBox(wxString::Format(_("Replace the current version of this scene with '%s'?"), label),
                           _("Revert to Scene Version"), wxOK | wxCANCEL, this) != wxOK)
            return;
    }
    m_editor.DoRevertSceneVersion(m_heading, index);
    EndDialog(wxID_OK);
}

void SceneVersionDialog::OnView(wxCommandEvent&)
{
    size_t index = 0;
    if (!SelectedVersion(index))
        return;
    const ParagraphNesting& nested = m_heading->Nested();
    SceneVersionViewDialog view(this, nested.scene_versions[index], nested.scene_version_labels[index]);
    view.ShowModal();
}

void SceneVersionDialog::OnEditLabel(wxCommandEvent&)
{
    size_t index = 0;
    if (!SelectedVersion(index))
        return;
    MainWindowServices* main = GetMainWindow();
    VLTextEntryDialog entry(main != nullptr ? main->GetWindow() : nullptr,
                            _("Enter the label for this scene version:"), _("Scene Version Label"),
                            m_heading->Nested().scene_version_labels[index], wxOK | wxCANCEL | wxCENTRE);
    if (ShowModalDialog(main, &entry) != wxID_OK)
        return;
    m_editor.DoEditSceneVersionLabel(m_heading, index, entry.GetValue());
    m_list->Refresh();
}

void SceneVersionDialog::OnDelete(wxCommandEvent&)
{
    size_t index = 0;
    if (!SelectedVersion(index))
        return;
    if (ShowMessageBox(_("Delete the selected scene version?"), _("Delete Scene Version"), wxOK | wxCANCEL,
                       this) != wxOK)
        return;
    m_editor.DoDeleteSceneVersion(m_heading, index);
    Reload();
    m_list->SetSelection(wxNOT_FOUND);
    UpdateControls();
}

SceneVersionViewDialog::SceneVersionViewDialog(wxWindow* parent, const Paragraph* first, const wxString& title)
{
    Create(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER,
           "dialog");
    m_text = new VLTextCtrl(this, wxID_ANY, BuildSceneText(first, true), wxDefaultPosition,
                            wxSize(ScaledPixels(this, 250), ScaledPixels(this, 200)), wxTE_MULTILINE | wxTE_READONLY,
                            wxDefaultValidator, "Scene text");
    auto* close = new wxButton(this, wxID_CANCEL, _("&Close"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "Close button");
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_text, 1, wxEXPAND | wxALL, ScaledPixels(this, 10));
    top->Add(close, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, ScaledPixels(this, 10));
    AddToTabOrder(close, &VLDialog::OnControlKeyDown);
    close->SetDefault();
    close->SetFocus();
    SetSizerAndFit(top);
    CentreOnParent();
}
