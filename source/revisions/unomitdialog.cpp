#include "revisions/unomitdialog.h"

#include "commands/scripteditor.h"
#include "foundation/dialogparts.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "revisions/scenetext.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>

namespace {

enum {
    ID_TEXT = 6000,
    ID_UNOMIT = 6001,
};

}  // namespace

wxBEGIN_EVENT_TABLE(UnomitDialog, VLDialog)
    EVT_BUTTON(ID_UNOMIT, UnomitDialog::OnUnomit)
wxEND_EVENT_TABLE()

UnomitDialog::UnomitDialog(wxWindow* parent, ScriptEditor& editor, Paragraph* heading)
    : m_editor(editor), m_screenplay(&editor.Script()), m_heading(heading)
{
    Create(parent, wxID_ANY, _("Unomit Scene"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, _("Unomit Scene"));
    const int inner = ScaledPixels(this, 5);
    const int outer = ScaledPixels(this, 10);
    m_text = new VLTextCtrl(this, ID_TEXT, wxString(), wxDefaultPosition,
                            wxSize(ScaledPixels(this, 200), ScaledPixels(this, 120)),
                            wxTE_MULTILINE | wxTE_READONLY, wxDefaultValidator, _("Scene text"));
    auto* unomit = new wxButton(this, ID_UNOMIT, _("&Unomit"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, _("Unomit scene button"));
    auto* close = new wxButton(this, wxID_CANCEL, _("&Close"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, _("Close button"));
    auto* buttons = new wxBoxSizer(wxVERTICAL);
    buttons->Add(unomit, 0, wxEXPAND | wxALL, inner);
    buttons->Add(close, 0, wxEXPAND | wxALL, inner);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_text, 1, wxEXPAND | wxALL, inner);
    row->Add(buttons, 0);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND | wxALL, outer);
    m_text->SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    m_text->SetValue(BuildSceneText(heading != nullptr ? heading->Nested().omitted : nullptr, true));
    for (wxWindow* control : {static_cast<wxWindow*>(m_text), static_cast<wxWindow*>(unomit),
                              static_cast<wxWindow*>(close)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    unomit->SetFocus();
    close->SetDefault();
    SetSizerAndFit(top);
    CentreOnParent();
}

// The dialog closes whether or not the scene could be brought back: the
// command refuses on its own, and then nothing changed.
void UnomitDialog::OnUnomit(wxCommandEvent&)
{
    m_editor.DoUnomitScene(m_heading);
    EndDialog(wxID_OK);
}
