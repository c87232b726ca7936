#include "formatting/morecontinueddialog.h"

#include "commands/scripteditor.h"
#include "foundation/dialogparts.h"
#include "model/layoutsettings.h"
#include "model/screenplay.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

enum {
    ID_CONTINUE_SCENES = 6100,
};

// A label and its text field as one row of a two-column grid; the field
// joins the tab order.
VLTextCtrl* AddLabelledField(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label,
                             const wxString& label_name, const wxString& value, const wxString& name,
                             int label_width, int field_width, int border)
{
    grid->Add(new wxStaticText(parent, wxID_ANY, label, wxDefaultPosition, wxSize(label_width, -1), 0, label_name),
              0, wxALL | wxALIGN_CENTER_VERTICAL, border);
    auto* field = new VLTextCtrl(parent, wxID_ANY, value, wxDefaultPosition, wxSize(field_width, -1), 0,
                                 wxDefaultValidator, name);
    AddToTabOrder(field, &VLDialog::OnControlKeyDown);
    grid->Add(field, 1, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, border);
    return field;
}

// A check box in a one-column grid, set to its value; it joins the tab
// order.
wxCheckBox* AddCheckBox(wxWindow* parent, wxFlexGridSizer* grid, wxWindowID id, const wxString& label,
                        const wxString& name, bool value, int border)
{
    auto* box = new wxCheckBox(parent, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    AddToTabOrder(box, &VLDialog::OnControlKeyDown);
    box->SetValue(value);
    grid->Add(box, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
    return box;
}

}  // namespace

wxBEGIN_EVENT_TABLE(MoreContinuedDialog, VLDialog)
    EVT_BUTTON(wxID_OK, MoreContinuedDialog::OnOK)
    EVT_CHECKBOX(ID_CONTINUE_SCENES, MoreContinuedDialog::OnContinueScenes)
wxEND_EVENT_TABLE()

MoreContinuedDialog::MoreContinuedDialog(wxWindow* parent, ScriptEditor& editor)
    : m_editor(editor), m_screenplay(&editor.Script())
{
    Create(parent, wxID_ANY, _("More and Continued"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           _("More and Continued dialog"));
    BuildControls();
}

void MoreContinuedDialog::BuildControls()
{
    const MoreContinuedSettings& values = m_screenplay->GetMoreContinued();
    const int b = ScaledPixels(this, 5);
    const int label_width = ConvertDialogToPixels(wxSize(60, 0)).x;
    const int field_width = ConvertDialogToPixels(wxSize(90, 0)).x;
    auto* top = new wxFlexGridSizer(1, 0, 0);
    top->AddGrowableCol(0);

    auto* dialogue_group = new wxStaticBoxSizer(wxVERTICAL, this, _("Dialogue breaks"));
    wxStaticBox* dialogue_box = dialogue_group->GetStaticBox();
    auto* dialogue_grid = new wxFlexGridSizer(1, 0, 0);
    dialogue_grid->AddGrowableCol(0);
    m_same_speaker =
        AddCheckBox(dialogue_box, dialogue_grid, wxID_ANY, _("&Automatically continue same speaker's dialogue"),
                    _("Continue dialogue checkbox"), values.dialogue_continues, b);
    auto* dialogue_texts = new wxFlexGridSizer(2, 0, 0);
    dialogue_texts->AddGrowableCol(1);
    m_cont = AddLabelledField(dialogue_box, dialogue_texts, _("&Continued:"), "ID_STATICTEXT_CONTD",
                              values.cont_text, _("Top of next page text"), -1, -1, b);
    m_more = AddLabelledField(dialogue_box, dialogue_texts, _("&Bottom of page:"), "ID_STATICTEXT_MORE",
                              values.more_text, _("Bottom of page text"), label_width, field_width, b);
    dialogue_grid->Add(dialogue_texts, 1, wxEXPAND);
    m_dialogue = AddCheckBox(dialogue_box, dialogue_grid, wxID_ANY, _("C&ontinue dialogue over page breaks"),
                             _("Dialogue page breaks checkbox"), values.dialogue_pagebreaks, b);
    dialogue_group->Add(dialogue_grid, 1, wxEXPAND);
    top->Add(dialogue_group, 1, wxALL | wxEXPAND, 2 * b);

    auto* scene_group = new wxStaticBoxSizer(wxVERTICAL, this, _("Scene breaks"));
    wxStaticBox* scene_box = scene_group->GetStaticBox();
    auto* scene_grid = new wxFlexGridSizer(1, 0, 0);
    scene_grid->AddGrowableCol(0);
    auto* scene_texts = new wxFlexGridSizer(2, 0, 0);
    scene_texts->AddGrowableCol(1);
    m_continued = AddLabelledField(scene_box, scene_texts, _("Co&ntinued:"), "ID_STATICTEXT_CONTINUED",
                                   values.continued_text, _("Continued text"), label_width, field_width, b);
    scene_grid->Add(scene_texts, 1, wxEXPAND);
    m_scenes = AddCheckBox(scene_box, scene_grid, ID_CONTINUE_SCENES, _("Con&tinue scenes over page breaks"),
                           _("Continue scenes checkbox"), values.scenes_continue, b);
    m_numbering = AddCheckBox(scene_box, scene_grid, wxID_ANY, _("N&umber multiple continued pages"),
                              _("Count continued pages checkbox"), values.number_continued, b);
    m_numbering->Enable(m_scenes->GetValue());
    scene_group->Add(scene_grid, 1, wxEXPAND);
    top->Add(scene_group, 1, wxALL | wxEXPAND, 2 * b);

    const OKCancelRow buttons = MakeOKCancelRow(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    AddToTabOrder(m_ok, &VLDialog::OnControlKeyDown);
    AddToTabOrder(m_cancel, &VLDialog::OnControlKeyDown);
    top->Add(buttons.sizer, 0, wxALL | wxALIGN_RIGHT, 2 * b);
    top->AddSpacer(b);
    m_ok->SetDefault();
    m_ok->SetFocus();
    SetSizerAndFit(top);
    CentreOnParent();
}

void MoreContinuedDialog::OnContinueScenes(wxCommandEvent&)
{
    m_numbering->Enable(m_scenes->GetValue());
}

void MoreContinuedDialog::OnOK(wxCommandEvent&)
{
    // The texts go in exactly as typed: blanks and empty texts are the
    // writer's choice. Every OK is one undo step, changed or not.
    MoreContinuedSettings settings;
    settings.more_text = m_more->GetValue();
    settings.cont_text = m_cont->GetValue();
    settings.dialogue_continues = m_same_speaker->GetValue();
    settings.dialogue_pagebreaks = m_dialogue->GetValue();
    settings.continued_text = m_continued->GetValue();
    settings.scenes_continue = m_scenes->GetValue();
    settings.number_continued = m_numbering->GetValue();
    m_editor.DoMoreContinued(settings);
    EndDialog(wxID_OK);
}
