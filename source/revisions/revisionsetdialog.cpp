#include "revisions/revisionsetdialog.h"

#include "app/mainwindowservices.h"
#include "foundation/colours.h"
#include "foundation/dialogparts.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/textleaf.h"
#include "revisions/revisionset.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

constexpr int kRevisionColourCount = 10;

}  // namespace

wxBEGIN_EVENT_TABLE(RevisionSetDialog, VLDialog)
    EVT_BUTTON(wxID_OK, RevisionSetDialog::OnOK)
    EVT_LISTBOX(RevisionSetDialog::ID_LEVELS, RevisionSetDialog::OnLevelSelected)
    EVT_TEXT(RevisionSetDialog::ID_NAME, RevisionSetDialog::OnNameText)
    EVT_CHOICE(RevisionSetDialog::ID_COLOR, RevisionSetDialog::OnColorChoice)
    EVT_TEXT(RevisionSetDialog::ID_MARK, RevisionSetDialog::OnMarkText)
    EVT_BUTTON(RevisionSetDialog::ID_MOVE_UP, RevisionSetDialog::OnMoveUp)
    EVT_BUTTON(RevisionSetDialog::ID_MOVE_DOWN, RevisionSetDialog::OnMoveDown)
    EVT_BUTTON(RevisionSetDialog::ID_ADD, RevisionSetDialog::OnAdd)
    EVT_BUTTON(RevisionSetDialog::ID_DELETE, RevisionSetDialog::OnDelete)
    EVT_BUTTON(RevisionSetDialog::ID_LOAD, RevisionSetDialog::OnLoad)
    EVT_BUTTON(RevisionSetDialog::ID_SAVE, RevisionSetDialog::OnSave)
    EVT_BUTTON(RevisionSetDialog::ID_RESET, RevisionSetDialog::OnReset)
wxEND_EVENT_TABLE()

RevisionSetDialog::RevisionSetDialog(wxWindow* parent, Screenplay& screenplay) : m_screenplay(&screenplay)
{
    Create(parent, wxID_ANY, _("Revisions Set"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           "dialog");
    BuildControls();
    for (int c = 0; c < kRevisionColourCount; ++c)
        m_colour->Append(GetRevisionColourName(c));
    m_levels->Append(screenplay.revision_names);
    m_colour_indexes = screenplay.revision_color_indices;
    m_marks = screenplay.revision_marks;
    UpdateControls();
    CollectUsedRevisions();
}

RevisionSetDialog::~RevisionSetDialog() = default;

void RevisionSetDialog::BuildControls()
{
    const int inner = ScaledPixels(this, 5);
    const int outer = ScaledPixels(this, 10);
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* row = new wxBoxSizer(wxHORIZONTAL);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(new wxStaticText(this, ID_SET_LABEL, _("C&urrent set:"), wxDefaultPosition, wxDefaultSize, 0,
                               "ID_STATICTEXT_SET"),
              0, wxALL, inner);
    m_levels = new wxListBox(this, ID_LEVELS, wxDefaultPosition, ConvertDialogToPixels(wxSize(90, 90)), 0, nullptr,
                             wxLB_SINGLE, wxDefaultValidator, "Current set listbox");
    left->Add(m_levels, 1, wxEXPAND | wxALL, inner);
    row->Add(left, 0, wxEXPAND);

    auto* right = new wxBoxSizer(wxVERTICAL);
    m_level_label = new wxStaticText(this, ID_LEVEL_LABEL, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                                     "ID_STATICTEXT_LEVEL");
    right->Add(new wxStaticText(this, ID_NAME_LABEL, _("Revision &name:"), wxDefaultPosition, wxDefaultSize, 0,
                                "ID_STATICTEXT_NAME"),
               0, wxLEFT | wxRIGHT | wxTOP, inner);
    m_name = new VLTextCtrl(this, ID_NAME, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "Name text");
    right->Add(m_name, 0, wxEXPAND | wxALL, inner);
    right->AddSpacer(inner);
    right->Add(new wxStaticText(this, ID_COLOR_LABEL, _("&Color:"), wxDefaultPosition, wxDefaultSize, 0,
                                "ID_STATICTEXT_COLOR"),
               0, wxLEFT | wxRIGHT | wxTOP, inner);
    m_colour = new wxChoice(this, ID_COLOR, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                            "Color choice");
    right->Add(m_colour, 0, wxEXPAND | wxALL, inner);
    right->AddSpacer(inner);
    auto* mark_row = new wxBoxSizer(wxHORIZONTAL);
    mark_row->Add(new wxStaticText(this, ID_MARK_LABEL, _("&Mark:"), wxDefaultPosition, wxDefaultSize, 0,
                                   "ID_STATICTEXT_MARK"),
                  0, wxALIGN_CENTER_VERTICAL | wxALL, inner);
    m_mark = new VLTextCtrl(this, ID_MARK, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                            "ID_TEXTCTRL_MARK");
    mark_row->Add(m_mark, 1, wxALL, inner);
    right->Add(mark_row, 0, wxEXPAND);
    auto* level_row = new wxBoxSizer(wxVERTICAL);
    level_row->AddStretchSpacer();
    level_row->Add(m_level_label, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, inner);
    level_row->AddStretchSpacer();
    right->Add(level_row, 1, wxEXPAND);
    right->AddSpacer(inner);
    m_move_up = new wxButton(this, ID_MOVE_UP, _("Move &Up"), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "Up button");
    right->Add(m_move_up, 0, wxEXPAND | wxALL, inner);
    m_move_down = new wxButton(this, ID_MOVE_DOWN, _("Move &Down"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "Down button");
    right->Add(m_move_down, 0, wxEXPAND | wxALL, inner);
    row->Add(right, 1, wxEXPAND);
    top->Add(row, 1, wxEXPAND | wxALL, outer);

    auto* grid = new wxGridSizer(3, 0, 0);
    auto* add = new wxButton(this, ID_ADD, _("&Add"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                             "Add button");
    m_delete = new wxButton(this, ID_DELETE, _("D&elete"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "Delete button");
    auto* load = new wxButton(this, ID_LOAD, _("&Load..."), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "Load button");
    auto* save = new wxButton(this, ID_SAVE, _("&Save..."), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "Save button");
    auto* reset = new wxButton(this, ID_RESET, _("&Reset"), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "Reset button");
    grid->Add(add, 0, wxEXPAND | wxALL, inner);
    grid->Add(m_delete, 0, wxEXPAND | wxALL, inner);
    grid->AddStretchSpacer();
    grid->Add(load, 0, wxEXPAND | wxALL, inner);
    grid->Add(save, 0, wxEXPAND | wxALL, inner);
    grid->Add(reset, 0, wxEXPAND | wxALL, inner);
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT, outer);

    const OKCancelRow buttons = MakeOKCancelRow(this);
    top->Add(buttons.sizer, 0, wxEXPAND | wxALL, outer);
    buttons.ok->SetDefault();
    buttons.ok->SetFocus();
    SetSizerAndFit(top);
    for (wxWindow* control :
         {static_cast<wxWindow*>(m_levels), static_cast<wxWindow*>(m_name), static_cast<wxWindow*>(m_colour),
          static_cast<wxWindow*>(m_mark), static_cast<wxWindow*>(m_move_up), static_cast<wxWindow*>(m_move_down),
          static_cast<wxWindow*>(add), static_cast<wxWindow*>(m_delete), static_cast<wxWindow*>(load),
          static_cast<wxWindow*>(save), static_cast<wxWindow*>(reset), static_cast<wxWindow*>(buttons.ok),
          static_cast<wxWindow*>(buttons.cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    CentreOnParent();
}

// The levels the script carries: each run's level, then each margin mark's,
// paragraph by paragraph. The script cannot change while the dialog is
// open, so this describes the script, not the working copy.
void RevisionSetDialog::CollectUsedRevisions()
{
    m_used_levels.clear();
    m_max_used_level = 0;
    const auto note = [this](uint32_t revision) {
        const auto level = static_cast<int32_t>(std::min<uint32_t>(revision, INT32_MAX));
        if (std::find(m_used_levels.begin(), m_used_levels.end(), level) == m_used_levels.end())
            m_used_levels.push_back(level);
        m_max_used_level = std::max(m_max_used_level, level);
    };
    for (const Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
        for (size_t i = 0; i < p->GetLeafCount(); ++i)
            note(p->GetLeaf(i)->format->revision);
        for (const ParagraphMark& mark : p->Extras().marks)
            note(mark.revision);
    }
}

void RevisionSetDialog::UpdateControls()
{
    const int i = m_levels->GetSelection();
    const int count = static_cast<int>(m_levels->GetCount());
    if (i < 0) {
        m_name->SetValue(wxString());
        m_mark->SetValue(wxString());
        m_colour->SetSelection(wxNOT_FOUND);
        m_level_label->SetLabel(wxString());
    } else {
        const int32_t colour = m_colour_indexes[static_cast<size_t>(i)];
        m_level_label->SetLabel(wxString::Format(_("Level: %d"), i));
        m_name->SetValue(m_levels->GetString(static_cast<unsigned>(i)));
        m_colour->SetSelection(colour >= 0 && colour < kRevisionColourCount ? colour : wxNOT_FOUND);
        m_mark->SetValue(m_marks[static_cast<size_t>(i)]);
    }
    m_name->Enable(i >= 0);
    m_colour->Enable(i >= 0);
    m_mark->Enable(i >= 1);
    m_move_up->Enable(i >= 2);
    m_move_down->Enable(i >= 1 && i <= count - 2);
    m_delete->Enable(i >= 1);
    Layout();
}

void RevisionSetDialog::OnLevelSelected(wxCommandEvent& /*event*/)
{
    UpdateControls();
}

void RevisionSetDialog::OnNameText(wxCommandEvent& /*event*/)
{
    const int i = m_levels->GetSelection();
    if (i < 0)
        return;
    const wxString name = m_name->GetValue();
    if (m_levels->GetString(static_cast<unsigned>(i)) != name)
        m_levels->SetString(static_cast<unsigned>(i), name);
}

// Level 0's colour is stored like any other's: the choice is enabled for
// it, and a control that takes a choice and forgets it would mislead.
void RevisionSetDialog::OnColorChoice(wxCommandEvent& /*event*/)
{
    const int i = m_levels->GetSelection();
    if (i >= 0 && m_colour->GetSelection() != wxNOT_FOUND)
        m_colour_indexes[static_cast<size_t>(i)] = m_colour->GetSelection();
}

void RevisionSetDialog::OnMarkText(wxCommandEvent& /*event*/)
{
    const int i = m_levels->GetSelection();
    if (i >= 0)
        m_marks[static_cast<size_t>(i)] = m_mark->GetValue();
}

void RevisionSetDialog::MoveSelected(int step)
{
    const int i = m_levels->GetSelection();
    const int count = static_cast<int>(m_levels->GetCount());
    const int to = i + step;
    // Level 0 stays first: nothing moves into or out of its place.
    if (i < 1 || to < 1 || to >= count)
        return;
    const auto from_index = static_cast<size_t>(i);
    const auto to_index = static_cast<size_t>(to);
    const wxString name = m_levels->GetString(static_cast<unsigned>(i));
    m_levels->Delete(static_cast<unsigned>(i));
    m_levels->Insert(name, static_cast<unsigned>(to));
    std::swap(m_colour_indexes[from_index], m_colour_indexes[to_index]);
    const wxString mark = m_marks[from_index];
    m_marks[from_index] = m_marks[to_index];
    m_marks[to_index] = mark;
    if (i <= m_max_used_level)
        m_reordered = true;
    m_levels->SetSelection(to);
    UpdateControls();
    CollectUsedRevisions();
}

void RevisionSetDialog::OnMoveUp(wxCommandEvent& /*event*/)
{
    MoveSelected(-1);
}

void RevisionSetDialog::OnMoveDown(wxCommandEvent& /*event*/)
{
    MoveSelected(1);
}

void RevisionSetDialog::OnAdd(wxCommandEvent& /*event*/)
{
    m_levels->Append(_("New revisions"));
    m_colour_indexes.push_back(0);
    m_marks.Add("*");
    m_levels->SetSelection(static_cast<int>(m_levels->GetCount()) - 1);
    UpdateControls();
}

void RevisionSetDialog::OnDelete(wxCommandEvent& /*event*/)
{
    const int n = m_levels->GetSelection();
    if (n < 1)
        return;
    if (std::find(m_used_levels.begin(), m_used_levels.end(), n) != m_used_levels.end()) {
        const wxString message = wxString::Format(
            _("There are existing %s revisions in the document. It is recommended that you change/remove them "
              "first with Document > Modify Revisions.\n\nDelete anyway?"),
            m_levels->GetString(static_cast<unsigned>(n)));
        if (ShowMessageBox(message, _("Existing Revisions"), wxOK | wxCANCEL | wxICON_WARNING, this) != wxOK)
            return;
    }
    const auto index = static_cast<size_t>(n);
    m_levels->Delete(static_cast<unsigned>(n));
    m_colour_indexes.erase(m_colour_indexes.begin() + n);
    m_marks.RemoveAt(index);
    if (n <= m_max_used_level)
        m_reordered = true;
    const int count = static_cast<int>(m_levels->GetCount());
    m_levels->SetSelection(n < count ? n : n - 1);
    UpdateControls();
    CollectUsedRevisions();
}

RevisionList RevisionSetDialog::WorkingCopy() const
{
    return RevisionList{m_levels->GetStrings(), m_colour_indexes, m_marks};
}

void RevisionSetDialog::SetWorkingCopy(const RevisionList& levels)
{
    m_levels->Clear();
    m_levels->Append(levels.names);
    m_colour_indexes = levels.colour_indexes;
    m_marks = levels.marks;
    m_levels->SetSelection(wxNOT_FOUND);
    UpdateControls();
}

void RevisionSetDialog::OnReset(wxCommandEvent& /*event*/)
{
    if (ShowMessageBox(_("Reset all revision colors to the initial default list?"), _("Reset Revision Colors"),
                       wxOK | wxCANCEL, this) != wxOK)
        return;
    RevisionList defaults;
    for (int c = 0; c < kRevisionColourCount; ++c) {
        defaults.names.Add(GetRevisionColourName(c));
        defaults.colour_indexes.push_back(c);
        defaults.marks.Add("*");
    }
    defaults.marks[0].clear();
    SetWorkingCopy(defaults);
    CollectUsedRevisions();
}

namespace {

// The file dialog of Load and Save, run over the main window; the chosen
// path, or empty when cancelled.
wxString ChooseRevisionSetFile(const wxString& title, long style)
{
    MainWindowServices* main_window = GetMainWindow();
    VLFileDialog dialog(main_window != nullptr ? main_window->GetWindow() : nullptr, title, wxString(),
                        wxString::Format("%s.%s", _("Untitled"), kRevisionSetExtension),
                        wxString::Format(_("Revision set (*.%s)|*.%s"), kRevisionSetExtension,
                                         kRevisionSetExtension),
                        style, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (ShowModalDialog(main_window, &dialog) != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

}  // namespace

void RevisionSetDialog::OnLoad(wxCommandEvent& /*event*/)
{
    const wxString path = ChooseRevisionSetFile(_("Load Revisions"), wxFD_OPEN);
    if (path.empty())
        return;
    RevisionList levels = WorkingCopy();
    switch (ReadRevisionSetFile(path, levels)) {
    case RevisionSetRead::kNotXml:
        ShowMessageBox(_("Unable to load revisions."), _("Load Revisions"), wxOK | wxICON_WARNING, this);
        return;
    case RevisionSetRead::kNotRevisionSet:
        ShowMessageBox(_("Not a valid revision set file."), _("Load Revisions"), wxOK | wxICON_WARNING, this);
        return;
    case RevisionSetRead::kRead:
        break;
    }
    SetWorkingCopy(levels);
    CollectUsedRevisions();
}

void RevisionSetDialog::OnSave(wxCommandEvent& /*event*/)
{
    wxString path = ChooseRevisionSetFile(_("Save Revisions"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    if (!wxFileName(path).HasExt())
        path += wxString(".") + kRevisionSetExtension;
    if (!WriteRevisionSetFile(path, WorkingCopy()))
        ShowMessageBox(_("Unable to save revisions."), _("Save Revisions"), wxOK | wxICON_WARNING, this);
}

void RevisionSetDialog::OnOK(wxCommandEvent& /*event*/)
{
    const unsigned count = m_levels->GetCount();
    for (unsigned i = 0; i < count; ++i) {
        wxString message, caption;
        const int32_t colour = m_colour_indexes[i];
        if (m_levels->GetString(i).empty()) {
            message = _("Revision name cannot be blank.");
            caption = _("Blank Revision Name");
        } else if (colour < 0 || colour >= kRevisionColourCount) {
            message = _("Revision color is invalid.");
            caption = _("Invalid Revision Color");
        } else {
            continue;
        }
        ShowMessageBox(message, caption, wxOK | wxICON_WARNING, this);
        m_levels->SetSelection(static_cast<int>(i));
        UpdateControls();
        return;
    }
    m_screenplay->revision_names = m_levels->GetStrings();
    m_screenplay->revision_color_indices = m_colour_indexes;
    m_screenplay->revision_marks = m_marks;
    EndDialog(wxID_OK);
}
