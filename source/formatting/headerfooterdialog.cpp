#include "formatting/headerfooterdialog.h"

#include "commands/scripteditor.h"
#include "formatting/fontdialog.h"
#include "foundation/dialogparts.h"
#include "model/layoutsettings.h"
#include "model/screenplay.h"
#include "model/viewerservices.h"
#include "view/scriptviewer.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

enum {
    ID_HEADER_FONT = 6200,
    ID_FOOTER_FONT = 6201,
};

// What differs between the header group and the footer group.
struct LineTexts {
    wxString group;
    wxString label;
    wxString label_name;
    wxString field_name;
    wxString align[3];
    wxString align_names[3];
    wxString font;
    wxString font_name;
    wxString first_page;
    wxString first_page_name;
};

LineTexts TextsOf(HeaderFooterDialog::Line line)
{
    if (line == HeaderFooterDialog::kHeader)
        return {_("Header"), _("&Header text:"), "ID_STATICTEXT_HEADER", _("Header text"),
                {_("&Left align"), _("&Center align"), _("&Right align")},
                {_("Left align header"), _("Center align header"), _("Right align header")},
                _("He&ader Font..."), _("Header font button"), _("&Show header on first page"),
                _("Show header on first page checkbox")};
    return {_("Footer"), _("&Footer text:"), "ID_STATICTEXT_FOOTER", _("Footer text"),
            {_("L&eft align"), _("Ce&nter align"), _("R&ight align")},
            {_("Left align footer"), _("Center align footer"), _("Right align footer")},
            _("F&ooter Font..."), _("Footer font button"), _("Sho&w footer on first page"),
            _("Show footer on first page checkbox")};
}

template <typename Control>
Control* Registered(Control* control)
{
    AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    return control;
}

}  // namespace

wxBEGIN_EVENT_TABLE(HeaderFooterDialog, VLDialog)
    EVT_BUTTON(wxID_OK, HeaderFooterDialog::OnOK)
    EVT_BUTTON(ID_HEADER_FONT, HeaderFooterDialog::OnFont)
    EVT_BUTTON(ID_FOOTER_FONT, HeaderFooterDialog::OnFont)
wxEND_EVENT_TABLE()

HeaderFooterDialog::HeaderFooterDialog(wxWindow* parent, ScriptEditor& editor)
    : m_editor(editor), m_screenplay(&editor.Script()),
      m_styles{editor.Script().header_style, editor.Script().footer_style}
{
    Create(parent, wxID_ANY, _("Header and Footer"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           _("Header and Footer"));
    const int b = ScaledPixels(this, 5);
    const OKCancelRow buttons = MakeOKCancelRow(this);
    m_ok = Registered(buttons.ok);
    m_cancel = Registered(buttons.cancel);
    auto* top = new wxBoxSizer(wxVERTICAL);
    BuildGroup(kHeader, top, b);
    BuildGroup(kFooter, top, b);
    top->Add(new wxStaticText(this, wxID_ANY,
                              _("# - Page number, * - Page color, ** - Document revision, @ - Date") + "\n" +
                                  _("(or see Help for more formatting options)"),
                              wxDefaultPosition, wxDefaultSize, 0, _("ID_STATICTEXT_EXAMPLE")),
             0, wxALL, 2 * b);
    top->Add(buttons.sizer, 0, wxALL | wxALIGN_RIGHT, 2 * b);
    m_ok->SetDefault();
    m_ok->SetFocus();
    SetSizerAndFit(top);
    CentreOnParent();
}

void HeaderFooterDialog::BuildGroup(Line line, wxSizer* top, int b)
{
    const LineTexts texts = TextsOf(line);
    const Screenplay& s = *m_screenplay;
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, texts.group);
    wxStaticBox* box = group->GetStaticBox();
    group->Add(new wxStaticText(box, wxID_ANY, texts.label, wxDefaultPosition, wxDefaultSize, 0, texts.label_name),
               0, wxALL, b);
    m_text[line] = Registered(new VLTextCtrl(box, wxID_ANY, line == kHeader ? s.page_header : s.page_footer,
                                             wxDefaultPosition, wxSize(ConvertDialogToPixels(wxSize(200, 0)).x, -1),
                                             0, wxDefaultValidator, texts.field_name));
    group->Add(m_text[line], 0, wxALL | wxEXPAND, b);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    for (int n = 0; n < 3; ++n) {
        m_align[line][n] = Registered(new wxRadioButton(box, wxID_ANY, texts.align[n], wxDefaultPosition,
                                                        wxDefaultSize, n == 0 ? wxRB_GROUP : 0, wxDefaultValidator,
                                                        texts.align_names[n]));
        row->Add(m_align[line][n], 0, wxALL, b);
    }
    group->Add(row);
    // Any stored value but left and centre shows as right.
    const uint32_t alignment = line == kHeader ? s.header_alignment : s.footer_alignment;
    m_align[line][2]->SetValue(true);
    if (alignment == 1 || alignment == 2)
        m_align[line][alignment - 1]->SetValue(true);
    m_font_button[line] = Registered(new wxButton(box, line == kHeader ? ID_HEADER_FONT : ID_FOOTER_FONT, texts.font,
                                                  wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                                  texts.font_name));
    group->Add(m_font_button[line], 0, wxALL, b);
    m_first_page[line] = Registered(new wxCheckBox(box, wxID_ANY, texts.first_page, wxDefaultPosition,
                                                   wxDefaultSize, 0, wxDefaultValidator, texts.first_page_name));
    m_first_page[line]->SetValue(line == kHeader ? s.header_first_page : s.footer_first_page);
    group->Add(m_first_page[line], 0, wxALL, b);
    top->Add(group, 0, wxALL | wxEXPAND, 2 * b);
}

void HeaderFooterDialog::OnFont(wxCommandEvent& event)
{
    const Line line = event.GetId() == ID_HEADER_FONT ? kHeader : kFooter;
    ScriptStyle chosen = m_styles[line];
    const auto* view = dynamic_cast<const ScriptViewer*>(m_screenplay->viewer);
    const double zoom = view != nullptr ? view->GetZoom() : 1.0;
    if (!ShowFontDialog(this, chosen, wxString(), zoom, 0, gDefaultScriptStyle))
        return;
    // The face chosen now is the one stored, not a missing face the
    // document asked for before.
    chosen.requested_font = StyleText();
    m_styles[line] = chosen;
}

void HeaderFooterDialog::OnOK(wxCommandEvent&)
{
    HeaderFooterSettings settings;
    settings.page_header = m_text[kHeader]->GetValue();
    settings.page_footer = m_text[kFooter]->GetValue();
    uint32_t* alignments[] = {&settings.header_alignment, &settings.footer_alignment};
    for (const Line line : {kHeader, kFooter})
        *alignments[line] = m_align[line][0]->GetValue() ? 1 : m_align[line][1]->GetValue() ? 2 : 3;
    settings.header_first_page = m_first_page[kHeader]->GetValue();
    settings.footer_first_page = m_first_page[kFooter]->GetValue();
    settings.header_style = m_styles[kHeader];
    settings.footer_style = m_styles[kFooter];
    m_editor.DoHeaderFooter(settings);
    EndDialog(wxID_OK);
}
