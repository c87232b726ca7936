#include "reports/taggingdialog.h"

#include "commands/scripteditor.h"
#include "foundation/charclass.h"
#include "foundation/colours.h"
#include "foundation/displayscale.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/selection.h"
#include "model/viewerservices.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// The uuid of the default Cast category: Auto Tag stays offered for it
// after the writer renames it.
const wxString kCastCategoryUuid = "8f6683ce-091e-4bdf-8328-ffb77e533f72";

// The longest label the field takes from selected text.
constexpr size_t kMaxLabelLength = 200;

// One run of the chain: its paragraph, index and start offset.
struct RunAt {
    Paragraph* paragraph = nullptr;
    size_t index = 0;
    int32_t start = 0;

    const ScriptStyle& Format() const { return paragraph->GetLeaf(index)->format; }
    int32_t End() const { return start + paragraph->GetLeaf(index)->GetLength(); }
};

// The run that holds the position: at a boundary, the one that begins there.
RunAt RunHolding(const ScriptPosition& position)
{
    const LeafIndex at = position.paragraph->GetLeafIndex(position.offset);
    return {position.paragraph, at.index, at.start};
}

// The paragraph's last run (the first of trailing empty runs).
RunAt LastRun(Paragraph* p)
{
    return RunHolding(ScriptPosition(p, p->GetLength()));
}

bool IsTagged(const ScriptStyle& format)
{
    return !format.tag_label.empty() && !format.tag_category.empty();
}

// Moves to the following run, into the next paragraph after a paragraph's
// last run; false at the end of the chain.
bool StepForward(RunAt& run)
{
    if (run.index < LastRun(run.paragraph).index) {
        run.start = run.End();
        ++run.index;
        return true;
    }
    if (run.paragraph->GetNext() == nullptr)
        return false;
    run = RunAt{run.paragraph->GetNext(), 0, 0};
    return true;
}

// Moves to the preceding run, into the previous paragraph's last run after
// a paragraph's first; false at the start of the chain.
bool StepBackward(RunAt& run)
{
    if (run.index > 0) {
        --run.index;
        run.start -= run.paragraph->GetLeaf(run.index)->GetLength();
        return true;
    }
    if (run.paragraph->GetPrevious() == nullptr)
        return false;
    run = LastRun(run.paragraph->GetPrevious());
    return true;
}

bool SameTag(const ScriptStyle& format, const wxString& label, const wxString& category)
{
    return format.tag_label == label && format.tag_category == category;
}

// Both ends are valid and the range runs forward (it may be empty).
bool IsUsable(const ScriptRange& range)
{
    if (!range.start.IsValid() || !range.end.IsValid())
        return false;
    if (range.start.paragraph == range.end.paragraph)
        return range.start.offset <= range.end.offset;
    return range.start.paragraph->index < range.end.paragraph->index;
}

bool IsNonEmpty(const ScriptRange& range)
{
    return IsUsable(range) && range.start != range.end;
}

}  // namespace

wxBEGIN_EVENT_TABLE(TaggingDialog, VLFloatingFrame)
    EVT_BUTTON(wxID_OK, TaggingDialog::OnDone)
    EVT_CLOSE(TaggingDialog::OnClose)
    EVT_LIST_ITEM_SELECTED(TaggingDialog::ID_CATEGORY_LIST, TaggingDialog::OnCategorySelected)
    EVT_LIST_ITEM_DESELECTED(TaggingDialog::ID_CATEGORY_LIST, TaggingDialog::OnCategoryDeselected)
    EVT_LIST_ITEM_ACTIVATED(TaggingDialog::ID_CATEGORY_LIST, TaggingDialog::OnCategoryActivated)
    EVT_LISTBOX(TaggingDialog::ID_ITEMS_LIST, TaggingDialog::OnItemSelected)
    EVT_LISTBOX_DCLICK(TaggingDialog::ID_ITEMS_LIST, TaggingDialog::OnItemDoubleClicked)
    EVT_BUTTON(TaggingDialog::ID_TAG, TaggingDialog::OnTag)
    EVT_BUTTON(TaggingDialog::ID_UNTAG, TaggingDialog::OnUntag)
    EVT_BUTTON(TaggingDialog::ID_PREVIOUS_TAG, TaggingDialog::OnPreviousNext)
    EVT_BUTTON(TaggingDialog::ID_NEXT_TAG, TaggingDialog::OnPreviousNext)
    EVT_BUTTON(TaggingDialog::ID_TAG_ALL, TaggingDialog::OnTagAll)
    EVT_BUTTON(TaggingDialog::ID_AUTO_TAG, TaggingDialog::OnTagAll)
    EVT_BUTTON(TaggingDialog::ID_UNTAG_ALL, TaggingDialog::OnUntagAll)
    EVT_BUTTON(TaggingDialog::ID_RETAG, TaggingDialog::OnRetag)
    EVT_BUTTON(TaggingDialog::ID_MANAGE, TaggingDialog::OnManage)
    EVT_BUTTON(TaggingDialog::ID_SHOW, TaggingDialog::OnShowTags)
wxEND_EVENT_TABLE()

TaggingDialog::TaggingDialog(wxWindow* parent, ScriptEditor& editor) : m_editor(editor), m_screenplay(&editor.Script())
{
    m_viewer = dynamic_cast<wxWindow*>(m_screenplay->viewer);
    Create(parent, wxID_ANY, _("Tagging"), wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT |
               wxFRAME_NO_TASKBAR | wxTAB_TRAVERSAL,
           "frame");
    BuildControls();
    for (wxWindow* control :
         std::initializer_list<wxWindow*>{m_categories, m_manage, m_show, m_untag_all, m_items, m_tag_all, m_retag,
                                          m_auto_tag, m_label, m_tag, m_untag, m_previous, m_next, m_done})
        AddToTabOrder(control, &VLFrame::OnControlKeyDown);
    Centre(wxBOTH);
    m_done->SetFocus();
}

TaggingDialog::~TaggingDialog() = default;

wxButton* TaggingDialog::GetButton(int id) const
{
    return dynamic_cast<wxButton*>(FindWindow(id));
}

ViewerServices* TaggingDialog::Viewer() const
{
    return m_screenplay->viewer;
}

const TagCategory* TaggingDialog::SelectedCategory() const
{
    if (m_selected_category < 0 || static_cast<size_t>(m_selected_category) >= m_screenplay->tag_categories.size())
        return nullptr;
    return &m_screenplay->tag_categories[static_cast<size_t>(m_selected_category)];
}

bool TaggingDialog::Show(bool show)
{
    if (show) {
        FillCategoryList();
        UpdateFromSelection();
        RefreshTaggedItems();
    }
    return VLFloatingFrame::Show(show);
}

void TaggingDialog::FillCategoryList()
{
    m_categories->DeleteAllItems();
    const int width = m_categories->GetClientSize().GetWidth() - wxSystemSettings::GetMetric(wxSYS_VSCROLL_X) - 4;
    m_categories->SetColumnWidth(0, std::max(width, 20));
    const TagCategoryArray& categories = m_screenplay->tag_categories;
    for (size_t i = 0; i < categories.size(); ++i) {
        const long row = m_categories->InsertItem(static_cast<long>(i), categories[i].name);
        m_categories->SetItemTextColour(row, wxColour(1, 1, 1));
        m_categories->SetItemBackgroundColour(row, BlendColours(wxColour(categories[i].color), *wxWHITE, 0.5));
    }
    m_selected_category = -1;
}

void TaggingDialog::RefreshTaggedItems()
{
    const TagCategory* category = m_selected_category < m_categories->GetItemCount() ? SelectedCategory() : nullptr;
    if (category == nullptr) {
        m_items->Clear();
        m_items_box->SetLabel(_("Tagged &Items"));
        m_category_caption->SetLabel(wxString());
        return;
    }
    const wxString name = m_categories->GetItemText(m_selected_category);
    m_items_box->SetLabel(wxString::Format("%s: %s", _("Tagged &Items"), name));
    m_category_caption->SetLabel(_("in ") + name);

    wxArrayString labels;
    for (Paragraph* p = m_screenplay->root; p != nullptr; p = p->GetNext()) {
        for (RunAt run{p, 0, 0};; ) {
            const ScriptStyle& format = run.Format();
            if (format.tag_category == category->uuid && labels.Index(format.tag_label, false) == wxNOT_FOUND)
                labels.Add(format.tag_label);
            if (run.index >= LastRun(p).index)
                break;
            run.start = run.End();
            ++run.index;
        }
    }
    labels.Sort();
    if (labels == m_items->GetStrings())
        return;
    m_items->Set(labels);
    if (labels.IsEmpty())
        return;
    const int found = m_label->GetValue().empty() ? wxNOT_FOUND : labels.Index(m_label->GetValue(), false);
    m_items->SetFirstItem(found == wxNOT_FOUND ? 0 : found);
}

ScriptRange TaggingDialog::GetWorkingRange() const
{
    if (Viewer() == nullptr)
        return ScriptRange();
    const ScriptRange selection = m_screenplay->edit.selection;
    if (IsUsable(selection))
        return selection;
    return ScriptRange(m_screenplay->edit.caret);
}

void TaggingDialog::SelectWholeTag(const ScriptRange& at)
{
    const RunAt run = RunHolding(at.start);
    const wxString label = run.Format().tag_label;
    const wxString category = run.Format().tag_category;
    RunAt first = run;
    for (RunAt before = run; StepBackward(before) && SameTag(before.Format(), label, category);)
        first = before;
    RunAt last = run;
    for (RunAt after = run; StepForward(after) && SameTag(after.Format(), label, category);)
        last = after;
    m_screenplay->edit.SetSelection(
        ScriptRange(ScriptPosition(first.paragraph, first.start), ScriptPosition(last.paragraph, last.End())));
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
}

void TaggingDialog::SelectCategoryRow(int row)
{
    m_categories->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                               wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_categories->EnsureVisible(row);
    // The toolkit may or may not report a selection made by the program.
    if (row != m_selected_category) {
        m_selected_category = row;
        RefreshTaggedItems();
        UpdateButtons();
    }
}

void TaggingDialog::UpdateFromSelection()
{
    m_selection_tagged = false;
    const ScriptRange range = GetWorkingRange();
    if (IsUsable(range)) {
        const RunAt run = RunHolding(range.start);
        const wxString label = run.Format().tag_label;
        const wxString category = run.Format().tag_category;
        bool auto_selected = false;
        int k = -1;
        if (range.start == range.end && !label.empty() && !category.empty()) {
            SelectWholeTag(range);
            k = m_screenplay->FindTagCategory(category);
            if (k >= 0)
                SelectCategoryRow(k);
            auto_selected = true;
        }
        m_selection_tagged = SelectionHasTag(m_screenplay->edit.selection);
        if (auto_selected || !label.empty()) {
            m_label->ChangeValue(label);
            const int found = k >= 0 ? m_items->FindString(UpperCase(label), false) : wxNOT_FOUND;
            if (found != wxNOT_FOUND)
                m_items->SetSelection(found);
        } else if (range.start == range.end) {
            m_label->ChangeValue(wxString());
        } else {
            Selection copy(m_screenplay);
            copy.CopyFrom(range);
            wxString text = copy.GetTextString(false);
            text.Replace("\r\n", " ");
            text.Replace("\n", " ");
            text.Replace("\r", " ");
            if (text.length() > kMaxLabelLength)
                text.Truncate(kMaxLabelLength);
            m_label->ChangeValue(text);
        }
        const long selected = m_categories->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (selected == m_screenplay->FindTagCategory(category))
            RefreshTaggedItems();
    }
    UpdateButtons();
}

bool TaggingDialog::SelectionHasTag(const ScriptRange& range) const
{
    if (!range.start.IsValid() || !range.end.IsValid() || range.end.IsBefore(range.start))
        return false;
    RunAt run = RunHolding(range.start);
    const RunAt stop = LastRun(range.end.paragraph);
    for (;;) {
        if (IsTagged(run.Format()))
            return true;
        if ((run.paragraph == stop.paragraph && run.index >= stop.index) || !StepForward(run))
            return false;
    }
}

void TaggingDialog::UpdateButtons()
{
    const bool c = m_categories->GetSelectedItemCount() > 0;
    const bool i = m_items->GetSelection() != wxNOT_FOUND;
    const bool s = Viewer() != nullptr && IsNonEmpty(m_screenplay->edit.selection);
    const bool p = IsUsable(GetWorkingRange());
    const TagCategory* category = SelectedCategory();
    const bool cast = category != nullptr &&
                      (category->name == _("Cast") || category->uuid == kCastCategoryUuid);
    m_tag_all->Enable(i);
    m_retag->Enable(i);
    m_untag_all->Enable(c);
    m_tag->Enable(s && c);
    m_untag->Enable(s && m_selection_tagged);
    m_auto_tag->Enable(c && cast);
    m_previous->Enable(p);
    m_next->Enable(p);
}

void TaggingDialog::Tag()
{
    const TagCategory* category = SelectedCategory();
    if (category == nullptr || m_categories->GetSelectedItemCount() == 0 || m_label->GetValue().empty())
        return;
    const wxString label = UpperCase(TrimText(m_label->GetValue(), true));
    m_label->ChangeValue(label);
    m_editor.DoSelectionTag(label, category->uuid);
    RefreshTaggedItems();
}

void TaggingDialog::OnTag(wxCommandEvent& /*event*/)
{
    Tag();
}

void TaggingDialog::OnUntag(wxCommandEvent& /*event*/)
{
    m_editor.DoSelectionUntag();
    RefreshTaggedItems();
}

void TaggingDialog::MoveCaretTo(const ScriptPosition& position, bool scroll)
{
    m_screenplay->edit.SetSelection(ScriptRange(position));
    m_screenplay->edit.SetCaret(position);
    if (scroll)
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
    UpdateFromSelection();
}

void TaggingDialog::GoToTag(bool forward)
{
    const ScriptRange range = GetWorkingRange();
    if (!IsUsable(range))
        return;
    MoveCaretTo(range.start, false);
    const ScriptRange selection = m_screenplay->edit.selection;
    const RunAt start = RunHolding(forward ? selection.end : selection.start);
    RunAt run = start;
    for (;;) {
        if (forward ? !StepForward(run) : !StepBackward(run)) {
            Paragraph* wrap = forward ? m_screenplay->root : m_screenplay->GetLastParagraph();
            run = forward ? RunAt{wrap, 0, 0} : LastRun(wrap);
        }
        if (run.paragraph == start.paragraph && run.index == start.index)
            break;
        int index = -1;
        if (IsTagged(run.Format()) &&
            m_screenplay->layout.FindVisibleTagCategory(run.Format().tag_label,
                                                        run.Format().tag_category, index))
            break;
    }
    MoveCaretTo(ScriptPosition(run.paragraph, run.start), true);
}

void TaggingDialog::OnPreviousNext(wxCommandEvent& event)
{
    GoToTag(event.GetId() == ID_NEXT_TAG);
}

void TaggingDialog::OnDone(wxCommandEvent& /*event*/)
{
    Hide();
    if (Viewer() != nullptr) {
        m_screenplay->edit.ClearSelection();
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
    }
}

void TaggingDialog::OnClose(wxCloseEvent& event)
{
    if (event.CanVeto()) {
        event.Veto();
        wxCommandEvent done(wxEVT_BUTTON, wxID_OK);
        OnDone(done);
        return;
    }
    // The program is closing: the view forgets the window through its weak
    // reference.
    Destroy();
}

void TaggingDialog::OnCategorySelected(wxListEvent& event)
{
    if (event.GetIndex() == m_selected_category)
        return;
    m_selected_category = static_cast<int>(event.GetIndex());
    RefreshTaggedItems();
    UpdateButtons();
}

void TaggingDialog::OnCategoryDeselected(wxListEvent& /*event*/)
{
    m_selected_category = -1;
    RefreshTaggedItems();
    UpdateButtons();
}

void TaggingDialog::OnCategoryActivated(wxListEvent& /*event*/)
{
    Tag();
}

void TaggingDialog::OnItemSelected(wxCommandEvent& /*event*/)
{
    const int selected = m_items->GetSelection();
    m_tag_all->Enable(selected != wxNOT_FOUND);
    m_retag->Enable(selected != wxNOT_FOUND);
    if (selected != wxNOT_FOUND)
        m_label->ChangeValue(m_items->GetString(static_cast<unsigned>(selected)));
}

void TaggingDialog::OnItemDoubleClicked(wxCommandEvent& event)
{
    OnItemSelected(event);
    Tag();
}

int TaggingDialog::Scaled(int pixels)
{
    return static_cast<int>(pixels * GetDisplayScaleFactor(this));
}

void TaggingDialog::BuildControls()
{
    auto* panel = new VLPanel(this);
    auto* top = new wxFlexGridSizer(3, 0, 0);
    top->AddGrowableCol(2);
    top->AddGrowableRow(0);
    top->Add(BuildCategoriesBox(panel), 1, wxEXPAND | wxALL, Scaled(5));
    top->AddSpacer(0);
    top->Add(BuildItemsBox(panel), 1, wxEXPAND | wxALL, Scaled(5));

    auto* grid = new wxFlexGridSizer(1, 0, 0);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(0);
    grid->Add(top, 1, wxEXPAND | wxALL, Scaled(10));
    grid->Add(BuildLabelRow(panel), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, Scaled(15));
    grid->Add(BuildButtonRow(panel), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, Scaled(15));
    panel->SetSizer(grid);
    auto* frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    grid->Fit(panel);
    frame_sizer->SetSizeHints(this);
}

wxSizer* TaggingDialog::BuildCategoriesBox(wxWindow* panel)
{
    auto* categories_box = new wxStaticBoxSizer(wxVERTICAL, panel, _("Tag &Categories"));
    wxWindow* box = categories_box->GetStaticBox();
    m_categories = new wxListCtrl(box, ID_CATEGORY_LIST, wxDefaultPosition, wxDefaultSize,
                                  wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL, wxDefaultValidator,
                                  "Tag categories list view");
    m_categories->InsertColumn(0, wxString());
    m_categories->SetMinSize(box->ConvertDialogToPixels(wxSize(100, 90)));
    categories_box->Add(m_categories, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, Scaled(5));
    auto* category_buttons = new wxFlexGridSizer(5, 0, 0);
    category_buttons->AddGrowableCol(1);
    m_manage = new wxButton(box, ID_MANAGE, _("&Manage..."), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "Manage button");
    m_show = new wxButton(box, ID_SHOW, _("&Show..."), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          "Show button");
    m_untag_all = new wxButton(box, ID_UNTAG_ALL, _("Untag A&ll..."), wxDefaultPosition, wxDefaultSize, 0,
                               wxDefaultValidator, "Untag All button");
    category_buttons->Add(m_manage, 0, wxALIGN_CENTER | wxALL, Scaled(5));
    category_buttons->AddStretchSpacer();
    category_buttons->Add(m_show, 0, wxALIGN_CENTER | wxALL, Scaled(5));
    category_buttons->AddSpacer(0);
    category_buttons->Add(m_untag_all, 0, wxALIGN_CENTER | wxALL, Scaled(5));
    categories_box->Add(category_buttons, 0, wxEXPAND);
    return categories_box;
}

wxSizer* TaggingDialog::BuildItemsBox(wxWindow* panel)
{
    auto* items_box = new wxStaticBoxSizer(wxVERTICAL, panel, _("Tagged &Items"));
    m_items_box = items_box->GetStaticBox();
    m_items = new wxListBox(m_items_box, ID_ITEMS_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE,
                            wxDefaultValidator, "Tagged items list box");
    m_items->SetMinSize(wxSize(m_items_box->ConvertDialogToPixels(wxSize(120, 0)).x, -1));
    items_box->Add(m_items, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, Scaled(5));
    auto* item_buttons = new wxFlexGridSizer(5, 0, 0);
    item_buttons->AddGrowableCol(1);
    item_buttons->AddGrowableCol(3);
    m_tag_all = new wxButton(m_items_box, ID_TAG_ALL, _("Tag &All..."), wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, "Tag All button");
    m_retag = new wxButton(m_items_box, ID_RETAG, _("&Retag..."), wxDefaultPosition, wxDefaultSize, 0,
                           wxDefaultValidator, "Retag button");
    m_auto_tag = new wxButton(m_items_box, ID_AUTO_TAG, _("A&uto Tag..."), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "Auto tag button");
    item_buttons->Add(m_tag_all, 0, wxALIGN_CENTER | wxALL, Scaled(5));
    item_buttons->AddStretchSpacer();
    item_buttons->Add(m_retag, 0, wxALIGN_CENTER | wxALL, Scaled(5));
    item_buttons->AddStretchSpacer();
    item_buttons->Add(m_auto_tag, 0, wxALIGN_CENTER | wxALL, Scaled(5));
    items_box->Add(item_buttons, 0, wxEXPAND);
    return items_box;
}

wxSizer* TaggingDialog::BuildLabelRow(wxWindow* panel)
{
    auto* label_row = new wxFlexGridSizer(2, 0, 0);
    label_row->AddGrowableCol(1);
    label_row->Add(new wxStaticText(panel, ID_LABEL_CAPTION, _("Ta&g selection as:"), wxDefaultPosition,
                                    wxDefaultSize, 0, "ID_STATICTEXT"),
                   0, wxALIGN_CENTER_VERTICAL | wxALL, Scaled(5));
    m_label = new VLTextCtrl(panel, ID_LABEL, wxString(), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                             "Text control");
    label_row->Add(m_label, 1, wxEXPAND | wxALL, Scaled(5));
    m_category_caption = new wxStaticText(panel, ID_CATEGORY_CAPTION, "...", wxDefaultPosition, wxDefaultSize,
                                          wxST_ELLIPSIZE_END, "ID_STATICTEXT_CATEGORY");
    label_row->Add(m_category_caption, 1, wxEXPAND | wxALL, 5);
    label_row->AddSpacer(0);
    return label_row;
}

wxSizer* TaggingDialog::BuildButtonRow(wxWindow* panel)
{
    auto* button_row = new wxFlexGridSizer(7, 0, 0);
    button_row->AddGrowableCol(3);
    button_row->AddGrowableCol(5);
    m_tag = new wxButton(panel, ID_TAG, _("&Tag"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                         "Tab button");
    m_untag = new wxButton(panel, ID_UNTAG, _("&Untag"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                           "Untag button");
    m_previous = new wxButton(panel, ID_PREVIOUS_TAG, _("&Previous Tag"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "Previous button");
    m_next = new wxButton(panel, ID_NEXT_TAG, _("&Next Tag"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "Next button");
    m_done = new wxButton(panel, wxID_OK, _("&Done"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                          "Done button");
    button_row->Add(m_tag, 0, wxALL, Scaled(5));
    button_row->Add(m_untag, 0, wxALL, Scaled(5));
    button_row->AddSpacer(Scaled(10));
    auto* stepping = new wxBoxSizer(wxHORIZONTAL);
    stepping->Add(m_previous, 0, wxALL, Scaled(5));
    stepping->Add(m_next, 0, wxALL, Scaled(5));
    button_row->Add(stepping, 0, wxALIGN_CENTER);
    button_row->AddSpacer(Scaled(10));
    button_row->AddStretchSpacer();
    button_row->Add(m_done, 0, wxALL, Scaled(5));
    return button_row;
}
