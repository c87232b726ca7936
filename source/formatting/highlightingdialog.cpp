#include "formatting/highlightingdialog.h"

#include "app/mainwindowservices.h"
#include "commands/scripteditor.h"
#include "records/highlightingrules.h"
#include "foundation/colours.h"
#include "foundation/dialogparts.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/colordlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>

namespace {

enum {
    ID_ENABLE = 6100,
    ID_CHARACTER,
    ID_CHARACTER_COLOUR,
    ID_LOCATION,
    ID_LOCATION_COLOUR,
    ID_RESET,
};

const wxUniChar kBullet(0x2022);

wxString ItemText(const HighlightRule& rule)
{
    return rule.colour.IsOk() ? wxString(kBullet) + rule.text : rule.text;
}

// A group box holding a name choice and a colour choice side by side.
wxStaticBoxSizer* AddChoiceRow(wxWindow* parent, const wxString& label, wxChoice*& names,
                               wxWindowID names_id, const wxString& names_name, wxChoice*& colours,
                               wxWindowID colours_id, const wxString& colours_name, int width, int border)
{
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, parent, label);
    wxStaticBox* box = group->GetStaticBox();
    names = new wxChoice(box, names_id, wxDefaultPosition, wxSize(width, -1), 0, nullptr, 0,
                         wxDefaultValidator, names_name);
    AddToTabOrder(names, &VLDialog::OnControlKeyDown);
    colours = new wxChoice(box, colours_id, wxDefaultPosition, wxSize(width, -1), 0, nullptr, 0,
                           wxDefaultValidator, colours_name);
    AddToTabOrder(colours, &VLDialog::OnControlKeyDown);
    group->Add(names, 1, wxALL | wxEXPAND, border);
    group->Add(colours, 1, wxALL | wxEXPAND, border);
    return group;
}

}  // namespace

wxBEGIN_EVENT_TABLE(ConfigureHighlighting, VLDialog)
    EVT_BUTTON(wxID_OK, ConfigureHighlighting::OnOK)
    EVT_CHECKBOX(ID_ENABLE, ConfigureHighlighting::OnEnable)
    EVT_CHOICE(ID_CHARACTER, ConfigureHighlighting::OnCharacterSelected)
    EVT_CHOICE(ID_CHARACTER_COLOUR, ConfigureHighlighting::OnCharacterColour)
    EVT_CHOICE(ID_LOCATION, ConfigureHighlighting::OnLocationSelected)
    EVT_CHOICE(ID_LOCATION_COLOUR, ConfigureHighlighting::OnLocationColour)
    EVT_BUTTON(ID_RESET, ConfigureHighlighting::OnResetAll)
wxEND_EVENT_TABLE()

ConfigureHighlighting::ConfigureHighlighting(wxWindow* parent, ScriptEditor& editor, bool enabled)
    : m_editor(editor), m_screenplay(&editor.Script())
{
    Create(parent, wxID_ANY, _("Configure Element Highlighting"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE, _("Configure Element Highlighting dialog"));
    BuildControls(enabled);
    m_rules = m_screenplay->highlight_rules;
    FillLists();
    UpdateControls();
    GetSizer()->SetSizeHints(this);
    CentreOnParent();
}

ConfigureHighlighting::~ConfigureHighlighting() = default;

void ConfigureHighlighting::BuildControls(bool enabled)
{
    const int b = ScaledPixels(this, 5);
    const int width = ConvertDialogToPixels(wxSize(90, 0)).x;
    auto* top = new wxBoxSizer(wxVERTICAL);

    m_enable = new wxCheckBox(this, ID_ENABLE, _("&Enable Highlighting"), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "Enable checkbox");
    AddToTabOrder(m_enable, &VLDialog::OnControlKeyDown);
    m_enable->SetValue(enabled);
    top->Add(m_enable, 0, wxALL, 2 * b);

    top->Add(AddChoiceRow(this, _("Characters"), m_character, ID_CHARACTER, "Character choice",
                          m_character_colour, ID_CHARACTER_COLOUR, "Character color choice", width, b),
             0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 2 * b);
    top->Add(AddChoiceRow(this, _("Locations"), m_location, ID_LOCATION, "Location choice",
                          m_location_colour, ID_LOCATION_COLOUR, "Location color choice", width, b),
             0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 2 * b);
    top->Add(AddChoiceRow(this, _("Other"), m_other, wxID_ANY, "Other choice", m_other_colour,
                          wxID_ANY, "Other color choice", width, b),
             0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 2 * b);
    m_other->Disable();
    m_other_colour->Disable();

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    m_reset = new wxButton(this, ID_RESET, _("&Reset All"), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "Reset button");
    AddToTabOrder(m_reset, &VLDialog::OnControlKeyDown);
    const OKCancelRow buttons = MakeOKCancelRow(this);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;
    AddToTabOrder(m_ok, &VLDialog::OnControlKeyDown);
    AddToTabOrder(m_cancel, &VLDialog::OnControlKeyDown);
    bottom->Add(m_reset, 0, wxALIGN_CENTER_VERTICAL);
    bottom->AddStretchSpacer();
    bottom->Add(buttons.sizer, 0, wxALIGN_CENTER_VERTICAL);
    top->Add(bottom, 0, wxALL | wxEXPAND, 2 * b);
    m_ok->SetDefault();
    m_ok->SetFocus();
    SetSizer(top);
}

void ConfigureHighlighting::FillLists()
{
    m_screenplay->SuspendTitlePage();
    for (HighlightRule& rule : m_rules)
        rule.flag = false;
    for (const Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
        if (p->style->IsBuiltinType(kCharacter))
            AddParagraphRule(m_screenplay->GetCharacterName(p->GetText()), HighlightRule::kCharacterCues);
        if (p->style->IsBuiltinType(kSceneHeading))
            AddParagraphRule(TrimText(p->GetText(), true), HighlightRule::kSceneHeadings);
    }
    m_rules.erase(std::remove_if(m_rules.begin(), m_rules.end(),
                                 [](const HighlightRule& rule) { return !rule.flag; }),
                  m_rules.end());
    std::stable_sort(m_rules.begin(), m_rules.end(), CompareHighlightRules);

    wxChoice* names[] = {m_character, m_location, m_other};
    for (wxChoice* choice : names)
        choice->Clear();
    for (const HighlightRule& rule : m_rules) {
        wxChoice* choice = rule.type == HighlightRule::kCharacterCues   ? m_character
                           : rule.type == HighlightRule::kSceneHeadings ? m_location
                                                                        : m_other;
        choice->Append(ItemText(rule));
    }
    wxArrayString colour_items;
    colour_items.Add(wxString());
    for (int i = 0; i < 8; ++i)
        colour_items.Add(GetHighlightColourName(i));
    colour_items.Add(_("Custom"));
    for (wxChoice* choice : {m_character_colour, m_location_colour, m_other_colour}) {
        choice->Clear();
        choice->Append(colour_items);
    }
    m_screenplay->ResumeTitlePage();

    const std::pair<wxChoice*, wxChoice*> rows[] = {
        {m_character, m_character_colour}, {m_location, m_location_colour}, {m_other, m_other_colour}};
    const int32_t types[] = {HighlightRule::kCharacterCues, HighlightRule::kSceneHeadings, HighlightRule::kOther};
    for (size_t i = 0; i < 3; ++i) {
        if (rows[i].first->GetCount() > 0) {
            rows[i].first->SetSelection(0);
            ShowRuleColour(rows[i].first, types[i], rows[i].second);
        }
    }
}

void ConfigureHighlighting::AddParagraphRule(const wxString& text, int32_t type)
{
    const wxString key = text.Upper();
    if (HighlightRule* rule = FindRule(type, key)) {
        rule->flag = true;
        return;
    }
    HighlightRule rule;
    rule.text = key;
    rule.type = type;
    rule.flag = true;
    m_rules.push_back(rule);
}

HighlightRule* ConfigureHighlighting::FindRule(int32_t type, const wxString& text)
{
    for (HighlightRule& rule : m_rules) {
        if (rule.type == type && CompareText(rule.text, text, false) == 0)
            return &rule;
    }
    return nullptr;
}

HighlightRule* ConfigureHighlighting::SelectedRule(wxChoice* names, int32_t type)
{
    const int selected = names->GetSelection();
    if (selected == wxNOT_FOUND)
        return nullptr;
    wxString text = names->GetString(static_cast<unsigned>(selected));
    if (!text.empty() && text[0] == kBullet)
        text.erase(0, 1);
    return FindRule(type, text);
}

void ConfigureHighlighting::ShowRuleColour(wxChoice* names, int32_t type, wxChoice* colours)
{
    const HighlightRule* rule = SelectedRule(names, type);
    int item = kNoColourItem;
    if (rule != nullptr && rule->colour.IsOk()) {
        item = kCustomColourItem;
        for (int k = 0; k < 8; ++k) {
            if (ColoursEqual(rule->colour, GetHighlightColour(k))) {
                item = k + 1;
                break;
            }
        }
    }
    colours->SetSelection(item);
}

void ConfigureHighlighting::SetRuleColour(wxChoice* colours, int32_t type, wxChoice* names)
{
    const int selected = names->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    HighlightRule* rule = SelectedRule(names, type);
    if (rule == nullptr)
        return;
    rule->colour = ChooseColour(colours->GetSelection(), rule->colour);
    names->SetString(static_cast<unsigned>(selected), ItemText(*rule));
    names->Refresh();
}

wxColour ConfigureHighlighting::ChooseColour(int item, const wxColour& current)
{
    if (item >= 1 && item <= 8)
        return GetHighlightColour(item - 1);
    if (item != kCustomColourItem)
        return wxColour();
    Prefs& prefs = GetPrefs();
    wxColourData data = prefs.GetColourData();
    data.SetColour(current);
    wxColourDialog dialog(this, &data);
    dialog.SetTitle(_("Color"));
    if (ShowModalDialog(GetMainWindow(), &dialog) != wxID_OK)
        return wxColour();
    prefs.SetColourData(dialog.GetColourData());
    return dialog.GetColourData().GetColour();
}

void ConfigureHighlighting::UpdateControls()
{
    const bool on = m_enable->GetValue();
    if (on != m_character->IsEnabled()) {
        for (wxChoice* choice : {m_character, m_character_colour, m_location, m_location_colour})
            choice->Enable(on);
        m_other->Disable();
        m_other_colour->Disable();
    }
    m_reset->Enable(on);
}

void ConfigureHighlighting::OnOK(wxCommandEvent&)
{
    // Rules without a colour (and, from a damaged document, without a
    // text) never reach the screenplay.
    m_rules.erase(std::remove_if(m_rules.begin(), m_rules.end(),
                                 [](const HighlightRule& rule) {
                                     return !rule.colour.IsOk() || rule.text.empty();
                                 }),
                  m_rules.end());
    for (HighlightRule& rule : m_rules)
        rule.flag = false;
    m_editor.DoConfigureHighlighting(m_rules);
    EndDialog(wxID_OK);
}

void ConfigureHighlighting::OnEnable(wxCommandEvent&)
{
    UpdateControls();
}

void ConfigureHighlighting::OnCharacterSelected(wxCommandEvent&)
{
    ShowRuleColour(m_character, HighlightRule::kCharacterCues, m_character_colour);
}

void ConfigureHighlighting::OnCharacterColour(wxCommandEvent&)
{
    SetRuleColour(m_character_colour, HighlightRule::kCharacterCues, m_character);
}

void ConfigureHighlighting::OnLocationSelected(wxCommandEvent&)
{
    ShowRuleColour(m_location, HighlightRule::kSceneHeadings, m_location_colour);
}

void ConfigureHighlighting::OnLocationColour(wxCommandEvent&)
{
    SetRuleColour(m_location_colour, HighlightRule::kSceneHeadings, m_location);
}

void ConfigureHighlighting::OnResetAll(wxCommandEvent&)
{
    if (ShowMessageBox(_("Remove all current highlighting rules?"), _("Reset Highlighting"),
                       wxOK | wxCANCEL) != wxOK)
        return;
    m_rules.clear();
    FillLists();
    Layout();
    Refresh();
}
