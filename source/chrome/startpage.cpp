#include "chrome/startpage.h"

#include "app/commandids.h"
#include "app/mainframe.h"
#include "chrome/custombutton.h"
#include "chrome/recentfiles.h"
#include "documents/documentnotebook.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/folders.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "foundation/theme.h"
#include "prefs/prefs.h"

#include <wx/accel.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>
#include <vector>

namespace {

int Scaled(const wxWindow* window, int pixels)
{
    return static_cast<int>(pixels * GetDisplayScaleFactor(const_cast<wxWindow*>(window)));
}

MainFrame* Frame()
{
    return dynamic_cast<MainFrame*>(GetMainWindow());
}

DocumentNotebook* Notebook()
{
    MainFrame* frame = Frame();
    return frame != nullptr ? frame->Panes().GetNotebook() : nullptr;
}

// The first n lines joined by line breaks; the whole text when it has n or
// fewer.
wxString KeepFirstLines(const wxString& text, unsigned n)
{
    wxString kept;
    unsigned lines = 0;
    for (const wxUniChar c : text) {
        if (c == '\n' && ++lines == n)
            return kept;
        kept += c;
    }
    return kept;
}

// A heading with its red rule under it, centred in a column.
void AddHeading(wxWindow* parent, wxSizer* column, const wxString& text, const wxFont& font,
                const wxString& rule_name, long rule_style)
{
    auto* heading = new wxStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    heading->SetFont(font);
    column->Add(heading, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    auto* rule = new wxPanel(parent, wxID_ANY, wxDefaultPosition,
                             wxSize(heading->GetBestSize().x, Scaled(parent, 2)), rule_style, rule_name);
    rule->SetBackgroundColour(wxColour("#B00100"));
    rule->Disable();
    column->Add(rule, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, Scaled(parent, 4));
    column->AddSpacer(Scaled(parent, 10));
}

wxCustomButton* NewPlainButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxString& name)
{
    auto* button = new wxCustomButton;
    button->Create(parent, id, label, wxDefaultPosition, wxDefaultSize,
                   wxCUSTBUT_PUSHBUTTON | wxCUSTBUT_LABEL_BELOW | wxBORDER_NONE, wxDefaultValidator, name);
    AddToTabOrder(button, &VLDialog::OnControlKeyDown);
    return button;
}

}  // namespace

VLStartPage::VLStartPage(wxWindow* parent)
{
    const double s = GetDisplayScaleFactor(parent);
    Create(parent, wxID_ANY, _("Welcome to Orvane"), wxDefaultPosition,
           wxSize(static_cast<int>(1024 * s + 0.5), static_cast<int>(700 * s + 0.5)), wxDEFAULT_DIALOG_STYLE,
           _("Orvane start page"));
    DragAcceptFiles(true);
    KeepWindowOnScreen(this);

    wxColour background = GetThemeBackgroundColour();
    if (DocumentNotebook* notebook = Notebook(); notebook != nullptr && notebook->IsEmptyPageShown())
        background = AdjustColourLightness(background, 1.05);
    SetBackgroundColour(background);
    SetForegroundColour(GetThemeTextColour());

    {
        wxClientDC dc(this);
        m_heading_font = MakeFontFitHeight(dc, Scaled(this, 20), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                           wxFONTWEIGHT_BOLD, false, wxString());
        m_text_font = MakeFontFitHeight(dc, Scaled(this, 14), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL,
                                        wxFONTWEIGHT_NORMAL, false, wxString());
    }
    m_bold_font = m_text_font;
    m_bold_font.SetWeight(wxFONTWEIGHT_BOLD);

    // Off the screen, it holds the focus so that no card looks hot at first.
    m_focus = new wxCustomButton;
    m_focus->Create(this, wxID_ANY, wxString(), wxPoint(-100000, -100000), wxDefaultSize,
                    wxCUSTBUT_PUSHBUTTON | wxCUSTBUT_LABEL_BELOW | wxBORDER_NONE, wxDefaultValidator, wxString());
    AddToTabOrder(m_focus, &VLDialog::OnControlKeyDown);
    m_focus->SetFocus();

    const int b10 = Scaled(this, 10);
    m_top = new wxFlexGridSizer(1, 0, 0);
    m_top->AddGrowableCol(0);
    m_top->AddGrowableRow(1);

    auto* templates_row = new wxFlexGridSizer(2, 0, 0);
    m_top->Add(templates_row, 0, wxEXPAND | wxALL, b10);
    auto* create_column = new wxFlexGridSizer(1, 0, 0);
    create_column->SetMinSize(wxSize(Scaled(this, 130), -1));
    create_column->AddGrowableCol(0);
    templates_row->Add(create_column, 0, wxEXPAND | wxRIGHT, b10);
    AddHeading(this, create_column, _("Create"), m_heading_font, "panel", wxBORDER_NONE | wxTAB_TRAVERSAL);
    m_more = NewPlainButton(this, ID_MORE, _("&More..."), _("More templates button"));
    create_column->Add(m_more, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, b10);

    auto* templates_column = new wxFlexGridSizer(1, 0, 0);
    templates_row->Add(templates_column, 0, wxEXPAND | wxLEFT, b10);
    templates_column->AddSpacer(Scaled(this, 5));
    auto* builtin_heading =
        new wxStaticText(this, wxID_ANY, _("Built-In Templates"), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    builtin_heading->SetFont(m_bold_font);
    templates_column->Add(builtin_heading, 0, 0, 0);
    m_builtin_row = new wxBoxSizer(wxHORIZONTAL);
    templates_column->Add(m_builtin_row, 0, wxTOP | wxBOTTOM, b10);
    m_installed_heading = new wxStaticText(this, wxID_ANY, _("Installed Templates"), wxDefaultPosition,
                                           wxDefaultSize, 0, "staticText");
    m_installed_heading->SetFont(m_bold_font);
    templates_column->Add(m_installed_heading, 0, wxTOP, b10);
    m_installed_row = new wxBoxSizer(wxHORIZONTAL);
    templates_column->Add(m_installed_row, 0, wxTOP | wxBOTTOM, b10);

    auto* open_row = new wxFlexGridSizer(2, 0, 0);
    open_row->AddGrowableRow(0);
    open_row->AddGrowableCol(1);
    m_top->Add(open_row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, b10);
    auto* open_column = new wxFlexGridSizer(1, 0, 0);
    open_column->SetMinSize(wxSize(Scaled(this, 130), -1));
    open_column->AddGrowableCol(0);
    open_row->Add(open_column, 0, wxEXPAND | wxRIGHT, b10);
    AddHeading(this, open_column, _("Open"), m_heading_font, "STATIC", wxBORDER_NONE);
    m_browse = NewPlainButton(this, ID_BROWSE, _("&Browse..."), _("Browse files button"));
    open_column->Add(m_browse, 0, wxTOP | wxBOTTOM, b10);

    auto* recent_column = new wxFlexGridSizer(1, 0, 0);
    recent_column->AddGrowableCol(0);
    recent_column->AddGrowableRow(2);
    open_row->Add(recent_column, 0, wxEXPAND | wxLEFT, b10);
    recent_column->AddSpacer(Scaled(this, 5));
    auto* recent_heading =
        new wxStaticText(this, wxID_ANY, _("Recent Documents"), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    recent_heading->SetFont(m_bold_font);
    recent_column->Add(recent_heading, 0, wxEXPAND | wxLEFT, 0);
    m_recent = new RecentFilesPanel(this, wxID_ANY);
    recent_column->Add(m_recent, 0, wxEXPAND | wxTOP, b10);

    RefillTemplates();
    UpdateMoreButton();
    SetSizer(m_top);
    Layout();
    Centre(wxBOTH);

    Bind(wxEVT_BUTTON, &VLStartPage::OnMore, this, ID_MORE);
    Bind(wxEVT_BUTTON, &VLStartPage::OnBrowse, this, ID_BROWSE);
    Bind(wxEVT_DROP_FILES, &VLStartPage::OnDropFiles, this);
    Bind(wxEVT_CHAR_HOOK, &VLStartPage::OnKeyDown, this);
    Bind(wxEVT_KEY_DOWN, &VLStartPage::OnKeyDown, this);
    Bind(wxEVT_ACTIVATE, &VLStartPage::OnActivate, this);
    Bind(wxEVT_SHOW, &VLStartPage::OnShow, this);
    Bind(wxEVT_SIZE, &VLStartPage::OnSize, this);
    Bind(wxEVT_MENU, &VLStartPage::OnMenuKey, this, wxID_NEW);
    Bind(wxEVT_MENU, &VLStartPage::OnMenuKey, this, wxID_OPEN);
}

const Screenplay* VLStartPage::CurrentScreenplay() const
{
    MainFrame* frame = Frame();
    return frame != nullptr ? frame->GetScreenplay() : nullptr;
}

// ---- Templates

wxString VLStartPage::TemplatePictureName(const wxString& label)
{
    static const struct {
        std::vector<const char*> words;
        const char* picture;
    } kPictures[] = {
        {{"comic", "graphic"}, "64x64_template_comic.png"},
        {{"novel", "manuscript", "book"}, "64x64_template_book.png"},
        {{"radio", "podcast"}, "64x64_template_radio.png"},
        {{"television", "tv", "sitcom", "teleplay"}, "64x64_template_tv.png"},
        {{"stage", "theater", "theatre", "broadway", "dramatist"}, "64x64_template_stage.png"},
        {{"screenplay", "script", "film", "movie", "cinema"}, "64x64_template_screenplay.png"},
    };
    const wxString lower = label.Lower();
    for (const auto& entry : kPictures) {
        for (const char* word : entry.words) {
            if (lower.Contains(word))
                return entry.picture;
        }
    }
    return "64x64_template_pen.png";
}

wxString VLStartPage::TemplateLabel(const wxString& name)
{
    const int dot = name.Find('.', true);
    const wxString text = dot == wxNOT_FOUND ? name : name.Left(static_cast<size_t>(dot));
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const wxString wrapped = WrapTextToWidth(dc, text, Scaled(this, 140) - 20, -1);
    if (CountLines(wrapped) > 2)
        return KeepFirstLines(wrapped, 2) + "...";
    return wrapped;
}

int VLStartPage::GetVisibleTemplateCount() const
{
    const int width = GetClientSize().x;
    if (width < Scaled(this, 150))
        return 0;
    const int room = width - Scaled(this, 130) - 2 * Scaled(this, 10);
    const int each = Scaled(this, 140) + 2 * Scaled(this, 10);
    return std::max(0, room / std::max(1, each));
}

void VLStartPage::CreateTemplateButtons(const wxArrayString& names, wxBoxSizer* row, int first_id)
{
    const size_t visible = std::min(static_cast<size_t>(GetVisibleTemplateCount()), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const wxString label = TemplateLabel(names[i]);
        auto* button = new wxCustomButton;
        button->Create(this, first_id + static_cast<int>(i), label,
                       LoadResourceBitmap(TemplatePictureName(label), "icons"), wxDefaultPosition,
                       wxSize(Scaled(this, 140), -1), wxCUSTBUT_PUSHBUTTON | wxCUSTBUT_LABEL_BELOW,
                       wxDefaultValidator, wxString::Format(_("%s button"), label));
        button->SetBitmapMargin(wxSize(Scaled(this, 5), Scaled(this, 5)), false);
        AddToTabOrder(button, &VLDialog::OnControlKeyDown);
        button->Bind(wxEVT_BUTTON, &VLStartPage::OnTemplateButton, this);
        button->Bind(wxEVT_RIGHT_DOWN, &VLStartPage::OnTemplateRightDown, this);
        button->SetCursor(wxCursor(wxCURSOR_HAND));
        row->Add(button, 0, wxLEFT | wxRIGHT, Scaled(this, 10));
        button->Show(i < visible);
    }
    row->Layout();
}

void VLStartPage::RefillTemplates()
{
    m_builtin_row->Clear(true);
    m_installed_row->Clear(true);
    m_builtin_names = ListBuiltInTemplates();
    m_installed_names = ListUserTemplates();
    m_all_names = m_builtin_names;
    for (const wxString& name : m_installed_names)
        m_all_names.Add(name);
    CreateTemplateButtons(m_builtin_names, m_builtin_row, ID_FIRST_TEMPLATE);
    CreateTemplateButtons(m_installed_names, m_installed_row,
                          ID_FIRST_TEMPLATE + static_cast<int>(m_builtin_names.size()));
}

void VLStartPage::UpdateTemplateVisibility()
{
    const size_t fit = static_cast<size_t>(GetVisibleTemplateCount());
    for (wxBoxSizer* row : {m_builtin_row, m_installed_row}) {
        const size_t count = row->GetItemCount();
        for (size_t i = 0; i < count; ++i)
            row->Show(i, i < std::min(fit, count));
    }
    UpdateMoreButton();
}

void VLStartPage::UpdateMoreButton()
{
    bool hidden = false;
    for (wxBoxSizer* row : {m_builtin_row, m_installed_row}) {
        for (size_t i = 0; i < row->GetItemCount(); ++i)
            hidden = hidden || !row->IsShown(i);
    }
    m_more->Show(hidden);
    // Without installed templates neither their heading nor their empty
    // row keeps any room.
    const bool installed = !m_installed_names.empty();
    m_installed_heading->Show(installed);
    if (wxSizer* column = m_installed_heading->GetContainingSizer())
        column->Show(m_installed_row, installed);
    if (m_top != nullptr)
        m_top->Layout();
}

void VLStartPage::ManageTemplates()
{
    if (MainFrame* frame = Frame()) {
        wxCommandEvent manage(wxEVT_MENU, ::ID_MANAGE_TEMPLATES);
        manage.SetEventObject(frame);
        frame->GetEventHandler()->ProcessEvent(manage);
    }
    RefillTemplates();
    UpdateTemplateVisibility();
    m_top->Layout();
}

// ---- Actions

void VLStartPage::OnTemplateButton(wxCommandEvent& event)
{
    const int n = event.GetId() - ID_FIRST_TEMPLATE;
    if (n < 0 || static_cast<size_t>(n) >= m_all_names.size())
        return;
    const wxString& name = m_all_names[static_cast<size_t>(n)];
    // The first entry is built-in even when an installed one shares its name.
    const bool installed = n > 0 && m_installed_names.Index(name, true) != wxNOT_FOUND;
    DocumentNotebook* notebook = Notebook();
    if (notebook != nullptr && notebook->NewUntitled(name, installed))
        EndModal(wxID_OK);
}

void VLStartPage::OnTemplateRightDown(wxMouseEvent&)
{
    wxMenu menu;
    menu.Append(ID_MANAGE_TEMPLATES, _("&Manage Templates..."));
    if (GetPopupMenuSelectionFromUser(menu) == ID_MANAGE_TEMPLATES)
        ManageTemplates();
}

void VLStartPage::OnMore(wxCommandEvent&)
{
    const Screenplay* before = CurrentScreenplay();
    if (MainFrame* frame = Frame())
        frame->GetFileCommands().ChooseTemplate();
    if (CurrentScreenplay() != before)
        EndModal(wxID_OK);
}

void VLStartPage::OnBrowse(wxCommandEvent&)
{
    const Screenplay* before = CurrentScreenplay();
    if (MainFrame* frame = Frame())
        frame->SendOpenCommand();
    if (CurrentScreenplay() != before) {
        EndModal(wxID_OK);
        return;
    }
    m_browse->SetHot(false);
    m_browse->Refresh();
}

void VLStartPage::OpenDroppedFiles(const wxArrayString& paths)
{
    const Screenplay* before = CurrentScreenplay();
    DocumentNotebook* notebook = Notebook();
    for (const wxString& path : paths) {
        GetPrefs().SetString("Document directory", wxFileName(path).GetPath());
        if (notebook != nullptr)
            notebook->OpenDocument(path);
    }
    if (CurrentScreenplay() != before)
        EndModal(wxID_OK);
}

void VLStartPage::OnDropFiles(wxDropFilesEvent& event)
{
    wxArrayString paths;
    for (int i = 0; i < event.GetNumberOfFiles(); ++i)
        paths.Add(event.GetFiles()[i]);
    OpenDroppedFiles(paths);
}

void VLStartPage::OnMenuKey(wxCommandEvent& event)
{
    if (event.GetId() == wxID_NEW) {
        DocumentNotebook* notebook = Notebook();
        if (notebook != nullptr && notebook->NewUntitled())
            EndModal(wxID_OK);
    } else {
        wxCommandEvent browse(wxEVT_BUTTON, ID_BROWSE);
        OnBrowse(browse);
    }
}

void VLStartPage::OnKeyDown(wxKeyEvent& event)
{
    // Alt+F4 closes the window that has it, the start page, as its close
    // box does: the main window under the page stays open.
    const bool close = event.GetKeyCode() == WXK_F4 && event.GetModifiers() == wxMOD_ALT;
    if (event.GetKeyCode() == WXK_ESCAPE || close) {
        EndModal(wxID_CANCEL);
        return;
    }
    event.Skip();
}

void VLStartPage::OnActivate(wxActivateEvent& event)
{
    if (m_focus != nullptr)
        m_focus->SetFocus();
    event.Skip();
}

void VLStartPage::OnShow(wxShowEvent& event)
{
    if (event.IsShown())
        SetFocus();
    event.Skip();
}

void VLStartPage::OnSize(wxSizeEvent& event)
{
    if (IsShown())
        UpdateTemplateVisibility();
    event.Skip();
}

void VLStartPage::TakeMenuKeys(const wxMenuBar& menus)
{
    std::vector<wxAcceleratorEntry> keys;
    for (const int id : {wxID_NEW, wxID_OPEN}) {
        const wxMenuItem* item = menus.FindItem(id);
        const std::unique_ptr<wxAcceleratorEntry> key(item != nullptr ? item->GetAccel() : nullptr);
        if (key != nullptr)
            keys.emplace_back(key->GetFlags(), key->GetKeyCode(), id);
    }
    if (!keys.empty())
        SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
}
