#include "chrome/toolbarcustomizedialog.h"

#include "app/commandids.h"
#include "chrome/dockart.h"
#include "chrome/toolbar.h"
#include "chrome/toolbarpanel.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "prefs/prefs.h"

#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

enum {
    ID_STATICTEXT_COMMANDS = 6000,
    ID_STATICTEXT_BUTTONS = 6001,
    ID_STATICTEXT_SPACER = 6002,
    ID_COMMANDS_LIST = 6003,
    ID_BUTTONS_LIST = 6004,
    ID_ADD = 6005,
    ID_SEPARATOR = 6006,
    ID_REMOVE = 6007,
    ID_MOVE_UP = 6008,
    ID_MOVE_DOWN = 6009,
    ID_RESET = 6010,
};

// A note, synopsis, bookmark or link command reads "Create ..." or
// "Edit ..." after the current document; the list names what it acts on.
bool HasCreateOrEditLabel(int id)
{
    return id == ID_NOTE_FIRST || id == ID_SYNOPSIS_FIRST || id == ID_BOOKMARK_FIRST ||
           id == ID_LINK_FIRST;
}

void LayOutList(wxListView* list)
{
    const int width = list->GetClientSize().x - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) - 4;
    list->SetColumnWidth(0, std::max(width, 10));
}

}  // namespace

wxBEGIN_EVENT_TABLE(ToolBarCustomizeDialog, VLDialog)
    EVT_SIZE(ToolBarCustomizeDialog::OnSize)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, ToolBarCustomizeDialog::OnListSelected)
    EVT_LIST_ITEM_ACTIVATED(ID_COMMANDS_LIST, ToolBarCustomizeDialog::OnCommandActivated)
    EVT_BUTTON(wxID_OK, ToolBarCustomizeDialog::OnOK)
    EVT_BUTTON(wxID_ANY, ToolBarCustomizeDialog::OnButton)
wxEND_EVENT_TABLE()

ToolBarCustomizeDialog::ToolBarCustomizeDialog(wxWindow* parent, VLToolBarPanel* panel)
    : m_panel(panel), m_toolbar(panel->GetToolBar())
{
    Create(parent, wxID_ANY, _("Customize Toolbar"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, _("Customize toolbar dialog"));
    const double scale = GetDisplayScaleFactor();
    const int b5 = static_cast<int>(5 * scale);
    const int b10 = static_cast<int>(10 * scale);
    const auto add_control = [](wxWindow* control) {
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    };
    const auto make_list = [this, &add_control](int id, const wxString& name) {
        auto* list = new wxListView(this, id, wxDefaultPosition, ConvertDialogToPixels(wxSize(120, 150)),
                                    wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL, wxDefaultValidator,
                                    name);
        list->AppendColumn(wxString(), wxLIST_FORMAT_LEFT, wxLIST_AUTOSIZE);
        add_control(list);
        return list;
    };
    const auto make_button = [this, &add_control](int id, const wxString& label, const wxString& name) {
        auto* button = new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, name);
        add_control(button);
        return button;
    };
    commandsLabel = new wxStaticText(this, ID_STATICTEXT_COMMANDS, _("&Commands:"), wxDefaultPosition,
                                     wxDefaultSize, 0, "ID_STATICTEXT_COMMANDS");
    commandsList = make_list(ID_COMMANDS_LIST, _("Commands list"));
    spacerLabel = new wxStaticText(this, ID_STATICTEXT_SPACER, wxString(), wxDefaultPosition,
                                   wxDefaultSize, 0, "ID_STATICTEXT_SPACER");
    addButton = make_button(ID_ADD, _("&Add >"), _("Add button"));
    separatorButton = make_button(ID_SEPARATOR, _("&Separator"), _("Separator button"));
    removeButton = make_button(ID_REMOVE, _("< &Remove"), _("Remove button"));
    moveUpButton = make_button(ID_MOVE_UP, _("Move &Up"), _("Move up button"));
    moveDownButton = make_button(ID_MOVE_DOWN, _("Move &Down"), _("Move down button"));
    resetButton = make_button(ID_RESET, _("R&eset All"), _("Reset button"));
    buttonsLabel = new wxStaticText(this, ID_STATICTEXT_BUTTONS, _("&Buttons:"), wxDefaultPosition,
                                    wxDefaultSize, 0, "ID_STATICTEXT_BUTTONS");
    buttonsList = make_list(ID_BUTTONS_LIST, _("Buttons list"));
    okButton = make_button(wxID_OK, _("OK"), _("OK button"));
    cancelButton = make_button(wxID_CANCEL, _("Cancel"), _("Cancel button"));

    auto* body = new wxFlexGridSizer(3);
    body->AddGrowableCol(0);
    body->AddGrowableCol(2);
    body->AddGrowableRow(0);
    const auto list_column = [b5](wxStaticText* label, wxListView* list) {
        auto* column = new wxFlexGridSizer(1);
        column->AddGrowableCol(0);
        column->AddGrowableRow(1);
        column->Add(label, 0, wxALL, b5);
        column->Add(list, 1, wxALL | wxEXPAND, b5);
        return column;
    };
    body->Add(list_column(commandsLabel, commandsList), 1, wxEXPAND);
    auto* buttons = new wxFlexGridSizer(1);
    buttons->Add(spacerLabel, 0, wxALL, b5);
    for (wxButton* button : {addButton, separatorButton, removeButton})
        buttons->Add(button, 0, wxALL | wxEXPAND, b5);
    buttons->Add(b10, b10, 1, wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL, b5);
    for (wxButton* button : {moveUpButton, moveDownButton})
        buttons->Add(button, 0, wxALL | wxEXPAND, b5);
    buttons->Add(b10, b10, 1, wxALL | wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL, b5);
    buttons->Add(resetButton, 0, wxALL | wxEXPAND, b5);
    body->Add(buttons, 0, wxEXPAND);
    body->Add(list_column(buttonsLabel, buttonsList), 1, wxEXPAND);

    auto* standard = new wxStdDialogButtonSizer;
    standard->AddButton(okButton);
    standard->AddButton(cancelButton);
    standard->Realize();
    auto* top = new wxFlexGridSizer(1);
    top->AddGrowableCol(0);
    top->AddGrowableRow(0);
    top->Add(body, 1, wxALL | wxEXPAND, b10);
    top->Add(standard, 1, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_RIGHT, b10);
    SetSizer(top);
    top->Fit(this);
    top->SetSizeHints(this);
    okButton->SetDefault();
    okButton->SetFocus();
    CentreOnParent(wxBOTH);
    PopulateCommandsList();
    UpdateControls();
}

ToolBarCustomizeDialog::~ToolBarCustomizeDialog()
{
    // The lists only borrow the image list.
    if (commandsList != nullptr)
        commandsList->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
    if (buttonsList != nullptr)
        buttonsList->SetImageList(nullptr, wxIMAGE_LIST_SMALL);
}

void ToolBarCustomizeDialog::PopulateCommandsList()
{
    const int side = static_cast<int>(16 * GetDisplayScaleFactor());
    m_images = std::make_unique<wxImageList>(side, side, false);
    commandsList->SetImageList(m_images.get(), wxIMAGE_LIST_SMALL);
    buttonsList->SetImageList(m_images.get(), wxIMAGE_LIST_SMALL);
    m_normal_colour = commandsList->GetTextColour();
    if (!m_normal_colour.IsOk())
        m_normal_colour = wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT);
    m_present_colour = wxColour("#808080");
    const wxMenuBar* bar = m_toolbar->GetMainMenuBar();
    for (size_t n = 0; bar != nullptr && n < bar->GetMenuCount(); ++n) {
        if (!m_available.empty())
            m_available.push_back(Row{});
        wxString title = bar->GetMenuLabel(n);
        title.Replace("&", wxString());
        m_available.push_back(Row{title, -1, 0});
        AddMenuCommands(*bar->GetMenu(n));
    }
    wxFont bold = commandsList->GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    for (size_t n = 0; n < m_available.size(); ++n) {
        const Row& row = m_available[n];
        const long at = commandsList->InsertItem(static_cast<long>(n), row.text, row.image);
        commandsList->SetItemData(at, row.command);
        if (row.command == 0)
            commandsList->SetItemFont(at, bold);
    }
    PopulateButtonsList();
}

void ToolBarCustomizeDialog::AddMenuCommands(const wxMenu& menu)
{
    const CommandIconTable& icons = m_toolbar->GetIcons();
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu()) {
            AddMenuCommands(*item->GetSubMenu());
            continue;
        }
        const int id = item->GetId();
        if (item->IsSeparator() || (id >= ID_SYNOPSIS_COLOUR_FIRST && id <= ID_SYNOPSIS_COLOUR_LAST))
            continue;
        const auto name = icons.find(id);
        if (name == icons.end() || name->second.empty())
            continue;
        const wxBitmap icon = LoadCommandIcon(name->second);
        if (!icon.IsOk())
            continue;
        const int image = m_images->Add(icon);
        wxString text = item->GetItemLabelText();
        if (id == wxID_UNDO)
            text = _("Undo");
        else if (id == wxID_REDO)
            text = _("Redo");
        else if (HasCreateOrEditLabel(id) && (text.StartsWith("Edit") || text.StartsWith("Create")))
            text = text.AfterFirst(' ');
        m_available.push_back(Row{text, image, id});
    }
}

void ToolBarCustomizeDialog::InsertButtonRow(long row, const wxString& text, int image, int command)
{
    const long at = buttonsList->InsertItem(row, text, image);
    buttonsList->SetItemData(at, command);
}

void ToolBarCustomizeDialog::PopulateButtonsList()
{
    buttonsList->Freeze();
    buttonsList->DeleteAllItems();
    for (size_t n = 0; n < m_toolbar->GetToolCount(); ++n) {
        const wxAuiToolBarItem* tool = m_toolbar->FindToolByIndex(static_cast<int>(n));
        const long end = buttonsList->GetItemCount();
        if (tool->GetKind() == wxITEM_SEPARATOR) {
            InsertButtonRow(end, wxString(), -1, 0);
            continue;
        }
        for (const Row& row : m_available) {
            if (row.command == tool->GetId()) {
                InsertButtonRow(end, row.text, row.image, row.command);
                break;
            }
        }
    }
    InsertButtonRow(buttonsList->GetItemCount(), wxString(), -1, 0);
    buttonsList->Thaw();
}

int ToolBarCustomizeDialog::ButtonCommand(long row) const
{
    return static_cast<int>(buttonsList->GetItemData(row));
}

int ToolBarCustomizeDialog::AvailableImage(int command) const
{
    if (command == 0)
        return -1;
    for (const Row& row : m_available) {
        if (row.command == command)
            return row.image;
    }
    return -1;
}

void ToolBarCustomizeDialog::UpdateControls()
{
    std::vector<int> present;
    for (long n = 0; n < buttonsList->GetItemCount(); ++n)
        present.push_back(ButtonCommand(n));
    const auto on_toolbar = [&present](int command) {
        return std::find(present.begin(), present.end(), command) != present.end();
    };
    for (size_t n = 0; n < m_available.size(); ++n) {
        const Row& row = m_available[n];
        const bool grey = row.command != 0 && on_toolbar(row.command);
        commandsList->SetItemTextColour(static_cast<long>(n), grey ? m_present_colour : m_normal_colour);
    }
    const long c = commandsList->GetFirstSelected();
    addButton->Enable(c >= 0 && c < static_cast<long>(m_available.size()) &&
                      m_available[static_cast<size_t>(c)].command != 0 &&
                      !on_toolbar(m_available[static_cast<size_t>(c)].command));
    const long s = buttonsList->GetFirstSelected();
    const long n = buttonsList->GetItemCount();
    removeButton->Enable(s >= 0 && s + 1 < n && n > 2);
    moveUpButton->Enable(s > 0 && s + 1 < n);
    moveDownButton->Enable(s >= 0 && s + 2 < n);
    separatorButton->Enable(s > 0 && s + 2 < n && !buttonsList->GetItemText(s).empty() &&
                            !buttonsList->GetItemText(s - 1).empty());
}

void ToolBarCustomizeDialog::OnButton(wxCommandEvent& event)
{
    event.Skip();
    const long c = commandsList->GetFirstSelected();
    long s = buttonsList->GetFirstSelected();
    const long n = buttonsList->GetItemCount();
    // A button acts only on the rows it was enabled for: a selection that
    // has gone since leaves the lists as they are.
    switch (event.GetId()) {
    case ID_ADD: {
        if (!addButton->IsEnabled() || c < 0)
            return;
        if (s < 0)
            s = n - 1;
        buttonsList->Freeze();
        const Row& row = m_available[static_cast<size_t>(c)];
        InsertButtonRow(s, row.text, row.image, row.command);
        ++s;
        break;
    }
    case ID_SEPARATOR:
        if (!separatorButton->IsEnabled() || s < 0)
            return;
        buttonsList->Freeze();
        InsertButtonRow(s, wxString(), -1, 0);
        break;
    case ID_REMOVE:
        if (!removeButton->IsEnabled() || s < 0)
            return;
        buttonsList->Freeze();
        buttonsList->DeleteItem(s);
        break;
    case ID_MOVE_UP:
    case ID_MOVE_DOWN: {
        const bool up = event.GetId() == ID_MOVE_UP;
        if (!(up ? moveUpButton : moveDownButton)->IsEnabled() || s < 0)
            return;
        buttonsList->Freeze();
        const wxString text = buttonsList->GetItemText(s);
        const int command = ButtonCommand(s);
        buttonsList->DeleteItem(s);
        s += up ? -1 : 1;
        InsertButtonRow(s, text, AvailableImage(command), command);
        break;
    }
    case ID_RESET:
        if (ShowMessageBox(_("Reset all toolbar buttons to the default button set?"),
                           _("Reset Toolbar Buttons"), wxOK | wxCANCEL) != wxOK)
            return;
        buttonsList->Freeze();
        m_toolbar->Freeze();
        m_toolbar->SetDefaultTools();
        m_toolbar->Thaw();
        if (auto* manager = dynamic_cast<VLAuiManager*>(wxAuiManager::GetManager(GetParent())))
            manager->Update();
        PopulateButtonsList();
        if (s >= 0)
            buttonsList->Select(s, false);
        if (buttonsList->GetItemCount() > 0)
            buttonsList->EnsureVisible(0);
        GetPrefs().SetString("Application window/Toolbar", wxString());
        GetPrefs().Save();
        buttonsList->Thaw();
        UpdateControls();
        return;
    default:
        return;
    }
    buttonsList->Thaw();
    if (s >= 0 && s < buttonsList->GetItemCount()) {
        buttonsList->Select(s);
        buttonsList->EnsureVisible(s);
    }
    UpdateControls();
}

wxString ToolBarCustomizeDialog::BuildSetting() const
{
    const CommandIconTable& icons = m_toolbar->GetIcons();
    wxString text;
    for (long n = 0; n + 1 < buttonsList->GetItemCount(); ++n) {
        if (!text.empty())
            text += "/";
        if (buttonsList->GetItemText(n).empty())
            continue;
        const auto name = icons.find(ButtonCommand(n));
        if (name != icons.end())
            text += name->second;
    }
    return text;
}

void ToolBarCustomizeDialog::OnOK(wxCommandEvent& /*event*/)
{
    const wxString text = BuildSetting();
    m_toolbar->SetTools(text);
    m_panel->GetEventHandler()->QueueEvent(new wxSizeEvent(m_panel->GetSize(), m_panel->GetId()));
    if (auto* manager = dynamic_cast<VLAuiManager*>(wxAuiManager::GetManager(GetParent())))
        manager->Update();
    GetPrefs().SetString("Application window/Toolbar", text);
    GetPrefs().Save();
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void ToolBarCustomizeDialog::OnCommandActivated(wxListEvent& /*event*/)
{
    if (!addButton->IsEnabled())
        return;
    wxCommandEvent add(wxEVT_BUTTON, ID_ADD);
    add.SetEventObject(addButton);
    OnButton(add);
}

void ToolBarCustomizeDialog::OnListSelected(wxListEvent& event)
{
    UpdateControls();
    event.Skip();
}

void ToolBarCustomizeDialog::OnSize(wxSizeEvent& event)
{
    if (commandsList != nullptr)
        LayOutList(commandsList);
    if (buttonsList != nullptr)
        LayOutList(buttonsList);
    event.Skip();
}
