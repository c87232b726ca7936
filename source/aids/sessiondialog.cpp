#include "aids/sessiondialog.h"

#include "view/keyrules.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

SessionDialog::SessionDialog(wxWindow* parent, std::function<int64_t()> seconds)
    : m_seconds(std::move(seconds))
{
    Create(parent, wxID_ANY, _("This Session"), wxDefaultPosition, wxDefaultSize,
           wxDEFAULT_DIALOG_STYLE);
    auto* grid = new wxFlexGridSizer(2, wxSize(12, 6));
    grid->Add(new wxStaticText(this, wxID_ANY, _("Session time:")));
    m_time = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                              "Session time");
    grid->Add(m_time);
    grid->Add(new wxStaticText(this, wxID_ANY, _("Words typed:")));
    m_words = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                               "Words typed");
    grid->Add(m_words);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(grid, 0, wxALL, 12);
    sizer->Add(new wxButton(this, wxID_OK, _("Close")), 0, wxALIGN_RIGHT | wxALL, 12);
    SetSizer(sizer);
    UpdateFigures();
}

wxString SessionDialog::FormatDuration(int64_t seconds)
{
    if (seconds < 0)
        seconds = 0;
    return wxString::Format("%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
                            static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
}

void SessionDialog::UpdateFigures()
{
    m_time->SetLabel(FormatDuration(m_seconds ? m_seconds() : 0));
    m_words->SetLabel(wxString::Format("%u", static_cast<unsigned>(NewWordCount)));
    GetSizer()->SetSizeHints(this);
}

wxString SessionDialog::GetTimeText() const
{
    return m_time->GetLabel();
}

wxString SessionDialog::GetWordsText() const
{
    return m_words->GetLabel();
}
