#include "formatting/reformatdialog.h"

#include "app/mainwindowservices.h"
#include "commands/scripteditor.h"
#include "foundation/dialogparts.h"
#include "model/pageinfo.h"
#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "model/scriptchange.h"
#include "model/viewerservices.h"
#include "view/formatpanelservices.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include <algorithm>

namespace {

enum {
    ID_PREVIOUS = 6100,
    ID_NEXT,
};

// The label's width as drawn, its mnemonic mark left out.
int LabelWidth(wxWindow* window, const wxString& label)
{
    wxClientDC dc(window);
    dc.SetFont(window->GetFont());
    return dc.GetTextExtent(wxStripMenuCodes(label, wxStrip_Mnemonics)).x;
}

// The longest beginning of the label that, followed by "...", fits.
wxString ShortenedLabel(wxWindow* window, const wxString& label, int width)
{
    if (LabelWidth(window, label) <= width)
        return label;
    for (size_t n = label.length(); n > 0; --n) {
        const wxString shortened = label.Left(n - 1) + "...";
        if (LabelWidth(window, shortened) <= width)
            return shortened;
    }
    return "...";
}

}  // namespace

wxBEGIN_EVENT_TABLE(ReformatDialog, VLDialog)
    EVT_BUTTON(ID_PREVIOUS, ReformatDialog::OnPrevious)
    EVT_BUTTON(ID_NEXT, ReformatDialog::OnNext)
    EVT_BUTTON(wxID_ANY, ReformatDialog::OnButton)
wxEND_EVENT_TABLE()

ReformatDialog::ReformatDialog(wxWindow* parent, ScriptEditor& editor, Paragraph* start)
    : m_editor(editor), m_screenplay(&editor.Script()), m_paragraph(start)
{
    Create(parent, wxID_ANY, _("Reformat"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           _("Reformat dialog"));
    BuildControls();
}

ReformatDialog::~ReformatDialog() = default;

int32_t ReformatDialog::StyleIndexOfButton(size_t position)
{
    if (position < 7)
        return static_cast<int32_t>(position + 1);
    if (position == 7)
        return 0;
    return static_cast<int32_t>(position);
}

void ReformatDialog::AddElementButton(wxWindow* grid_parent, size_t position)
{
    const int32_t index = StyleIndexOfButton(position);
    const wxSize size = ConvertDialogToPixels(wxSize(70, -1));
    auto* button = new wxButton(grid_parent, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                wxSize(size.x, -1));
    AddToTabOrder(button, &ReformatDialog::OnKeyDown);
    const wxString name = m_screenplay->styles[static_cast<size_t>(index)]->name;
    wxString escaped = name;
    // An ampersand in a style's name is shown, never taken as a mnemonic.
    escaped.Replace("&", "&&");
    const wxString number = wxString::Format("&%u. ", static_cast<unsigned>(index));
    wxString label = index == 0 ? _("&0. Unformatted") : index < 8 ? number + escaped : escaped;
    // Screen readers get the whole label; the button shows what fits.
    button->SetName(index == 0 ? label : index < 8 ? number + name : name);
    const int room = button->GetClientSize().x - ScaledPixels(this, 8);
    button->SetLabel(ShortenedLabel(button, label, std::max(0, room)));
    m_elements.push_back(button);
}

void ReformatDialog::BuildControls()
{
    const int b = ScaledPixels(this, 5);
    auto* top = new wxBoxSizer(wxVERTICAL);

    auto* grid = new wxGridSizer(4, b, b);
    const size_t count = std::min(kMaxElementButtons, m_screenplay->styles.size());
    for (size_t position = 0; position < count; ++position) {
        AddElementButton(this, position);
        grid->Add(m_elements.back(), 0, wxEXPAND);
    }
    top->Add(grid, 0, wxALL | wxEXPAND, 2 * b);

    m_line = new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL,
                              "ID_STATICLINE");
    top->Add(m_line, 0, wxLEFT | wxRIGHT | wxEXPAND, ScaledPixels(this, 15));
    top->AddSpacer(ScaledPixels(this, 10));

    auto* bottom = new wxFlexGridSizer(3, 0, 0);
    bottom->AddGrowableCol(1);
    m_previous = new wxButton(this, ID_PREVIOUS, wxString("<  ") + _("&Previous"), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "Previous button");
    m_next = new wxButton(this, ID_NEXT, _("&Next") + wxString("  >"), wxDefaultPosition,
                          m_previous->GetSize(), 0, wxDefaultValidator, "Next button");
    m_done = new wxButton(this, wxID_CANCEL, _("&Done"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, "Done button");
    for (wxButton* button : {m_previous, m_next, m_done})
        AddToTabOrder(button, &ReformatDialog::OnKeyDown);
    bottom->Add(m_done->GetSize().x, 0);
    auto* steps = new wxBoxSizer(wxHORIZONTAL);
    steps->Add(m_previous, 0, wxRIGHT, b);
    steps->Add(m_next, 0, wxLEFT, b);
    bottom->Add(steps, 0, wxALIGN_CENTER_HORIZONTAL);
    bottom->Add(m_done, 0, wxALIGN_RIGHT);
    top->Add(bottom, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND, 2 * b);
    m_done->SetDefault();
    m_done->SetFocus();
    SetSizerAndFit(top);
    CentreOnParent();
}

ViewerServices* ReformatDialog::View() const
{
    return m_screenplay->viewer;
}

int ReformatDialog::ShowModal()
{
    if (View() != nullptr)
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretHidden));
    ShowParagraph();
    const int result = VLDialog::ShowModal();
    if (View() != nullptr) {
        m_screenplay->edit.SetSelection(ScriptRange());
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
        m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretShown));
    }
    return result;
}

void ReformatDialog::ShowParagraph()
{
    if (View() == nullptr || m_paragraph == nullptr)
        return;
    m_screenplay->edit.SetCaret(ScriptPosition(m_paragraph, 0));
    // One past the end takes the paragraph's end in, as a whole paragraph.
    m_screenplay->edit.SetSelection(ScriptRange(ScriptPosition(m_paragraph, 0),
                                                ScriptPosition(m_paragraph, m_paragraph->GetLength() + 1)));
    if (MainWindowServices* main = GetMainWindow())
        main->GetFormatPanel().ShowCurrentStyle();
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::CaretRevealed));
    m_screenplay->changes.Publish(ScriptChange::Of(ScriptChange::Kind::Drawing));
}

void ReformatDialog::StepNext()
{
    if (m_paragraph == nullptr)
        return;
    m_paragraph = m_paragraph->GetNext() != nullptr ? m_paragraph->GetNext() : m_screenplay->root;
    ShowParagraph();
}

void ReformatDialog::StepPrevious()
{
    if (m_paragraph == nullptr)
        return;
    if (m_paragraph->GetPrevious() != nullptr) {
        m_paragraph = m_paragraph->GetPrevious();
    } else {
        const PageInfo* last = m_screenplay->paginator->GetPage(m_screenplay->pagecount);
        Paragraph* end = last != nullptr ? last->end.paragraph : nullptr;
        m_paragraph = end != nullptr ? end : m_screenplay->GetLastParagraph();
    }
    ShowParagraph();
}

void ReformatDialog::ApplyElement(int32_t style_index)
{
    if (style_index < 0 || static_cast<size_t>(style_index) >= m_screenplay->styles.size())
        return;
    m_editor.DoScriptStyleByName(m_screenplay->styles[static_cast<size_t>(style_index)]->name);
    StepNext();
}

void ReformatDialog::OnPrevious(wxCommandEvent&)
{
    StepPrevious();
}

void ReformatDialog::OnNext(wxCommandEvent&)
{
    StepNext();
}

void ReformatDialog::OnButton(wxCommandEvent& event)
{
    if (event.GetId() == wxID_CANCEL) {
        EndDialog(1);
        return;
    }
    const auto found = std::find(m_elements.begin(), m_elements.end(), event.GetEventObject());
    if (found != m_elements.end())
        ApplyElement(StyleIndexOfButton(static_cast<size_t>(found - m_elements.begin())));
}

void ReformatDialog::OnKeyDown(wxKeyEvent& event)
{
    auto* control = wxDynamicCast(event.GetEventObject(), wxWindow);
    wxWindow* window = control;
    if (window != nullptr && !window->IsKindOf(wxCLASSINFO(wxDialog)))
        window = window->GetParent();
    auto* dialog = wxDynamicCast(window, ReformatDialog);
    if (dialog == nullptr) {
        VLDialog::OnControlKeyDown(event);
        return;
    }
    const int key = event.GetKeyCode();
    const wxChar ch = event.GetUnicodeKey();
    const bool modified = event.ControlDown() || event.ShiftDown() || event.AltDown() || event.MetaDown();
    const bool arrow_back = modified && (key == WXK_LEFT || key == WXK_UP);
    const bool arrow_on = modified && (key == WXK_RIGHT || key == WXK_DOWN);
    if (ch == ',' || ch == '<' || arrow_back) {
        dialog->StepPrevious();
        dialog->GetPreviousButton()->SetFocus();
    } else if (ch == '.' || ch == '>' || arrow_on) {
        dialog->StepNext();
        dialog->GetNextButton()->SetFocus();
    } else if (!modified && ch >= '0' && ch <= '7') {
        // GTK gives mnemonics to Alt only; a plain digit assigns as the
        // labels promise.
        dialog->ApplyElement(ch - '0');
        return;
    } else {
        VLDialog::OnControlKeyDown(event);
        return;
    }
    if (!arrow_back && !arrow_on)
        event.Skip();
}
