#include "chrome/viewcolours.h"

#include "app/mainwindowservices.h"
#include "foundation/colours.h"
#include "foundation/dialoghost.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "formatting/colourswatch.h"
#include "prefs/prefpanel.h"
#include "prefs/prefs.h"
#include "view/scriptviewer.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>

// The names are shown as they stand: they are names, not words to translate.
const ViewColourPreset ViewColourPresets[] = {
    {"Blue sky", "#1450D0", "#D3E9FF"},
    {"Cherry blossom", "#C000A0", "#FFE5E9"},
    {"Legal pad", "#000080", "#FFFFC0"},
    {"Light gray on black", "#B0B0B0", "#000000"},
    {"Matrix", "#00D000", "#000000"},
    {"Midnight", "#99A0B1", "#191C24"},
    {"Midnight blue", "#5888B0", "#191C24"},
    {"Sepia", "#000000", "#FFE1BB"},
    {"Sepia on black", "#FFE1BB", "#000000"},
    {"White on black", "#FFFFFF", "#000000"},
    {"Custom", "", ""},
    {"", "", ""},
};

// clang-format off
wxBEGIN_EVENT_TABLE(CustomColorsDialog, VLDialog)
    EVT_CHOICE(CustomColorsDialog::ID_PRESET_CHOICE, CustomColorsDialog::OnPreset)
    EVT_BUTTON(wxID_OK, CustomColorsDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, CustomColorsDialog::OnCancel)
    EVT_BUTTON(CustomColorsDialog::ID_TEXT_SWATCH, CustomColorsDialog::OnColour)
    EVT_BUTTON(CustomColorsDialog::ID_PAGE_SWATCH, CustomColorsDialog::OnColour)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

constexpr const char* kUseCustom = "Colors/Custom colors";
constexpr const char* kCustomText = "Colors/Custom text";
constexpr const char* kCustomPage = "Colors/Custom background";

// An empty string reads as an invalid colour.
wxColour ReadColour(const char* text)
{
    return *text == '\0' ? wxColour() : wxColour(text);
}

// Both invalid, or both valid with the same red, green, blue and alpha.
bool SameColour(const wxColour& a, const wxColour& b)
{
    if (a.IsOk() != b.IsOk())
        return false;
    return !a.IsOk() || ColoursEqual(a, b);
}

void RepaintCurrentView()
{
    DialogHost* host = GetDialogHost();
    if (auto* view = dynamic_cast<ScriptViewer*>(host != nullptr ? host->GetScriptViewerWindow() : nullptr))
        view->Repaint();
}

void ApplyMainWindowColours()
{
    if (MainWindowServices* main = GetMainWindow())
        main->ApplyColours();
}

}  // namespace

CustomColorsDialog::CustomColorsDialog(wxWindow* parent)
{
    Prefs& prefs = GetPrefs();
    m_custom_at_opening = prefs.GetBool(kUseCustom);
    m_text_at_opening = prefs.GetColour(kCustomText);
    m_page_at_opening = prefs.GetColour(kCustomPage);

    Create(parent, wxID_ANY, _("Custom View Colors"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE, _("Custom View Colors dialog"));
    const double scale = GetDisplayScaleFactor(this);
    const int side = static_cast<int>(std::lround(24 * scale));
    const int border = static_cast<int>(5 * scale);
    const int wide_border = static_cast<int>(10 * scale);

    m_preset_label = new wxStaticText(this, ID_PRESET_LABEL, _("&Preset:"), wxDefaultPosition,
                                      wxDefaultSize, 0, "ID_STATICTEXT_PRESETS");
    m_presets = new wxChoice(this, ID_PRESET_CHOICE, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                             wxDefaultValidator, "ID_CHOICE_PRESETS");
    m_text_label = new wxStaticText(this, ID_TEXT_LABEL, _("&Text color:"), wxDefaultPosition,
                                    wxDefaultSize, 0, "ID_STATICTEXT_TEXT");
    m_text_swatch = new VLColorSwatch(this, ID_TEXT_SWATCH, wxDefaultPosition, wxSize(side, side), 0,
                                      _("Text color selector"));
    m_page_label = new wxStaticText(this, ID_PAGE_LABEL, _("&Page color:"), wxDefaultPosition,
                                    wxDefaultSize, 0, "ID_STATICTEXT_BACKGROUND");
    m_page_swatch = new VLColorSwatch(this, ID_PAGE_SWATCH, wxDefaultPosition, wxSize(side, side), 0,
                                      _("Page color selector"));
    m_ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        _("OK button"));
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, _("Cancel button"));
    for (wxWindow* control : {static_cast<wxWindow*>(m_presets), static_cast<wxWindow*>(m_text_swatch),
                              static_cast<wxWindow*>(m_page_swatch), static_cast<wxWindow*>(m_ok),
                              static_cast<wxWindow*>(m_cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    m_ok->SetDefault();

    auto* main = new wxFlexGridSizer(1);
    main->AddGrowableCol(0);
    auto* body = new wxFlexGridSizer(1);
    body->AddGrowableCol(0);
    auto* preset_row = new wxFlexGridSizer(2);
    preset_row->AddGrowableCol(1);
    preset_row->Add(m_preset_label, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
    preset_row->Add(m_presets, 1, wxALL | wxEXPAND | wxALIGN_CENTER_VERTICAL, border);
    body->Add(preset_row, 1, wxLEFT | wxRIGHT | wxTOP | wxEXPAND, border);
    auto* colour_row = new wxFlexGridSizer(4);
    colour_row->Add(m_text_label, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
    colour_row->Add(m_text_swatch, 1, wxALL | wxEXPAND, border);
    colour_row->Add(m_page_label, 0, wxALL | wxALIGN_CENTER_VERTICAL, border);
    colour_row->Add(m_page_swatch, 1, wxALL | wxEXPAND, border);
    body->Add(colour_row, 1, wxALL, border);
    main->Add(body, 1, wxALL | wxEXPAND, wide_border);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(m_ok);
    buttons->AddButton(m_cancel);
    buttons->Realize();
    main->Add(buttons, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_RIGHT, wide_border);
    SetSizer(main);
    main->Fit(this);
    main->SetSizeHints(this);
    m_presets->SetFocus();

    for (int row = 0; *ViewColourPresets[row].name != '\0'; ++row) {
        m_presets->Append(wxString::FromUTF8(ViewColourPresets[row].name));
        if (*ViewColourPresets[row].text == '\0')
            m_custom_index = row;
    }
    m_custom_text = m_text_at_opening;
    m_custom_page = m_page_at_opening;
    UpdateControls();
    CentreOnParent(wxBOTH);
}

CustomColorsDialog::~CustomColorsDialog() = default;

void CustomColorsDialog::UpdateControls()
{
    const Prefs& prefs = GetPrefs();
    const wxColour text = prefs.GetColour(kCustomText);
    const wxColour page = prefs.GetColour(kCustomPage);
    m_text_swatch->SetColor(text);
    m_page_swatch->SetColor(page);
    int match = -1;
    for (int row = 0; match < 0 && *ViewColourPresets[row].name != '\0'; ++row) {
        if (SameColour(ReadColour(ViewColourPresets[row].text), text) &&
            SameColour(ReadColour(ViewColourPresets[row].page), page))
            match = row;
    }
    if (m_chosen_preset == m_custom_index || match < 0)
        m_presets->SetSelection(m_custom_index);
    else
        m_presets->SetSelection(match);
    ApplyMainWindowColours();
    RepaintCurrentView();
}

void CustomColorsDialog::OnPreset(wxCommandEvent& event)
{
    const int index = event.GetSelection();
    if (index < 0 || index >= static_cast<int>(m_presets->GetCount()))
        return;
    Prefs& prefs = GetPrefs();
    const ViewColourPreset& preset = ViewColourPresets[index];
    if (*preset.text != '\0' && *preset.page != '\0') {
        prefs.SetColour(kCustomText, ReadColour(preset.text));
        prefs.SetColour(kCustomPage, ReadColour(preset.page));
    } else if (index == m_custom_index) {
        prefs.SetColour(kCustomText, m_custom_text);
        prefs.SetColour(kCustomPage, m_custom_page);
    }
    m_chosen_preset = index;
    UpdateControls();
}

void CustomColorsDialog::OnColour(wxCommandEvent& event)
{
    m_chosen_preset = -1;
    Prefs& prefs = GetPrefs();
    if (event.GetId() == ID_TEXT_SWATCH)
        prefs.SetColour(kCustomText, m_text_swatch->GetColor());
    else if (event.GetId() == ID_PAGE_SWATCH)
        prefs.SetColour(kCustomPage, m_page_swatch->GetColor());
    if (m_custom_index >= 0 && m_presets->GetSelection() == m_custom_index) {
        m_custom_text = m_text_swatch->GetColor();
        m_custom_page = m_page_swatch->GetColor();
    }
    UpdateControls();
}

void CustomColorsDialog::OnOK(wxCommandEvent& /*event*/)
{
    ApplyMainWindowColours();
    EndModal(wxID_OK);
}

void CustomColorsDialog::OnCancel(wxCommandEvent& /*event*/)
{
    Prefs& prefs = GetPrefs();
    prefs.SetBool(kUseCustom, m_custom_at_opening);
    prefs.SetColour(kCustomText, m_text_at_opening);
    prefs.SetColour(kCustomPage, m_page_at_opening);
    ApplyMainWindowColours();
    EndModal(wxID_CANCEL);
}

void RunCustomColorsDialog(wxWindow* parent)
{
    {
        CustomColorsDialog dialog(parent);
        EnsureMinimumWidth(&dialog);
        ShowModalDialog(GetDialogHost(), &dialog);
    }
    RepaintCurrentView();
}

void ConnectViewColoursButton(PrefPanel& preferences)
{
    PrefPanel* panel = &preferences;
    panel->Bind(
        wxEVT_BUTTON,
        [panel](wxCommandEvent&) {
            RunCustomColorsDialog(panel);
            // The Preferences' own OK writes its fields: they must hold what
            // the colours dialog left, not what they showed before.
            const Prefs& prefs = GetPrefs();
            panel->GetCustomText()->SetColour(prefs.GetColour(kCustomText));
            panel->GetCustomBackground()->SetColour(prefs.GetColour(kCustomPage));
        },
        PrefPanel::ID_VIEW_COLOURS);
}
