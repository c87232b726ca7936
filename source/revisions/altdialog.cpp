#include "revisions/altdialog.h"

#include "app/mainwindowservices.h"
#include "commands/scripteditor.h"
#include "foundation/colours.h"
#include "foundation/dialogparts.h"
#include "foundation/modaldialog.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "revisions/sceneversiondialog.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

enum {
    ID_LIST = 6000,
    ID_TOTAL = 6001,
    ID_ADD = 6002,
    ID_EDIT = 6003,
    ID_DELETE = 6004,
};

// A detached alternative holding the text in one run without formatting.
void SetPlainText(Paragraph* p, const wxString& text)
{
    p->ClearText();
    p->GetLeaf(0)->text = text;
}

}  // namespace

AltListBox::AltListBox(AltDialog& owner, wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxVListBox(parent, id, wxDefaultPosition, size, 0, "List box"), m_owner(owner), m_font(GetFont())
{
}

void AltListBox::OnDrawSeparator(wxDC& dc, wxRect& rect, size_t row) const
{
    DrawVersionSeparator(*this, dc, rect, row);
}

wxCoord AltListBox::OnMeasureItem(size_t row) const
{
    const size_t copies = m_owner.GetWorkingCopies().size();
    if (row > copies || copies == 0)
        return 0;
    wxString text = m_owner.GetRowText(row);
    if (text.empty())
        text = "ABC";
    wxClientDC dc(&m_owner);
    dc.SetFont(m_font);
    const wxSize ppi = dc.GetPPI();
    int height = 0;
    WrapTextToWidth(dc, text, GetClientSize().x - ppi.x / 10, -1, &height);
    return std::min(height + ppi.y / 10, ScaledPixels(&m_owner, 50));
}

void AltListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t row) const
{
    if (row > m_owner.GetWorkingCopies().size())
        return;
    const wxSize ppi = dc.GetPPI();
    const wxRect inner(rect.x + ppi.x / 20, rect.y + ppi.y / 20, rect.width - ppi.x / 10,
                       rect.height - ppi.y / 10);
    const wxColour colour = dc.GetTextForeground();
    // The shown text reads lighter than the stored alternatives.
    if (static_cast<int32_t>(row) == m_owner.GetShownIndex())
        dc.SetTextForeground(ScaleColourBrightness(colour, 150));
    dc.SetFont(m_font);
    dc.DrawLabel(WrapTextToWidth(dc, m_owner.GetRowText(row), inner.width, -1), inner, wxALIGN_LEFT | wxALIGN_TOP);
    dc.SetTextForeground(colour);
}

wxBEGIN_EVENT_TABLE(AltDialog, VLDialog)
    EVT_LISTBOX(ID_LIST, AltDialog::OnSelect)
    EVT_BUTTON(ID_ADD, AltDialog::OnAdd)
    EVT_BUTTON(ID_EDIT, AltDialog::OnEdit)
    EVT_BUTTON(ID_DELETE, AltDialog::OnDelete)
    EVT_BUTTON(wxID_OK, AltDialog::OnOK)
    EVT_BUTTON(wxID_CANCEL, AltDialog::OnCancel)
wxEND_EVENT_TABLE()

AltDialog::AltDialog(wxWindow* parent, ScriptEditor& editor, Paragraph* paragraph)
    : m_editor(editor), m_screenplay(&editor.Script()), m_paragraph(paragraph), m_shown(paragraph->Nested().current_alt)
{
    for (const Paragraph* alt : paragraph->Nested().alts) {
        auto* copy = new Paragraph(m_screenplay);
        *copy = *alt;
        m_copies.push_back(copy);
    }
    Create(parent, wxID_ANY, _("Edit Alts"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
    const int inner = ScaledPixels(this, 5);
    const int outer = ScaledPixels(this, 10);
    m_list = new AltListBox(*this, this, ID_LIST, wxSize(ScaledPixels(this, 200), ScaledPixels(this, 120)));
    m_total = new wxStaticText(this, ID_TOTAL, _("Total: "), wxDefaultPosition, wxDefaultSize, 0,
                               "ID_STATICTEXT_TOTAL");
    auto button = [this](int id, const wxString& label, const char* name) {
        return new wxButton(this, id, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    };
    wxButton* add = button(ID_ADD, _("&Add..."), "Add button");
    m_edit = button(ID_EDIT, _("&Edit..."), "Edit button");
    m_delete = button(ID_DELETE, _("&Delete"), "Delete button");
    const OKCancelRow buttons = MakeOKCancelRow(this, "Close button");
    wxButton* ok = buttons.ok;
    wxButton* cancel = buttons.cancel;

    auto* side = new wxBoxSizer(wxVERTICAL);
    for (wxButton* b : {add, m_edit, m_delete})
        side->Add(b, 0, wxEXPAND | wxALL, inner);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_list, 1, wxEXPAND | wxALL, inner);
    row->Add(side, 0);
    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->Add(m_total, 1, wxALIGN_CENTER_VERTICAL | wxALL, inner);
    bottom->Add(buttons.sizer, 0);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(row, 1, wxEXPAND | wxALL, outer);
    top->Add(bottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, outer);
    for (wxWindow* control : {static_cast<wxWindow*>(m_list), static_cast<wxWindow*>(add),
                              static_cast<wxWindow*>(m_edit), static_cast<wxWindow*>(m_delete),
                              static_cast<wxWindow*>(ok), static_cast<wxWindow*>(cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    ok->SetDefault();
    SetSizerAndFit(top);
    UpdateControls();
    CentreOnParent();
}

AltDialog::~AltDialog()
{
    DiscardCopies();
}

void AltDialog::DiscardCopies()
{
    for (Paragraph* copy : m_copies)
        delete copy;
    m_copies.clear();
}

wxString AltDialog::GetRowText(size_t row) const
{
    const auto r = static_cast<int32_t>(row);
    if (r == m_shown)
        return m_paragraph->GetText();
    const size_t index = r > m_shown ? row - 1 : row;
    return index < m_copies.size() ? m_copies[index]->GetText() : wxString();
}

bool AltDialog::SelectedCopy(size_t& index) const
{
    const int row = m_list->GetSelection();
    if (row == wxNOT_FOUND || row == m_shown)
        return false;
    index = static_cast<size_t>(row > m_shown ? row - 1 : row);
    return index < m_copies.size();
}

void AltDialog::UpdateControls()
{
    m_list->SetItemCount(m_copies.size() + 1);
    const int row = m_list->GetSelection();
    const bool editable = row != wxNOT_FOUND && row != m_shown;
    m_edit->Enable(editable);
    m_delete->Enable(editable);
    m_total->SetLabel(wxString::Format(_("Total: %u"), static_cast<unsigned>(m_copies.size() + 1)));
}

void AltDialog::OnSelect(wxCommandEvent&)
{
    UpdateControls();
}

bool AltDialog::AskText(const wxString& caption, wxString& text)
{
    VLTextEntryDialog entry(this, _("(For formatting such as underlining, etc., edit alts within the document.)"),
                            caption, text, wxOK | wxCANCEL | wxCENTRE);
    if (ShowModalDialog(GetMainWindow(), &entry) != wxID_OK)
        return false;
    text = entry.GetValue();
    return true;
}

void AltDialog::OnAdd(wxCommandEvent&)
{
    wxString text;
    if (!AskText(_("Add Alt"), text))
        return;
    auto* alt = new Paragraph(m_screenplay);
    SetPlainText(alt, text);
    m_copies.push_back(alt);
    m_list->SetItemCount(m_copies.size() + 1);
    m_list->Refresh();
    m_list->SetSelection(static_cast<int>(m_copies.size()));
    UpdateControls();
}

void AltDialog::OnEdit(wxCommandEvent&)
{
    size_t index = 0;
    if (!SelectedCopy(index))
        return;
    wxString text = m_copies[index]->GetText();
    if (!AskText(_("Edit Alt"), text))
        return;
    SetPlainText(m_copies[index], text);
    m_list->RefreshAll();
}

void AltDialog::OnDelete(wxCommandEvent&)
{
    size_t index = 0;
    if (!SelectedCopy(index))
        return;
    delete m_copies[index];
    m_copies.erase(m_copies.begin() + static_cast<std::ptrdiff_t>(index));
    if (static_cast<int32_t>(index) < m_shown)
        --m_shown;
    m_list->SetItemCount(m_copies.size() + 1);
    m_list->RefreshAll();
    m_list->SetSelection(static_cast<int>(index));
    UpdateControls();
}

// The command takes the working copies over, also when it refuses them.
void AltDialog::OnOK(wxCommandEvent&)
{
    std::vector<Paragraph*> copies;
    copies.swap(m_copies);
    m_editor.DoEditAlts(m_paragraph, std::move(copies), m_shown);
    EndDialog(wxID_OK);
}

void AltDialog::OnCancel(wxCommandEvent&)
{
    DiscardCopies();
    m_list->SetItemCount(1);
    EndDialog(wxID_CANCEL);
}
