#include "revisions/dialoguetuner.h"

#include "foundation/charclass.h"
#include "foundation/dialogparts.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "view/scriptviewer.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

// ----------------------------------------------------------------- the list

DialogueListBox::DialogueListBox(DialogueTunerDialog* tuner, wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxVListBox(parent, id, wxDefaultPosition, size, wxLB_SINGLE, "Dialogue list"), m_tuner(tuner)
{
}

DialogueListBox::~DialogueListBox() = default;

wxCoord DialogueListBox::OnMeasureItem(size_t n) const
{
    if (n >= m_tuner->GetSpeeches().size())
        return -1;
    wxClientDC dc(m_tuner);
    dc.SetFont(GetFont());
    const wxSize ppi = dc.GetPPI();
    const wxString text = WrapTextToWidth(dc, m_tuner->RowText(n), GetClientSize().x - ppi.x / 5, -1);
    wxCoord width = 0;
    wxCoord height = 0;
    dc.GetMultiLineTextExtent(text, &width, &height);
    return height + ppi.y / 5;
}

void DialogueListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    if (n >= m_tuner->GetSpeeches().size())
        return;
    const wxSize ppi = dc.GetPPI();
    const wxString text = WrapTextToWidth(dc, m_tuner->RowText(n), GetClientSize().x - ppi.x / 5, -1);
    wxRect place = rect;
    place.x += ppi.y / 10;
    place.y += ppi.y / 10;
    dc.SetTextForeground(wxSystemSettings::GetColour(IsSelected(n) ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                                   : wxSYS_COLOUR_LISTBOXTEXT));
    dc.DrawLabel(text, wxNullBitmap, place, wxALIGN_LEFT | wxALIGN_TOP, -1);
}

// --------------------------------------------------------------- the window

wxBEGIN_EVENT_TABLE(DialogueTunerDialog, VLFloatingFrame)
    EVT_CLOSE(DialogueTunerDialog::OnClose)
    EVT_BUTTON(wxID_CANCEL, DialogueTunerDialog::OnDone)
    EVT_BUTTON(wxID_OK, DialogueTunerDialog::OnEdit)
    EVT_LISTBOX(DialogueTunerDialog::ID_LIST, DialogueTunerDialog::OnSelect)
    EVT_LISTBOX_DCLICK(DialogueTunerDialog::ID_LIST, DialogueTunerDialog::OnEdit)
wxEND_EVENT_TABLE()

DialogueTunerDialog::DialogueTunerDialog(wxWindow* parent, Screenplay& screenplay, const wxString& name)
    : m_screenplay(screenplay), m_charactername(UpperCase(name))
{
    Create(parent, wxID_ANY, wxString::Format("%s - %s", _("Dialogue Tuner"), m_charactername),
           wxDefaultPosition, wxDefaultSize,
           wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR,
           "Dialogue Tuner");
    m_viewer = View();
    auto* panel = new VLPanel(this);
    m_list = new DialogueListBox(this, panel, ID_LIST, ConvertDialogToPixels(wxSize(100, 150)));
    AddToTabOrder(m_list, &VLFrame::OnControlKeyDown);
    m_count = new wxStaticText(panel, ID_COUNT, wxString(), wxDefaultPosition,
                               wxSize(ConvertDialogToPixels(wxSize(60, 0)).x, -1), 0, "ID_STATICTEXT");
    Populate(m_charactername);
    auto* edit = new wxButton(panel, wxID_OK, _("&Edit"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button");
    auto* done = new wxButton(panel, wxID_CANCEL, _("&Done"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button");
    AddToTabOrder(edit, &VLFrame::OnControlKeyDown);
    AddToTabOrder(done, &VLFrame::OnControlKeyDown);
    LayOut(panel, edit, done);
}

DialogueTunerDialog::~DialogueTunerDialog() = default;

void DialogueTunerDialog::LayOut(wxWindow* panel, wxButton* edit, wxButton* done)
{
    const int small = ScaledPixels(this, 5);
    auto* top = NewGrowingColumn();
    auto* listgrid = NewGrowingColumn();
    listgrid->Add(m_list, 1, wxEXPAND | wxFIXED_MINSIZE | wxALL, small);
    top->Add(listgrid, 1, wxEXPAND | wxALL, ScaledPixels(this, 10));
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(m_count, 1, wxALIGN_CENTER_VERTICAL | wxALL, small);
    auto* buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(edit);
    buttons->AddButton(done);
    buttons->Realize();
    row->Add(buttons, 0, wxALL, small);  // the count text pushes it right
    top->Add(row, 0, wxEXPAND | wxLEFT, ScaledPixels(this, 10));
    top->Add(small, small);
    panel->SetSizer(top);
    auto* frame = new wxBoxSizer(wxVERTICAL);
    frame->Add(panel, 1, wxEXPAND);
    SetSizer(frame);
    Fit();
    frame->SetSizeHints(this);
    SetSize(ConvertDialogToPixels(wxSize(175, 250)));
    CentreOnParent(wxBOTH);
}

ScriptViewer* DialogueTunerDialog::View() const
{
    return dynamic_cast<ScriptViewer*>(m_screenplay.viewer);
}

void DialogueTunerDialog::Populate(const wxString& name)
{
    if (!name.empty())
        m_charactername = UpperCase(name);
    m_speeches.clear();
    bool speaking = false;
    for (Paragraph* p = m_screenplay.root; p != nullptr; p = p->GetNext()) {
        if (p->style->IsBuiltinType(kCharacter)) {
            speaking = UpperCase(m_screenplay.GetCharacterName(p->GetText())) == m_charactername;
        } else if (speaking) {
            if (p->style->IsBuiltinType(kDialogue) || p->style->IsBuiltinType(kParenthetical))
                m_speeches.push_back(p);
            else if (p->style->IsBuiltinType(kSceneHeading))
                speaking = false;
        }
    }
    const size_t count = m_speeches.size();
    m_count->SetLabel(wxString::Format("%u ", static_cast<unsigned>(count)) +
                      (count == 1 ? _("line") : _("lines")));
    m_list->SetItemCount(count);
    m_list->RefreshAll();
}

Paragraph* DialogueTunerDialog::ListedParagraph(size_t row) const
{
    if (row >= m_speeches.size())
        return nullptr;
    for (Paragraph* p = m_screenplay.root; p != nullptr; p = p->GetNext())
        if (p == m_speeches[row])
            return p;
    return nullptr;
}

wxString DialogueTunerDialog::RowText(size_t row) const
{
    const Paragraph* p = ListedParagraph(row);
    if (p == nullptr)
        return wxString();
    return p->style->IsBuiltinType(kParenthetical) ? AddParentheses(p->GetText()) : p->GetText();
}

void DialogueTunerDialog::OnSelect(wxCommandEvent&)
{
    const int row = m_list->GetSelection();
    if (row == wxNOT_FOUND || static_cast<size_t>(row) >= m_speeches.size()) {
        Done();
        return;
    }
    Paragraph* p = ListedParagraph(static_cast<size_t>(row));
    ScriptViewer* view = View();
    if (p == nullptr || view == nullptr) {
        Populate(wxString());  // an edit took the paragraph away
        return;
    }
    view->ShowCaret(false);
    view->SetSelectionRange(ScriptRange());
    view->SetCaretPosition(ScriptPosition(p, 0));
    view->SetAnchor(ScriptRange(ScriptPosition(p, 0)));
    view->UpdateCaret(false);
    view->ScrollToCaret(0);
    view->SetTunerParagraph(p);
    view->Invalidate(Invalidation::View());
    m_list->RefreshAll();
}

void DialogueTunerDialog::OnEdit(wxCommandEvent&)
{
    if (ScriptViewer* view = View()) {
        view->ShowCaret(true);
        view->SetFocus();
    }
}

void DialogueTunerDialog::OnDone(wxCommandEvent&)
{
    Done();
}

void DialogueTunerDialog::OnClose(wxCloseEvent&)
{
    Done();
}

void DialogueTunerDialog::Done()
{
    if (ScriptViewer* view = View()) {
        view->SetTunerParagraph(nullptr);
        view->Invalidate(Invalidation::View());
        if (view->GetDialogueTuner() == this)
            view->ForgetDialogueTuner();
    }
    Destroy();
}

void DialogueTunerDialog::OnActivate(wxActivateEvent& event)
{
    if (event.GetActive()) {
        const int row = m_list->GetSelection();
        const Paragraph* selected =
            row != wxNOT_FOUND && static_cast<size_t>(row) < m_speeches.size() ? m_speeches[row] : nullptr;
        Populate(wxString());
        const auto kept = std::find(m_speeches.begin(), m_speeches.end(), selected);
        m_list->SetSelection(kept != m_speeches.end() ? static_cast<int>(kept - m_speeches.begin()) : wxNOT_FOUND);
    }
    VLFloatingFrame::OnActivate(event);
}
