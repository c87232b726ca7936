#include "navigation/listpanel.h"

#include "app/mainframe.h"
#include "app/mainwindowservices.h"
#include "foundation/charclass.h"
#include "foundation/dialogparts.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"
#include "model/collaborationservices.h"
#include "model/scriptchange.h"
#include "navigation/findbar.h"
#include "navigation/listdialog.h"
#include "foundation/theme.h"
#include "commands/scripteditor.h"
#include "view/scriptviewer.h"

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/srchctrl.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

wxString EntryPrompt()
{
    return _("(Capitalized as it would be normally, Capitals not CAPITALS)");
}

}  // namespace

// ---- ListItemEditDialog

ListItemEditDialog::ListItemEditDialog(wxWindow* panel, const wxString& prompt, const wxString& title,
                                       const wxString& value)
{
    Create(wxGetTopLevelParent(panel), wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           "List item edit dialog");
    const int five = static_cast<int>(5 * GetDisplayScaleFactor(this));
    auto* main = new wxBoxSizer(wxVERTICAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, 6000, prompt, wxDefaultPosition, wxDefaultSize, 0, "ID_STATICTEXT"), 0,
                wxALL, five);
    m_field = new VLTextCtrl(this, 6001, value, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                             "Text control");
    column->Add(m_field, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, five);
    main->Add(column, 1, wxEXPAND | wxALL, 2 * five);
    m_column = column;
    const OKCancelRow buttons = MakeOKCancelRow(this);
    buttons.ok->SetDefault();
    main->Add(buttons.sizer, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 2 * five);
    SetSizer(main);
    for (wxWindow* control : std::initializer_list<wxWindow*>{m_field, buttons.ok, buttons.cancel})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    FinishLayout();
    m_field->SetFocus();
}

void ListItemEditDialog::FinishLayout()
{
    GetSizer()->SetSizeHints(this);
    Centre();
}

wxString ListItemEditDialog::GetValue() const
{
    return m_field->GetValue();
}

// ---- ListPanel

wxBEGIN_EVENT_TABLE(ListPanel, VLPanel)
    EVT_SET_FOCUS(ListPanel::OnSetFocus)
    EVT_KILL_FOCUS(ListPanel::OnKillFocus)
    EVT_SIZE(ListPanel::OnSizeEvent)
    EVT_LIST_ITEM_SELECTED(wxID_ANY, ListPanel::OnItemSelected)
    EVT_LIST_ITEM_DESELECTED(wxID_ANY, ListPanel::OnItemDeselected)
    EVT_LIST_ITEM_ACTIVATED(wxID_ANY, ListPanel::OnItemActivated)
    EVT_BUTTON(ListPanel::ID_EDIT, ListPanel::OnEditEvent)
    EVT_MENU(ListPanel::ID_EDIT, ListPanel::OnEditEvent)
    EVT_BUTTON(ListPanel::ID_ADD, ListPanel::OnAdd)
    EVT_MENU(ListPanel::ID_ADD, ListPanel::OnAdd)
    EVT_BUTTON(ListPanel::ID_DELETE, ListPanel::OnDelete)
    EVT_MENU(ListPanel::ID_DELETE, ListPanel::OnDelete)
    EVT_BUTTON(ListPanel::ID_REBUILD, ListPanel::OnRebuildEvent)
    EVT_MENU(ListPanel::ID_REBUILD, ListPanel::OnRebuildEvent)
    EVT_BUTTON(ListPanel::ID_SORT, ListPanel::OnSortEvent)
    EVT_MENU(ListPanel::ID_SORT, ListPanel::OnSortEvent)
    EVT_MENU(wxID_FIND, ListPanel::OnFindNext)
wxEND_EVENT_TABLE()

ListPanel::ListPanel(wxWindow* parent, long list_style)
{
    Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxWANTS_CHARS, "List panel");
    m_dialog = dynamic_cast<ListDialog*>(parent);
    m_margin = static_cast<int>(8 * GetDisplayScaleFactor(this));
    m_list = new wxListCtrl(this, ID_LIST, wxDefaultPosition, wxSize(16, 16),
                            list_style | wxLC_SINGLE_SEL | (m_dialog != nullptr ? 0 : wxBORDER_NONE),
                            wxDefaultValidator, _("List"));
    if (list_style & wxLC_REPORT)
        m_list->InsertColumn(0, wxString());
    struct Spec {
        int id;
        const char* label;
        const char* name;
        int width;
    };
    const Spec specs[kButtonCount] = {{ID_EDIT, "Edit...", "Edit button", 40},
                                      {ID_ADD, "+", "Add button", 16},
                                      {ID_DELETE, "-", "Delete button", 16},
                                      {ID_REBUILD, "Rebuild...", "Rebuild button", 40},
                                      {ID_SORT, "Sort", "Sort button", 40}};
    int x = m_margin;
    for (int n = 0; n < kButtonCount; ++n) {
        const Spec& spec = specs[n];
        const wxString label = n == 1 || n == 2 ? wxString(spec.label) : wxGetTranslation(spec.label);
        if (n == 3)
            x = m_margin;
        m_buttons[n] = new wxButton(this, spec.id, label, wxPoint(x, 0), wxDefaultSize,
                                    wxBORDER_NONE | wxBU_EXACTFIT, wxDefaultValidator,
                                    wxGetTranslation(spec.name));
        // The toolkit's buttons need more room than the small ones the
        // widths were chosen for: never narrower than their label.
        m_buttons[n]->SetSize(std::max(FromDIP(spec.width), m_buttons[n]->GetBestSize().GetWidth()), -1);
        x += m_buttons[n]->GetSize().GetWidth() + m_margin;
    }
    m_buttons[1]->SetToolTip(_("Add"));
    m_buttons[2]->SetToolTip(_("Remove"));
    m_list->Bind(wxEVT_CONTEXT_MENU, &ListPanel::OnContextMenu, this);
    AddToTabOrder(m_list, &VLPanel::OnControlKeyDown);
    for (wxButton* button : m_buttons)
        AddToTabOrder(button, &VLPanel::OnControlKeyDown);
}

Screenplay* ListPanel::GetScreenplay() const
{
    if (m_dialog != nullptr)
        return m_dialog->GetScreenplay();
    auto* frame = dynamic_cast<MainFrame*>(GetMainWindow());
    return frame != nullptr ? frame->GetScreenplay() : nullptr;
}

void ListPanel::Bind(wxArrayString& items, int32_t& selection)
{
    m_items = &items;
    m_selection = &selection;
}

void ListPanel::Unbind()
{
    m_items = nullptr;
    m_selection = nullptr;
    if (!m_suppress_populate)
        m_list->DeleteAllItems();
}

void ListPanel::SizeColumn()
{
    if (m_list->InReportView())
        m_list->SetColumnWidth(
            0, std::max(m_list->GetSize().GetWidth() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) - 4, 10));
}

void ListPanel::Populate()
{
    if (m_suppress_populate || m_items == nullptr)
        return;
    m_list->DeleteAllItems();
    for (size_t n = 0; n < m_items->GetCount(); ++n)
        m_list->InsertItem(static_cast<long>(n), UpperCase((*m_items)[n]));
    SizeColumn();
    *m_selection = -1;
    UpdateButtons();
}

void ListPanel::UpdateButtons()
{
    const bool selected = m_list->GetSelectedItemCount() > 0;
    m_buttons[0]->Enable(selected);
    m_buttons[2]->Enable(selected);
    Refresh();
    if (m_dialog != nullptr && m_dialog->IsConstructed())
        m_dialog->FollowPanelButtons();
}

void ListPanel::ListsChanged()
{
    if (Screenplay* screenplay = GetScreenplay())
        screenplay->SetModified(true);
    AnnounceLists();
}

void ListPanel::AnnounceLists()
{
    Screenplay* screenplay = GetScreenplay();
    if (screenplay == nullptr)
        return;
    // This panel shows the change already; refilling it would lose its
    // selection.
    const bool suppressed = m_suppress_populate;
    m_suppress_populate = true;
    screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Lists));
    m_suppress_populate = suppressed;
    const ScriptViewer* view = m_dialog != nullptr ? m_dialog->GetScriptViewer() : GetScriptViewer();
    if (view != nullptr) {
        if (CollaborationServices* session = view->GetCollaboration())
            session->SendLists(false);
    }
}

ScriptViewer* ListPanel::GetScriptViewer() const
{
    auto* frame = dynamic_cast<MainFrame*>(GetMainWindow());
    return frame != nullptr ? frame->GetScriptViewer() : nullptr;
}

bool ListPanel::IsCurrentPage() const
{
    if (IsInDialog())
        return true;
    auto* frame = dynamic_cast<MainFrame*>(GetMainWindow());
    const wxAuiNotebook* notebook = frame != nullptr ? frame->GetFormatNotebook() : nullptr;
    // The notebook's page is this panel or the holder it was built in.
    const wxWindow* page = notebook != nullptr ? notebook->GetCurrentPage() : nullptr;
    return page != nullptr && (page == this || page == GetParent());
}

void ListPanel::UpdateForActiveView()
{
    if (!IsCurrentPage())
        return;
    if (GetScriptViewer() != nullptr) {
        Enable(true);
        UpdateButtons();
        m_list->Refresh();
    } else {
        m_list->DeleteAllItems();
        Enable(false);
    }
}

void ListPanel::ApplyColours()
{
    if (IsInDialog())
        return;
    SetBackgroundColour(GetThemeBackgroundColour());
    m_list->SetForegroundColour(GetThemeTextColour());
    m_list->SetBackgroundColour(GetThemeControlBackgroundColour());
    for (wxButton* button : m_buttons) {
        button->SetForegroundColour(GetThemeTextColour());
        button->SetBackgroundColour(GetThemeSecondaryBackgroundColour());
    }
    m_list->Refresh(true);
    m_list->Update();
}

void ListPanel::OnSize(wxSizeEvent& event)
{
    const wxSize client = GetClientSize();
    int height = std::max(client.GetHeight() - FromDIP(56) - GetExtraButtonHeight(), FromDIP(40));
    if (m_chooser != nullptr)
        height -= m_chooser->GetPosition().y + m_chooser->GetSize().GetHeight() - 1;
    m_list->SetSize(event.GetSize().GetWidth() - 2 * m_margin, height);
    SizeColumn();
    m_list->Move(m_margin, m_margin);
    PlaceButtonRows(m_margin + height);
    if (m_dialog != nullptr && m_dialog->IsConstructed())
        m_dialog->AlignButtons();
}

int ListPanel::GetExtraButtonHeight() const
{
    // The rows were laid out for buttons 2 margins high.
    return std::max(0, 2 * (m_buttons[0]->GetSize().GetHeight() - 2 * m_margin));
}

void ListPanel::PlaceButtonRows(int bottom)
{
    const int second = bottom + 3 * m_margin - 1 + std::max(0, m_buttons[0]->GetSize().GetHeight() - 2 * m_margin);
    for (int n = 0; n < kButtonCount; ++n)
        m_buttons[n]->Move(m_buttons[n]->GetPosition().x, n < 3 ? bottom + m_margin - 1 : second);
}

void ListPanel::OnSetFocus(wxFocusEvent& /*event*/)
{
    m_list->SetFocus();
}

void ListPanel::OnItemSelected(wxListEvent& event)
{
    if (m_selection != nullptr)
        *m_selection = static_cast<int32_t>(event.GetIndex());
    UpdateButtons();
}

void ListPanel::OnItemDeselected(wxListEvent& /*event*/)
{
    if (m_selection != nullptr)
        *m_selection = -1;
    UpdateButtons();
}

void ListPanel::OnItemActivated(wxListEvent& /*event*/)
{
    // Docked or in the lists dialog, a double click edits the entry, as the
    // buttons' help says: typing it into the script would replace whatever
    // the writer has selected there.
    wxCommandEvent edit;
    OnEdit(edit);
}

void ListPanel::OnFindNext(wxCommandEvent& /*event*/)
{
    if (m_items == nullptr || m_selection == nullptr || *m_selection < 0 ||
        *m_selection >= static_cast<int32_t>(m_items->GetCount()))
        return;
    auto* frame = dynamic_cast<MainFrame*>(GetMainWindow());
    FindPanel* bar = frame != nullptr ? frame->Panes().GetFindPanel() : nullptr;
    if (bar == nullptr)
        return;
    const wxString entry = UpperCase((*m_items)[static_cast<size_t>(*m_selection)]);
    wxCommandEvent find(wxEVT_MENU, wxID_FIND);
    find.SetEventObject(frame);
    frame->ProcessWindowEvent(find);
    bar->GetSearchBox()->SetValue(entry);
    wxCommandEvent search(wxEVT_SEARCH, FindPanel::ID_SEARCH_BOX);
    bar->OnSearch(search);
}

ListItemEditDialog* ListPanel::CreateItemDialog(const wxString& title, const wxString& value, int /*index*/)
{
    return new ListItemEditDialog(this, EntryPrompt(), title, value);
}

bool ListPanel::RunItemDialog(const wxString& title, const wxString& value, int index, wxString& result)
{
    m_suppress_populate = true;
    ListItemEditDialog* dialog = CreateItemDialog(title, value, index);
    const bool ok = ShowModalDialog(GetMainWindow(), dialog) == wxID_OK;
    if (ok) {
        result = dialog->GetValue();
        ReadItemDialog(*dialog);
    }
    dialog->Destroy();
    m_suppress_populate = false;
    return ok;
}

void ListPanel::OnAdd(wxCommandEvent& /*event*/)
{
    if (m_items == nullptr)
        return;
    const wxString title = _("Add List Entry");
    wxString value;
    if (!RunItemDialog(title, wxString(), -1, value)) {
        UpdateButtons();
        return;
    }
    if (value.empty()) {
        ShowMessageBox(_("Entry cannot be empty."), title, wxICON_EXCLAMATION);
        return;
    }
    if (m_items->Index(value, false) != wxNOT_FOUND) {
        ShowMessageBox(_("Item already exists."), title, wxICON_EXCLAMATION);
        return;
    }
    AddItem(value);
    ListsChanged();
    UpdateButtons();
}

void ListPanel::OnEdit(wxCommandEvent& /*event*/)
{
    if (m_items == nullptr || *m_selection < 0 || *m_selection >= static_cast<int32_t>(m_items->GetCount()) ||
        m_list->GetItemState(*m_selection, wxLIST_STATE_SELECTED) == 0)
        return;
    const int index = *m_selection;
    const wxString title = _("Edit List Entry");
    wxString value;
    MainWindowServices* main = GetMainWindow();
    if (!RunItemDialog(title, (*m_items)[index], index, value)) {
        if (main != nullptr && main->GetWindow() != nullptr)
            main->GetWindow()->Refresh();
        UpdateButtons();
        return;
    }
    if (value.empty()) {
        ShowMessageBox(_("Entry cannot be empty."), title, wxICON_EXCLAMATION);
        return;
    }
    const int same = m_items->Index(value, true);
    if (same != wxNOT_FOUND && same != index) {
        ShowMessageBox(_("Item already exists."), title, wxICON_EXCLAMATION);
        return;
    }
    SetItem(index, value);
    ListsChanged();
    if (main != nullptr && main->GetWindow() != nullptr)
        main->GetWindow()->Refresh();
    UpdateButtons();
}

void ListPanel::OnDelete(wxCommandEvent& /*event*/)
{
    if (m_items == nullptr || *m_selection < 0)
        return;
    const int index = *m_selection;
    if (index < static_cast<int>(m_items->GetCount()) && ConfirmDelete(index))
        RemoveItem(index);
    if (m_list->GetItemCount() == 0)
        *m_selection = -1;
    UpdateButtons();
    ListsChanged();
}

void ListPanel::OnSort(wxCommandEvent& /*event*/)
{
    if (m_items == nullptr)
        return;
    SortItems();
    if (Screenplay* screenplay = GetScreenplay())
        screenplay->SetModified(true);
    Populate();
    AnnounceLists();
}

void ListPanel::AddItem(const wxString& name)
{
    m_items->Add(name);
    m_list->InsertItem(m_list->GetItemCount(), UpperCase(name));
}

void ListPanel::SetItem(int index, const wxString& name)
{
    (*m_items)[static_cast<size_t>(index)] = name;
    m_list->SetItemText(index, UpperCase(name));
}

void ListPanel::RemoveItem(int index)
{
    m_items->RemoveAt(static_cast<size_t>(index));
    m_list->DeleteItem(*m_selection);
}

void ListPanel::SortItems()
{
    m_items->Sort([](const wxString& a, const wxString& b) { return CompareText(a, b, false); });
}

std::unique_ptr<wxMenu> ListPanel::BuildContextMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    const bool selected = m_list->GetSelectedItemCount() > 0;
    if (selected)
        menu->Append(ID_EDIT, m_buttons[0]->GetLabel());
    menu->Append(ID_ADD, m_buttons[1]->GetToolTipText() + "...");
    if (selected) {
        menu->AppendSeparator();
        menu->Append(ID_DELETE, m_buttons[2]->GetToolTipText());
        menu->AppendSeparator();
        menu->Append(wxID_FIND, _("Find Next..."));
    }
    menu->AppendSeparator();
    menu->Append(ID_REBUILD, m_buttons[3]->GetLabel());
    if (m_buttons[4]->IsShown())
        menu->Append(ID_SORT, m_buttons[4]->GetLabel());
    return menu;
}

void ListPanel::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint point = event.GetPosition();
    if (point == wxDefaultPosition) {
        // Asked for from the keyboard: at the corner of the selected row.
        long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        wxRect rect;
        m_list->GetItemRect(row < 0 ? 0 : row, rect);
        point = m_list->ClientToScreen(rect.GetBottomRight() - wxPoint(1, 1));
    }
    m_list->SetFocus();
    int flags = 0;
    const long hit = m_list->HitTest(m_list->ScreenToClient(point), flags);
    if (hit >= 0) {
        m_list->SetItemState(hit, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    } else {
        for (long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row >= 0;
             row = m_list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            m_list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
    }
    std::unique_ptr<wxMenu> menu = BuildContextMenu();
    if (auto* frame = dynamic_cast<MainFrame*>(GetMainWindow()))
        frame->ShortcutLabel(menu.get());
    PopupMenu(menu.get(), ScreenToClient(point));
}
