#include "prefs/prefpanel.h"

#include "prefs/prefs.h"
#include "prefs/prefs_table.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clrpicker.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

// clang-format off
wxBEGIN_EVENT_TABLE(PrefPanel, VLDialog)
    EVT_BUTTON(wxID_OK, PrefPanel::OnOK)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// The longest autosave period offered, in minutes.
constexpr int kMostAutosaveMinutes = 60;

void AddRow(wxFlexGridSizer* grid, wxWindow* page, const wxString& label, wxWindow* field)
{
    grid->Add(new wxStaticText(page, wxID_ANY, label), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    grid->Add(field, 1, wxALL | wxEXPAND, 5);
}

}  // namespace

PrefPanel::PrefPanel(wxWindow* parent, int page)
{
    Create(parent, wxID_ANY, _("Preferences"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE, _("Preferences dialog"));
    m_pages = new wxNotebook(this, wxID_ANY);
    m_pages->AddPage(CreateGeneralPage(), _("General"));
    m_pages->AddPage(CreateUserInterfacePage(), _("User Interface"));
    m_pages->AddPage(CreateCollaborationPage(), _("Collaboration"));
    if (page >= 0 && static_cast<size_t>(page) < m_pages->GetPageCount())
        m_pages->SetSelection(static_cast<size_t>(page));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_pages, 1, wxALL | wxEXPAND, 10);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND,
               10);
    SetSizerAndFit(sizer);
    for (wxWindow* control :
         {static_cast<wxWindow*>(m_name), static_cast<wxWindow*>(m_reopen),
          static_cast<wxWindow*>(m_autosave), static_cast<wxWindow*>(m_interval),
          static_cast<wxWindow*>(m_custom), static_cast<wxWindow*>(m_text),
          static_cast<wxWindow*>(m_background), static_cast<wxWindow*>(m_schemes),
          static_cast<wxWindow*>(m_relayAddress), static_cast<wxWindow*>(m_relayPort),
          static_cast<wxWindow*>(m_securityWord), FindWindow(wxID_OK), FindWindow(wxID_CANCEL)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    CentreOnParent();
}

wxWindow* PrefPanel::CreateGeneralPage()
{
    const Prefs& prefs = GetPrefs();
    auto* page = new wxPanel(m_pages);
    auto* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(1);
    m_name = new VLTextCtrl(page, ID_NAME, prefs.GetString("Name"), wxDefaultPosition,
                            wxSize(FromDIP(220), -1), 0, wxDefaultValidator, _("Name field"));
    AddRow(grid, page, _("&Name for editing:"), m_name);
    m_reopen = new wxCheckBox(page, ID_REOPEN, _("&Reopen the last session's documents at start"));
    m_reopen->SetValue(prefs.GetBool("Load last document"));
    grid->AddSpacer(0);
    grid->Add(m_reopen, 0, wxALL, 5);
    m_autosave = new wxCheckBox(page, ID_AUTOSAVE, _("&Autosave"));
    m_autosave->SetValue(prefs.GetBool("Autosave"));
    grid->AddSpacer(0);
    grid->Add(m_autosave, 0, wxALL, 5);
    m_interval = new wxSpinCtrl(page, ID_AUTOSAVE_INTERVAL, wxString(), wxDefaultPosition,
                                wxDefaultSize, wxSP_ARROW_KEYS, 1, kMostAutosaveMinutes,
                                static_cast<int>(prefs.GetInt("Autosave interval")));
    AddRow(grid, page, _("Autosave &every (minutes):"), m_interval);
    page->SetSizer(grid);
    return page;
}

wxWindow* PrefPanel::CreateUserInterfacePage()
{
    const Prefs& prefs = GetPrefs();
    auto* page = new wxPanel(m_pages);
    auto* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(1);
    m_custom = new wxCheckBox(page, ID_CUSTOM_COLOURS, _("&Custom view colors"));
    m_custom->SetValue(prefs.GetBool("Colors/Custom colors"));
    grid->Add(m_custom, 0, wxALL, 5);
    grid->AddSpacer(0);
    m_text = new wxColourPickerCtrl(page, ID_CUSTOM_TEXT, prefs.GetColour("Colors/Custom text"));
    AddRow(grid, page, _("&Text color:"), m_text);
    m_background = new wxColourPickerCtrl(page, ID_CUSTOM_BACKGROUND,
                                          prefs.GetColour("Colors/Custom background"));
    AddRow(grid, page, _("&Background color:"), m_background);
    m_schemes = new wxButton(page, ID_VIEW_COLOURS, _("Color &Schemes..."));
    grid->AddSpacer(0);
    grid->Add(m_schemes, 0, wxALL, 5);
    page->SetSizer(grid);
    return page;
}

wxWindow* PrefPanel::CreateCollaborationPage()
{
    const Prefs& prefs = GetPrefs();
    auto* page = new wxPanel(m_pages);
    auto* grid = new wxFlexGridSizer(2);
    grid->AddGrowableCol(1);
    m_relayAddress = new VLTextCtrl(page, ID_RELAY_ADDRESS, prefs.GetString("Collaboration/Server"),
                                    wxDefaultPosition, wxSize(FromDIP(220), -1), 0, wxDefaultValidator,
                                    _("Server address field"));
    AddRow(grid, page, _("Server &address:"), m_relayAddress);
    m_relayPort = new wxSpinCtrl(page, ID_RELAY_PORT, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxSP_ARROW_KEYS, 1, 65535, static_cast<int>(prefs.GetInt("Collaboration/Port")));
    AddRow(grid, page, _("Server &port:"), m_relayPort);
    m_securityWord = new VLTextCtrl(page, ID_SECURITY_WORD, prefs.GetString("Collaboration/Security word"),
                                    wxDefaultPosition, wxSize(FromDIP(220), -1), wxTE_PASSWORD, wxDefaultValidator,
                                    _("Security word field"));
    m_securityWord->SetHint(_("needed to host or join"));
    AddRow(grid, page, _("Security &word:"), m_securityWord);
    grid->AddSpacer(0);
    grid->Add(new wxStaticText(page, wxID_ANY,
                               _("Everyone in a session sets the same server and security word.\nThe word is "
                                 "never sent: the program and the server prove to each other\nthat they know it, "
                                 "and everything between them is encrypted.")),
              0, wxALL, 5);
    page->SetSizer(grid);
    return page;
}

void PrefPanel::OnOK(wxCommandEvent& /*event*/)
{
    Prefs& prefs = GetPrefs();
    prefs.SetString("Name", m_name->GetValue().Strip(wxString::both));
    prefs.SetBool("Load last document", m_reopen->GetValue());
    prefs.SetBool("Autosave", m_autosave->GetValue());
    prefs.SetInt("Autosave interval", m_interval->GetValue());
    prefs.SetBool("Colors/Custom colors", m_custom->GetValue());
    prefs.SetColour("Colors/Custom text", m_text->GetColour());
    prefs.SetColour("Colors/Custom background", m_background->GetColour());
    // An empty address or word stands for the default.
    const wxString address = m_relayAddress->GetValue().Strip(wxString::both);
    prefs.SetString("Collaboration/Server",
                    address.empty() ? wxString(GetPrefTable()[FindPrefDefinition("Collaboration/Server")].default_value)
                                    : address);
    prefs.SetInt("Collaboration/Port", m_relayPort->GetValue());
    prefs.SetString("Collaboration/Security word", m_securityWord->GetValue());
    EndModal(wxID_OK);
}
