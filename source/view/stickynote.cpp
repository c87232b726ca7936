#include "view/stickynote.h"

#include "model/paragraph.h"
#include "model/pageinfo.h"
#include "view/marginicons.h"
#include "view/scriptviewer.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/textctrl.h>

wxBEGIN_EVENT_TABLE(StickyNote, VLDialog)
    EVT_SIZE(StickyNote::OnSize)
wxEND_EVENT_TABLE()

namespace {

// 160 x 120 dialog units of the main window, so the note has the same size
// whatever window opened it.
wxSize NoteClientSize(wxWindow* parent)
{
    wxWindow* main = wxTheApp != nullptr ? wxTheApp->GetTopWindow() : nullptr;
    if (main == nullptr)
        main = parent;
    if (main == nullptr)
        return wxSize(320, 240);
    return main->ConvertDialogToPixels(wxSize(160, 120));
}

}  // namespace

StickyNote::StickyNote(wxWindow* parent, Screenplay* /*screenplay*/, Paragraph* paragraph, const wxPoint& position)
{
    Create(parent, wxID_ANY, _("Note"), position, wxDefaultSize, wxCAPTION | wxSYSTEM_MENU | wxRESIZE_BORDER,
           "Note");
    SetClientSize(NoteClientSize(parent));
    m_cancel = new wxButton(this, wxID_CANCEL, _("Cancel"), wxPoint(-1000, 0), wxSize(0, 0), 0, wxDefaultValidator,
                            "Cancel button");
    AddToTabOrder(m_cancel, &VLDialog::OnControlKeyDown);
    m_cancel->SetDefault();
    m_text = new VLTextCtrl(this, ID_NOTE_TEXT, wxString(), wxPoint(0, 0), GetClientSize(),
                            wxTE_MULTILINE | wxBORDER_NONE, wxDefaultValidator, "Note text");
    AddToTabOrder(m_text, &VLDialog::OnControlKeyDown);
    m_text->SetMinSize(wxSize(10, 10));
    m_text->SetBackgroundColour(wxColour("#FFFFC0"));
    // The pale yellow stays readable under a dark desktop theme.
    m_text->SetForegroundColour(*wxBLACK);
    m_text->SetValue(paragraph != nullptr ? paragraph->Extras().note.str() : wxString());
    m_text->SetFocus();
}

StickyNote::~StickyNote() = default;

wxString StickyNote::GetText() const
{
    return m_text->GetValue();
}

void StickyNote::SetText(const wxString& text)
{
    m_text->SetValue(text);
}

void StickyNote::OnSize(wxSizeEvent& event)
{
    event.Skip();
    if (m_text == nullptr || !IsShown())
        return;
    m_text->SetSize(GetClientSize());
}

wxRect GetNoteIconRect(ScriptViewer& view, const ScriptPosition& position)
{
    if (position.paragraph == nullptr || !position.paragraph->has_note)
        return wxRect();
    const ScriptIcon* icon = view.FindPageIcon(position, kIconNote);
    return icon != nullptr ? wxRect(icon->x, icon->y, icon->width, icon->height) : wxRect();
}
