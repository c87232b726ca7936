#include "formatting/modifystyledialog.h"

#include "commands/scripteditor.h"
#include "model/screenplay.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

ModifyStyleDialog::ModifyStyleDialog(wxWindow* parent, ScriptEditor& editor, int32_t index,
                                     ScriptStyle* prepared)
    : m_editor(editor), m_screenplay(editor.Script()), m_prepared(prepared)
{
    Create(parent, wxID_ANY, prepared != nullptr ? _("Create Element") : _("Modify Element Style"));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    if (prepared == nullptr) {
        wxArrayString names;
        for (const ScriptStyle* style : m_screenplay.styles)
            names.Add(style->name);
        m_element = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, names);
        m_element->SetSelection(index >= 0 && static_cast<size_t>(index) < names.size() ? index : 0);
        m_element->Bind(wxEVT_CHOICE, &ModifyStyleDialog::OnElement, this);
        sizer->Add(m_element, 0, wxEXPAND | wxALL, 8);
    }
    sizer->Add(new wxStaticText(this, wxID_ANY, _("Name:")), 0, wxLEFT | wxRIGHT | wxTOP, 8);
    const wxString name = prepared != nullptr ? wxString(prepared->name)
                                              : wxString(m_screenplay.styles[static_cast<size_t>(
                                                    m_element->GetSelection())]->name);
    m_name = new VLTextCtrl(this, wxID_ANY, name);
    sizer->Add(m_name, 0, wxEXPAND | wxALL, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    AddToTabOrder(m_name, &VLDialog::OnControlKeyDown);
    CentreOnParent();
}

void ModifyStyleDialog::OnElement(wxCommandEvent& /*event*/)
{
    m_name->ChangeValue(m_screenplay.styles[static_cast<size_t>(m_element->GetSelection())]->name);
}

bool ModifyStyleDialog::Run()
{
    if (ShowModal() != wxID_OK)
        return false;
    wxString name = m_name->GetValue();
    name.Trim(true).Trim(false);
    if (m_prepared != nullptr) {
        if (!name.empty())
            m_prepared->name = name;
        return true;
    }
    const int index = m_element->GetSelection();
    ScriptStyle changed(*m_screenplay.styles[static_cast<size_t>(index)]);
    // The built-in elements keep their names: layout finds them by name.
    if (!name.empty() && !changed.IsBuiltin()) {
        changed.name = name;
        changed.set_mask |= kStyleName;
    }
    m_editor.DoModifyStyle(index, changed, _("Modify Element Style"));
    return true;
}
