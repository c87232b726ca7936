#include "reports/managetagsdialog.h"

#include "app/mainwindowservices.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/textleaf.h"
#include "model/xml_util.h"
#include "formatting/colourswatch.h"
#include "reports/tagset.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

wxBEGIN_EVENT_TABLE(TagPreviewCtrl, wxWindow)
    EVT_PAINT(TagPreviewCtrl::OnPaint)
wxEND_EVENT_TABLE()

TagPreviewCtrl::TagPreviewCtrl(wxWindow* parent, wxWindowID id, const wxString& label)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "ID_STATIC_TAGPREVIEW")
{
    SetLabel(label);
    const double scale = GetDisplayScaleFactor(this);
    const int margin = static_cast<int>(4 * scale);
    SetMinSize(GetTextExtent(label) + wxSize(margin, margin));
    Disable();
}

void TagPreviewCtrl::OnPaint(wxPaintEvent& /*event*/)
{
    wxPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxPoint origin = GetClientAreaOrigin();
    const double scale = GetDisplayScaleFactor(this);
    const int inset = static_cast<int>(2 * scale);
    dc.SetTextForeground(wxColour(1, 1, 1));
    dc.SetBrush(wxBrush(BlendColours(GetBackgroundColour(), *wxWHITE, 0.2)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(origin.x + inset, origin.y + inset, size.x - static_cast<int>(4 * scale),
                     size.y - static_cast<int>(4 * scale));
    dc.SetFont(GetFont());
    dc.DrawText(GetLabel(), origin.x + inset, origin.y + inset);
}

wxBEGIN_EVENT_TABLE(ManageTagsDialog, VLDialog)
    EVT_LIST_ITEM_SELECTED(ManageTagsDialog::ID_LIST, ManageTagsDialog::OnListSelected)
    EVT_LIST_ITEM_DESELECTED(ManageTagsDialog::ID_LIST, ManageTagsDialog::OnListDeselected)
    EVT_TEXT(ManageTagsDialog::ID_NAME, ManageTagsDialog::OnNameText)
    EVT_BUTTON(ManageTagsDialog::ID_COLOR, ManageTagsDialog::OnColor)
    EVT_CHECKBOX(ManageTagsDialog::ID_SHOW, ManageTagsDialog::OnShowCheck)
    EVT_BUTTON(ManageTagsDialog::ID_MOVE_UP, ManageTagsDialog::OnMoveUp)
    EVT_BUTTON(ManageTagsDialog::ID_MOVE_DOWN, ManageTagsDialog::OnMoveDown)
    EVT_BUTTON(ManageTagsDialog::ID_ADD, ManageTagsDialog::OnAdd)
    EVT_BUTTON(ManageTagsDialog::ID_DELETE, ManageTagsDialog::OnDelete)
    EVT_BUTTON(ManageTagsDialog::ID_LOAD, ManageTagsDialog::OnLoad)
    EVT_BUTTON(ManageTagsDialog::ID_SAVE, ManageTagsDialog::OnSave)
    EVT_BUTTON(ManageTagsDialog::ID_RESET, ManageTagsDialog::OnReset)
    EVT_BUTTON(wxID_OK, ManageTagsDialog::OnOK)
wxEND_EVENT_TABLE()

ManageTagsDialog::ManageTagsDialog(wxWindow* parent, Screenplay* screenplay)
    : m_screenplay(screenplay), m_categories(screenplay->tag_categories)
{
    Create(parent, wxID_ANY, _("Manage Tags"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX, "dialog");
    for (const Paragraph* p = screenplay->root; p != nullptr; p = p->GetNext()) {
        for (size_t i = 0; i < p->GetLeafCount(); ++i) {
            const ScriptStyle& format = p->GetLeaf(i)->format;
            if (!format.tag_label.empty() && !format.tag_category.empty() &&
                screenplay->FindTagCategory(format.tag_category) >= 0)
                m_used_categories.Add(format.tag_category);
        }
    }
    BuildControls();
    FillList();
    UpdateControls();
}

ManageTagsDialog::~ManageTagsDialog() = default;

void ManageTagsDialog::BuildControls()
{
    const double scale = GetDisplayScaleFactor(this);
    const auto px = [scale](int pixels) { return static_cast<int>(pixels * scale); };

    m_current_set_label = new wxStaticText(this, ID_SET_LABEL, _("C&urrent set:"), wxDefaultPosition,
                                           wxDefaultSize, 0, "ID_STATICTEXT_SET");
    m_list = new wxListView(this, ID_LIST, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL, wxDefaultValidator,
                            "Tag categories list view");
    m_list->InsertColumn(0, wxString());
    m_list->SetMinSize(ConvertDialogToPixels(wxSize(100, 90)));
    m_name_label = new wxStaticText(this, ID_NAME_LABEL, _("Tag &name:"), wxDefaultPosition, wxDefaultSize, 0,
                                    "ID_STATICTEXT_NAME");
    m_name_label->SetMinSize(wxSize(ConvertDialogToPixels(wxSize(120, 0)).x, -1));
    m_name_text = new VLTextCtrl(this, ID_NAME, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, "Name text");
    m_color_label = new wxStaticText(this, ID_COLOR_LABEL, _("&Color:"), wxDefaultPosition, wxDefaultSize, 0,
                                     "ID_STATICTEXT_COLOR");
    const int swatch = static_cast<int>(24 * scale + 0.5);
    m_color_swatch = new VLColorSwatch(this, ID_COLOR, wxDefaultPosition, wxSize(swatch, swatch), 0, "Color selector");
    m_preview = new TagPreviewCtrl(this, ID_PREVIEW, _("Example Tag"));
    m_show_check = new wxCheckBox(this, ID_SHOW, _("S&how in document"), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, "Show checkbox");
    const auto button = [this](int id, const wxString& label, const char* name) {
        return new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    };
    m_up_button = button(ID_MOVE_UP, _("Move &Up"), "Up button");
    m_down_button = button(ID_MOVE_DOWN, _("Move &Down"), "Down button");
    m_add_button = button(ID_ADD, _("&Add"), "Add button");
    m_delete_button = button(ID_DELETE, _("D&elete"), "Delete button");
    m_load_button = button(ID_LOAD, _("&Load..."), "Load button");
    m_save_button = button(ID_SAVE, _("&Save..."), "Save button");
    m_reset_button = button(ID_RESET, _("&Reset"), "Reset button");
    m_ok_button = button(wxID_OK, _("OK"), "OK button");
    m_cancel_button = button(wxID_CANCEL, _("Cancel"), "Cancel button");
    m_ok_button->SetDefault();

    auto* left = new wxFlexGridSizer(1, 0, 0);
    left->AddGrowableRow(1);
    left->AddGrowableCol(0);
    left->Add(m_current_set_label, 0, wxALL, px(5));
    left->Add(m_list, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, px(5));

    auto* colour_row = new wxFlexGridSizer(3, 0, 0);
    colour_row->Add(m_color_label, 0, wxALL | wxALIGN_CENTER_VERTICAL, px(5));
    colour_row->Add(m_color_swatch, 0, wxALL | wxALIGN_CENTER_VERTICAL, px(5));
    colour_row->Add(m_preview, 0, wxALL | wxALIGN_CENTER_VERTICAL, px(5));
    auto* moves = new wxFlexGridSizer(1, 0, 0);
    moves->AddGrowableCol(0);
    moves->Add(m_up_button, 0, wxEXPAND | wxALL, px(5));
    moves->Add(m_down_button, 0, wxEXPAND | wxALL, px(5));
    auto* right = new wxFlexGridSizer(1, 0, 0);
    right->AddGrowableCol(0);
    right->AddGrowableRow(4);
    right->Add(m_name_label, 0, wxALL, px(5));
    right->Add(m_name_text, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, px(5));
    right->AddSpacer(0);
    right->Add(colour_row);
    right->Add(m_show_check, 0, wxALL, px(5));
    right->Add(0, 0, 1, wxEXPAND | wxALL, px(5));
    right->Add(moves, 0, wxEXPAND);

    auto* top = new wxFlexGridSizer(2, 0, 0);
    top->AddGrowableCol(0);
    top->AddGrowableRow(0);
    top->Add(left, 1, wxEXPAND);
    top->Add(right, 0, wxEXPAND | wxLEFT, px(5));

    auto* buttons = new wxFlexGridSizer(3, 0, 0);
    for (wxButton* b : {m_add_button, m_delete_button})
        buttons->Add(b, 0, wxALL | wxALIGN_CENTER, px(5));
    buttons->AddSpacer(0);
    for (wxButton* b : {m_load_button, m_save_button, m_reset_button})
        buttons->Add(b, 0, wxALL | wxALIGN_CENTER, px(5));

    auto* standard = new wxStdDialogButtonSizer();
    standard->AddButton(m_ok_button);
    standard->AddButton(m_cancel_button);
    standard->Realize();

    auto* sizer = new wxFlexGridSizer(1, 0, 0);
    sizer->AddGrowableCol(0);
    sizer->AddGrowableRow(0);
    sizer->Add(top, 1, wxEXPAND | wxALL, px(10));
    sizer->Add(buttons, 0, wxLEFT | wxRIGHT, px(10));
    sizer->Add(standard, 0, wxALL | wxALIGN_RIGHT, px(10));
    sizer->AddSpacer(px(5));
    SetSizerAndFit(sizer);
    SetMinSize(GetSize());
    CentreOnParent();

    for (wxWindow* control :
         std::initializer_list<wxWindow*>{m_list, m_name_text, m_color_swatch, m_show_check, m_up_button,
                                          m_down_button, m_add_button, m_delete_button, m_load_button,
                                          m_save_button, m_reset_button, m_ok_button, m_cancel_button})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    m_ok_button->SetFocus();
}

void ManageTagsDialog::FillList()
{
    // Emptying the list may report the selected row's deselection; the
    // selection index stays what it was.
    const int selection = m_selection;
    m_list->DeleteAllItems();
    m_selection = selection;
    const int width = m_list->GetClientSize().GetWidth() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) - 4;
    m_list->SetColumnWidth(0, std::max(width, 20));
    for (size_t i = 0; i < m_categories.size(); ++i) {
        const long row = m_list->InsertItem(static_cast<long>(i), m_categories[i].name);
        m_list->SetItemTextColour(row, wxColour(1, 1, 1));
        m_list->SetItemBackgroundColour(row, BlendColours(wxColour(m_categories[i].color), *wxWHITE, 0.5));
    }
}

void ManageTagsDialog::UpdateControls()
{
    const bool selected = m_selection >= 0 && !m_categories.empty();
    if (selected) {
        const TagCategory& category = m_categories[static_cast<size_t>(m_selection)];
        m_name_text->ChangeValue(category.name);
        m_color_swatch->SetColor(wxColour(category.color));
        m_preview->SetBackgroundColour(m_color_swatch->GetColor());
        m_preview->Show();
        m_preview->Refresh();
        m_show_check->SetValue(category.show);
        m_list->Select(m_selection);
    } else {
        m_name_text->ChangeValue(wxString());
        m_color_swatch->SetColor(GetBackgroundColour());
        m_preview->Hide();
        m_show_check->SetValue(false);
        const long row = m_list->GetFirstSelected();
        if (row >= 0)
            m_list->Select(row, false);
    }
    m_name_text->Enable(selected);
    m_color_swatch->Enable(selected);
    m_show_check->Enable(selected);
    m_up_button->Enable(selected && m_selection > 0);
    m_down_button->Enable(selected && static_cast<size_t>(m_selection) + 1 < m_categories.size());
    m_delete_button->Enable(selected);
    Layout();
}

void ManageTagsDialog::ScrollToSelection()
{
    if (m_selection >= 0)
        m_list->EnsureVisible(m_selection);
}

void ManageTagsDialog::OnListSelected(wxListEvent& event)
{
    if (event.GetIndex() == m_selection)
        return;
    m_selection = static_cast<int>(event.GetIndex());
    UpdateControls();
}

void ManageTagsDialog::OnListDeselected(wxListEvent& /*event*/)
{
    m_selection = -1;
    UpdateControls();
}

void ManageTagsDialog::OnNameText(wxCommandEvent& /*event*/)
{
    if (m_selection < 0)
        return;
    m_categories[static_cast<size_t>(m_selection)].name = m_name_text->GetValue();
    m_list->SetItemText(m_selection, m_name_text->GetValue());
}

void ManageTagsDialog::OnColor(wxCommandEvent& /*event*/)
{
    if (m_selection < 0)
        return;
    const wxColour colour = m_color_swatch->GetColor();
    m_categories[static_cast<size_t>(m_selection)].color = ColourToXml(colour);
    m_list->SetItemBackgroundColour(m_selection, BlendColours(colour, *wxWHITE, 0.5));
    m_preview->SetBackgroundColour(colour);
    m_preview->Refresh();
}

void ManageTagsDialog::OnShowCheck(wxCommandEvent& /*event*/)
{
    if (m_selection >= 0)
        m_categories[static_cast<size_t>(m_selection)].show = m_show_check->GetValue();
}

void ManageTagsDialog::MoveSelected(int by)
{
    const int from = m_selection;
    const int target = from + by;
    if (from < 0 || target < 0 || static_cast<size_t>(target) >= m_categories.size())
        return;
    // Clearing the row's state may report a deselection, which clears
    // m_selection.
    m_list->Select(from, false);
    std::swap(m_categories[static_cast<size_t>(from)], m_categories[static_cast<size_t>(target)]);
    FillList();
    m_selection = target;
    UpdateControls();
    ScrollToSelection();
}

void ManageTagsDialog::OnMoveUp(wxCommandEvent& /*event*/)
{
    MoveSelected(-1);
}

void ManageTagsDialog::OnMoveDown(wxCommandEvent& /*event*/)
{
    MoveSelected(1);
}

void ManageTagsDialog::OnAdd(wxCommandEvent& /*event*/)
{
    m_categories.emplace_back(_("New Tag"), "#FF0000", wxString(), true);
    m_selection = static_cast<int>(m_categories.size()) - 1;
    FillList();
    UpdateControls();
    ScrollToSelection();
    m_name_text->SetFocus();
    m_name_text->SelectAll();
}

void ManageTagsDialog::OnDelete(wxCommandEvent& /*event*/)
{
    if (m_selection < 0 || m_categories.empty())
        return;
    const TagCategory& category = m_categories[static_cast<size_t>(m_selection)];
    const int used = m_used_categories.Index(category.uuid, true);
    if (used != wxNOT_FOUND) {
        const wxString message = wxString::Format(
            _("There are existing %s tags in the document. You may want to change or untag them first.\n\n"
              "Delete anyway?"),
            category.name);
        if (ShowMessageBox(message, _("Existing Tags"), wxOK | wxCANCEL | wxICON_WARNING, this) != wxOK)
            return;
        m_used_categories.RemoveAt(static_cast<size_t>(used));
    }
    m_categories.erase(m_categories.begin() + m_selection);
    if (m_selection > static_cast<int>(m_categories.size()) - 1)
        --m_selection;
    FillList();
    UpdateControls();
    ScrollToSelection();
}

namespace {

// The file dialog of Load and Save, run over the main window; the chosen
// path, or empty when cancelled.
wxString ChooseTagSetFile(const wxString& title, long style)
{
    MainWindowServices* main_window = GetMainWindow();
    VLFileDialog dialog(main_window != nullptr ? main_window->GetWindow() : nullptr, title, wxString(),
                        wxString::Format("%s.%s", _("Untitled"), kTagSetExtension),
                        wxString::Format(_("Tag set (*.%s)|*.%s"), kTagSetExtension, kTagSetExtension), style,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    dialog.Centre();
    if (ShowModalDialog(main_window, &dialog) != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

}  // namespace

void ManageTagsDialog::OnLoad(wxCommandEvent& /*event*/)
{
    const wxString path = ChooseTagSetFile(_("Load Tags"), wxFD_OPEN);
    if (path.empty())
        return;
    switch (ReadTagSetFile(path, m_categories)) {
    case TagSetRead::kNotXml:
        ShowMessageBox(_("The tag set could not be loaded: the file is not a readable tag set."), _("Load Tags"),
                       wxOK | wxICON_WARNING, this);
        return;
    case TagSetRead::kNotTagSet:
        ShowMessageBox(_("Not a valid tag set file."), _("Load Tags"), wxOK | wxICON_WARNING, this);
        return;
    case TagSetRead::kRead:
        break;
    }
    m_selection = -1;
    FillList();
    UpdateControls();
}

void ManageTagsDialog::OnSave(wxCommandEvent& /*event*/)
{
    wxString path = ChooseTagSetFile(_("Save Tags"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    if (!wxFileName(path).HasExt())
        path += wxString(".") + kTagSetExtension;
    if (!WriteTagSetFile(path, m_categories))
        ShowMessageBox(_("Unable to save tags."), _("Save Tags"), wxOK | wxICON_WARNING, this);
}

void ManageTagsDialog::OnReset(wxCommandEvent& /*event*/)
{
    if (ShowMessageBox(_("Reset all tags to the initial default list?"), _("Reset Tags"), wxOK | wxCANCEL, this) !=
        wxOK)
        return;
    // The defaults come from the model; the document's own list ends as it
    // began.
    TagCategoryArray kept = m_screenplay->tag_categories;
    m_screenplay->CreateDefaultTagCategories();
    m_categories = m_screenplay->tag_categories;
    m_screenplay->tag_categories = std::move(kept);
    if (m_selection >= static_cast<int>(m_categories.size()))
        m_selection = -1;
    FillList();
    UpdateControls();
}

void ManageTagsDialog::OnOK(wxCommandEvent& /*event*/)
{
    for (size_t i = 0; i < m_categories.size(); ++i) {
        if (!m_categories[i].name.empty())
            continue;
        ShowMessageBox(_("Tag name cannot be blank."), _("Blank Tag Name"), wxOK | wxICON_WARNING, this);
        m_list->Select(static_cast<long>(i));
        m_selection = static_cast<int>(i);
        UpdateControls();
        return;
    }
    // Tags are chosen and reported by their category's name: two of one
    // name could not be told apart.
    for (size_t i = 1; i < m_categories.size(); ++i) {
        const wxString name = TrimText(m_categories[i].name, true);
        const bool taken = std::any_of(m_categories.begin(), m_categories.begin() + static_cast<std::ptrdiff_t>(i),
                                       [&](const TagCategory& before) {
                                           return CompareText(TrimText(before.name, true), name, false) == 0;
                                       });
        if (!taken)
            continue;
        ShowMessageBox(wxString::Format(_("There is already a tag named '%s'."), m_categories[i].name),
                       _("Duplicate Tag Name"), wxOK | wxICON_WARNING, this);
        m_list->Select(static_cast<long>(i));
        m_selection = static_cast<int>(i);
        UpdateControls();
        return;
    }
    m_screenplay->tag_categories = m_categories;
    EndModal(wxID_OK);
}
