#include "view/synopsisdialog.h"

#include "foundation/colours.h"
#include "foundation/dialoghost.h"
#include "foundation/displayscale.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"
#include "view/synopsiscolours.h"
#include "view/viewhost.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

// clang-format off
wxBEGIN_EVENT_TABLE(SynopsisDialog, VLDialog)
    EVT_BUTTON(SynopsisDialog::ID_SYNOPSIS_COLOUR, SynopsisDialog::OnColourButton)
    EVT_MENU(wxID_ANY, SynopsisDialog::OnMenu)
wxEND_EVENT_TABLE()
// clang-format on

SynopsisDialog::SynopsisDialog(wxWindow* parent, Screenplay* screenplay, Paragraph* paragraph)
    : m_screenplay(screenplay), m_paragraph(paragraph)
{
    Create(parent, wxID_ANY, _("Synopsis"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "Synopsis dialog");
    const double scale = GetDisplayScaleFactor(this);
    const int small_border = static_cast<int>(5 * scale);
    const int border = static_cast<int>(10 * scale);

    m_text = new VLTextCtrl(this, ID_SYNOPSIS_TEXT, paragraph->Extras().synopsis, wxDefaultPosition,
                            ConvertDialogToPixels(wxSize(240, 150)), wxTE_MULTILINE, wxDefaultValidator,
                            "Synopsis text");
    auto* ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "OK button");
    auto* cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, "Cancel button");
    ok->SetDefault();
    m_colour_button = new wxBitmapButton(this, ID_SYNOPSIS_COLOUR, LoadResourceBitmap("color_wheel.png", "icons"),
                                         wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW, wxDefaultValidator,
                                         "Color button");

    auto* text_grid = new wxFlexGridSizer(1);
    text_grid->AddGrowableCol(0);
    text_grid->AddGrowableRow(0);
    text_grid->Add(m_text, 1, wxEXPAND | wxALL, small_border);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(ok);
    buttons->AddButton(cancel);
    buttons->Realize();
    auto* bottom = new wxFlexGridSizer(3);
    bottom->AddGrowableCol(1);
    bottom->Add(m_colour_button, 0, wxALIGN_CENTER | wxALL, small_border);
    bottom->AddStretchSpacer();
    bottom->Add(buttons, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    auto* grid = new wxFlexGridSizer(1);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    grid->Add(text_grid, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, border);
    grid->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, border);
    SetSizer(grid);
    grid->SetSizeHints(this);
    Centre(wxBOTH);

    for (wxWindow* control : {static_cast<wxWindow*>(m_text), static_cast<wxWindow*>(ok),
                              static_cast<wxWindow*>(cancel), static_cast<wxWindow*>(m_colour_button)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    if (paragraph->has_synopsis)
        TintText();
    m_text->SetFocus();
}

SynopsisDialog::~SynopsisDialog() = default;

wxString SynopsisDialog::GetText() const
{
    return m_text->GetValue();
}

void SynopsisDialog::SetText(const wxString& text)
{
    m_text->SetValue(text);
}

void SynopsisDialog::ChooseColour(int index)
{
    if (index >= 0 && index < kColourLabels)
        ApplyColourChoice(ID_COLOUR_FIRST + index);
}

wxColour SynopsisDialog::GetTextTint() const
{
    return m_text->GetBackgroundColour();
}

std::unique_ptr<wxMenu> SynopsisDialog::MakeColourMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    AppendSynopsisColorMenu(menu.get(), m_paragraph->GetSynopsisColour(), ID_COLOUR_FIRST);
    // The main window's shortcut texts are not added: these identifiers
    // are the menu's own, and the main window's commands with the same
    // numbers have nothing to do with colours.
    return menu;
}

void SynopsisDialog::ApplyColourChoice(int id)
{
    if (id >= ID_COLOUR_FIRST && id < ID_COLOUR_FIRST + kColourLabels) {
        SetColour(GetSynopsisColour(id - ID_COLOUR_FIRST));
        return;
    }
    wxColour chosen;
    if (id == ID_COLOUR_CUSTOM && AskCustomSynopsisColour(this, GetDialogHost(), m_paragraph->GetSynopsisColour(),
                                                          chosen))
        SetColour(chosen);
}

int SynopsisDialog::ShowModal()
{
    if (auto* view = m_screenplay != nullptr ? dynamic_cast<ScriptViewer*>(m_screenplay->viewer) : nullptr)
        view->Repaint();
    return VLDialog::ShowModal();
}

void SynopsisDialog::OnColourButton(wxCommandEvent& /*event*/)
{
    m_chosen_item = 0;
    const std::unique_ptr<wxMenu> menu = MakeColourMenu();
    // At the mouse; the menu's events come to OnMenu while it is open.
    PopupMenu(menu.get());
    ApplyColourChoice(m_chosen_item);
}

void SynopsisDialog::OnMenu(wxCommandEvent& event)
{
    if (event.GetId() > ID_SYNOPSIS_COLOUR) {
        m_chosen_item = event.GetId();
        return;
    }
    event.Skip();
}

void SynopsisDialog::SetColour(const wxColour& colour)
{
    m_paragraph->SetSynopsisColour(colour);
    TintText();
    ShowColourInView();
}

void SynopsisDialog::TintText()
{
    m_text->SetBackgroundColour(BlendColours(m_paragraph->GetSynopsisColour(), *wxWHITE, 0.25));
    m_text->Refresh();
}

void SynopsisDialog::ShowColourInView()
{
    auto* view = m_screenplay != nullptr ? dynamic_cast<ScriptViewer*>(m_screenplay->viewer) : nullptr;
    if (view == nullptr)
        return;
    m_screenplay->InvalidatePagesForRange(ScriptRange(ScriptPosition(m_paragraph, 0)));
    view->Repaint();
    if (view->GetHost() != nullptr)
        view->GetHost()->RefreshNavigatorPageInfo();
}
