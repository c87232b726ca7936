#include "revisions/changenamedialog.h"

#include "foundation/charclass.h"
#include "foundation/dialogparts.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "model/screenplay.h"
#include "model/spelling.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

enum {
    ID_CURRENT_LABEL = 6000,
    ID_CURRENT = 6001,
    ID_NEW_LABEL = 6002,
    ID_NEW = 6003,
    ID_HINT = 6004,
};

// A capital first letter and none after it.
bool CapitalisedOnce(const wxString& name)
{
    if (name.empty() || !IsUpperCase(name[0]))
        return false;
    for (size_t i = 1; i < name.length(); ++i) {
        if (IsUpperCase(name[i]))
            return false;
    }
    return true;
}

}  // namespace

wxBEGIN_EVENT_TABLE(ChangeNameDialog, VLDialog)
    EVT_BUTTON(wxID_OK, ChangeNameDialog::OnOK)
wxEND_EVENT_TABLE()

ChangeNameDialog::ChangeNameDialog(wxWindow* parent, Screenplay& screenplay, const wxString& current,
                                   const wxString& renamed)
    : m_screenplay(&screenplay), m_new_name_given(!renamed.empty())
{
    Create(parent, wxID_ANY, _("Change Character Name"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           "Change Character Name dialog");
    const int inner = ScaledPixels(this, 5);
    const int outer = ScaledPixels(this, 10);
    const wxSize width(ConvertDialogToPixels(wxSize(150, 0)).x, -1);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, ID_CURRENT_LABEL, _("Current &name:"), wxDefaultPosition, wxDefaultSize, 0,
                                 "ID_STATICTEXT_CURRENT"),
                0, wxALL, inner);
    m_current = new VLTextCtrl(this, ID_CURRENT, wxString(), wxDefaultPosition, width, 0, wxDefaultValidator,
                               "Current name box");
    column->Add(m_current, 0, wxEXPAND | wxALL, inner);
    column->Add(new wxStaticText(this, ID_NEW_LABEL, _("&Change name to:"), wxDefaultPosition, wxDefaultSize, 0,
                                 "ID_STATICTEXT_NEW"),
                0, wxALL, inner);
    m_new = new VLTextCtrl(this, ID_NEW, wxString(), wxDefaultPosition, width, 0, wxDefaultValidator,
                           "New name box");
    column->Add(m_new, 0, wxEXPAND | wxALL, inner);
    column->Add(new wxStaticText(this, ID_HINT,
                                 _("(Use normal capitalization for both,\ni.e. \"Character\", not \"CHARACTER\".)"),
                                 wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL, "ID_STATICTEXT"),
                0, wxALIGN_CENTER_HORIZONTAL | wxALL, inner);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 1, wxEXPAND | wxALL, outer);
    const OKCancelRow buttons = MakeOKCancelRow(this);
    top->Add(buttons.sizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, outer);
    buttons.ok->SetDefault();
    SetSizerAndFit(top);
    if (!current.empty()) {
        m_current->ChangeValue(current);
        m_current->SelectAll();
    }
    if (!renamed.empty())
        m_new->ChangeValue(renamed);
    for (wxWindow* control : {static_cast<wxWindow*>(m_current), static_cast<wxWindow*>(m_new),
                              static_cast<wxWindow*>(buttons.ok), static_cast<wxWindow*>(buttons.cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);
    CentreOnParent();
}

ChangeNameDialog::~ChangeNameDialog() = default;

wxString ChangeNameDialog::Notes(const wxString& current, const wxString& renamed) const
{
    const Screenplay& s = *m_screenplay;
    bool exists = false;
    for (const wxString& name : s.characters) {
        if (CompareText(renamed, name, false) == 0) {
            exists = true;
            break;
        }
    }
    const bool capitals = !CapitalisedOnce(current) || !CapitalisedOnce(renamed);
    const bool dictionary = s.spelling_interface != nullptr && s.spelling_interface->CheckWord(current);
    const bool possessive = s.language.StartsWith("en") && (current.EndsWith("s") || renamed.EndsWith("s")) &&
                            !current.empty() && !renamed.empty() && current.Last() != renamed.Last();
    const bool short_name = current.length() <= 2 || renamed.length() <= 2;

    wxString notes;
    if (exists && !m_new_name_given)
        notes += _("The new name ALREADY EXISTS in the Character list. ");
    if (capitals)
        notes += _("Ensure that both names are capitalized correctly. ");
    if (dictionary && capitals)
        notes += _("Name may be a common dictionary word (resulting in unintended matches). ");
    if (possessive)
        notes += _("Possessive uses of the new name may not be correct after changing. ");
    if (short_name)
        notes += _("Short names may lead to increased unintended matches. ");
    return notes;
}

void ChangeNameDialog::OnOK(wxCommandEvent& /*event*/)
{
    const wxString current = m_current->GetValue();
    const wxString renamed = m_new->GetValue();
    if (current.empty() || renamed.empty()) {
        ShowMessageBox(_("Name(s) cannot be blank."), _("Change Character Name"), wxOK | wxICON_WARNING, this);
        return;
    }
    const wxString notes = Notes(current, renamed);
    if (!notes.empty() &&
        ShowMessageBox(wxString::Format(_("Please note:\n\n%s\n\nContinue anyway?"), notes),
                       _("Change Character Name"), wxOK | wxCANCEL | wxICON_WARNING, this) != wxOK)
        return;
    EndDialog(wxID_OK);
}
