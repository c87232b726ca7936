#include "view/linkdialog.h"

#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

wxBEGIN_EVENT_TABLE(LinkDialog, VLDialog)
    EVT_BUTTON(wxID_OK, LinkDialog::OnOK)
    EVT_CHOICE(LinkDialog::ID_BOOKMARK_CHOICE, LinkDialog::OnBookmarkChoice)
    EVT_TEXT(LinkDialog::ID_URL_TEXT, LinkDialog::OnUrlText)
wxEND_EVENT_TABLE()

LinkDialog::LinkDialog(wxWindow* parent, const Screenplay* screenplay, const wxString& link) : m_link(link)
{
    Create(parent, wxID_ANY, _("Link"), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
           wxDialogNameStr);
    CreateControls();
    FillBookmarks(screenplay);
    CentreOnParent();
    SetInitialState();
    // The toolkit gives the focus to the first control when the window
    // maps; the chosen control takes it back once the dialog is shown.
    Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
        event.Skip();
        (m_bookmark_radio->IsEnabled() ? static_cast<wxWindow*>(m_ok) : m_url_text)->SetFocus();
    });
}

LinkDialog::~LinkDialog() = default;

void LinkDialog::CreateControls()
{
    const double factor = GetDisplayScaleFactor(this);
    const int five = static_cast<int>(5 * factor);
    const int ten = static_cast<int>(10 * factor);

    m_bookmark_radio = new wxRadioButton(this, ID_BOOKMARK_RADIO, _("&Bookmark"), wxDefaultPosition,
                                         wxDefaultSize, wxRB_GROUP, wxDefaultValidator,
                                         _("Bookmark radio button"));
    m_bookmark_choice = new wxChoice(this, ID_BOOKMARK_CHOICE, wxDefaultPosition,
                                     wxSize(ConvertDialogToPixels(wxSize(90, 0)).GetWidth(), -1), 0, nullptr, 0,
                                     wxDefaultValidator, _("Choice"));
    m_url_radio = new wxRadioButton(this, ID_URL_RADIO, _("&URL"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, _("URL radio button"));
    m_url_text = new VLTextCtrl(this, ID_URL_TEXT, wxString(), wxDefaultPosition,
                                wxSize(ConvertDialogToPixels(wxSize(200, 0)).GetWidth(), -1), 0,
                                wxDefaultValidator, _("Text input"));
    m_ok = new wxButton(this, wxID_OK, _("OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                        _("OK button"));
    m_ok->SetDefault();
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, _("Cancel button"));
    for (wxWindow* control :
         {static_cast<wxWindow*>(m_bookmark_radio), static_cast<wxWindow*>(m_bookmark_choice),
          static_cast<wxWindow*>(m_url_radio), static_cast<wxWindow*>(m_url_text), static_cast<wxWindow*>(m_ok),
          static_cast<wxWindow*>(m_cancel)})
        AddToTabOrder(control, &VLDialog::OnControlKeyDown);

    auto* main = new wxFlexGridSizer(1, 0, 0);
    auto* bookmark = new wxFlexGridSizer(1, 0, 0);
    bookmark->Add(m_bookmark_radio, 0, wxALIGN_CENTER_VERTICAL | wxALL, five);
    bookmark->Add(m_bookmark_choice, 0, wxALIGN_CENTER_VERTICAL | wxALL, five);
    main->Add(bookmark, 0, wxALL, ten);
    auto* url = new wxFlexGridSizer(1, 0, 0);
    url->Add(m_url_radio, 0, wxALIGN_CENTER_VERTICAL | wxALL, five);
    url->Add(m_url_text, 0, wxALIGN_CENTER_VERTICAL | wxALL, five);
    main->Add(url, 0, wxLEFT | wxRIGHT | wxBOTTOM, ten);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(m_ok);
    buttons->AddButton(m_cancel);
    buttons->Realize();
    main->Add(buttons, 1, wxALIGN_RIGHT | wxALL, ten);
    main->Add(0, five, 1, wxALIGN_CENTER);
    SetSizer(main);
    main->SetSizeHints(this);
    m_ok->SetFocus();
}

namespace {

// An address of the kinds the dialog's refusal names: http, https or ftp,
// with something after the scheme (blanks around it aside).
bool IsLinkAddress(const wxString& text)
{
    const wxString lower = wxString(text).Trim(false).Trim().Lower();
    for (const char* scheme : {"http://", "https://", "ftp://"}) {
        if (lower.StartsWith(scheme) && lower.length() > strlen(scheme))
            return true;
    }
    return false;
}

}  // namespace

void LinkDialog::FillBookmarks(const Screenplay* screenplay)
{
    if (screenplay == nullptr)
        return;
    // A name that several paragraphs carry is listed for each of them.
    for (const Paragraph* p = screenplay->root; p != nullptr; p = p->GetNext()) {
        if (!p->Extras().bookmark.empty())
            m_bookmark_choice->Append(p->Extras().bookmark);
    }
}

void LinkDialog::SetInitialState()
{
    if (IsUrl(m_link)) {
        m_url_radio->SetValue(true);
        m_url_text->SetValue(m_link);
    } else if (!m_bookmark_choice->IsEmpty()) {
        m_bookmark_radio->SetValue(true);
        const unsigned count = m_bookmark_choice->GetCount();
        // The link's own bookmark, or else the first: the list never opens
        // empty with "Bookmark" chosen.
        m_bookmark_choice->SetSelection(0);
        for (unsigned i = 0; i < count; ++i) {
            if (!m_link.empty() && m_bookmark_choice->GetString(i).CmpNoCase(m_link) == 0) {
                m_bookmark_choice->SetSelection(static_cast<int>(i));
                break;
            }
        }
    } else {
        m_bookmark_radio->Disable();
        m_bookmark_choice->Clear();
        m_bookmark_choice->Append(_("No bookmarks"));
        m_bookmark_choice->SetSelection(0);
        m_bookmark_choice->Disable();
        m_url_radio->SetValue(true);
        m_url_text->SetValue(wxString());
        m_url_text->SetFocus();
    }
}

void LinkDialog::OnOK(wxCommandEvent& /*event*/)
{
    if (m_bookmark_radio->GetValue()) {
        const int chosen = m_bookmark_choice->GetSelection();
        if (chosen == wxNOT_FOUND) {
            ShowMessageBox(_("A valid bookmark must be selected."), _("No Bookmark Selected"), wxOK);
            return;
        }
        m_link = m_bookmark_choice->GetString(static_cast<unsigned>(chosen));
    } else {
        // Taken as typed: blanks are part of what the writer asked for.
        const wxString typed = m_url_text->GetValue();
        if (!IsLinkAddress(typed)) {
            ShowMessageBox(_("A valid URL (http://, https://, ftp://) must be entered."), _("Invalid URL"), wxOK);
            return;
        }
        m_link = typed;
    }
    EndModal(wxID_OK);
}

void LinkDialog::OnBookmarkChoice(wxCommandEvent& /*event*/)
{
    m_bookmark_radio->SetValue(true);
}

void LinkDialog::OnUrlText(wxCommandEvent& /*event*/)
{
    m_url_radio->SetValue(true);
}
