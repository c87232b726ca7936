#include "view/viewdialogs.h"

#include "foundation/globalhook.h"

ViewDialogs& GetViewDialogs()
{
    static CancelledViewDialogs none;
    ViewDialogs* registered = GlobalHook<ViewDialogs>::Get();
    return registered != nullptr ? *registered : none;
}

bool CancelledViewDialogs::ModifyStyle(wxWindow*, Screenplay&, int32_t, ScriptStyle*)
{
    m_notice.Note();
    return false;
}

bool CancelledViewDialogs::ChooseFont(wxWindow*, ScriptStyle&, const wxString&, double, uint32_t, const ScriptStyle&)
{
    m_notice.Note();
    return false;
}

void CancelledViewDialogs::MoreContinued(wxWindow*, Screenplay&)
{
    m_notice.Note();
}

void CancelledViewDialogs::HeaderFooter(wxWindow*, Screenplay&)
{
    m_notice.Note();
}

int CancelledViewDialogs::PageNumbering(wxWindow*, Screenplay&)
{
    m_notice.Note();
    return 0;
}

void CancelledViewDialogs::Numbering(wxWindow*, Screenplay&, int)
{
    m_notice.Note();
}

void CancelledViewDialogs::Reformat(wxWindow*, Screenplay&, Paragraph*)
{
    m_notice.Note();
}

bool CancelledViewDialogs::PageLayout(wxWindow*, Screenplay&, PageLayoutSettings&)
{
    m_notice.Note();
    return false;
}

bool CancelledViewDialogs::ConfigureHighlighting(wxWindow*, Screenplay&, bool&)
{
    m_notice.Note();
    return false;
}

bool CancelledViewDialogs::EditFountain(wxWindow*, Screenplay&, const ScriptRange&, const wxString&, wxRect&)
{
    m_notice.Note();
    return false;
}

bool CancelledViewDialogs::ChangeCharacterName(wxWindow*, Screenplay&, wxString&, wxString&)
{
    m_notice.Note();
    return false;
}

void CancelledViewDialogs::Lists(wxWindow*, int)
{
    m_notice.Note();
}

wxWindow* CancelledViewDialogs::CreateDialogueTuner(wxWindow*, Screenplay&, const wxString&)
{
    m_notice.Note();
    return nullptr;
}

wxWindow* CancelledViewDialogs::CreateNarration(wxWindow*, ScriptViewer&)
{
    m_notice.Note();
    return nullptr;
}

wxWindow* CancelledViewDialogs::CreateTagging(wxWindow*, Screenplay&)
{
    m_notice.Note();
    return nullptr;
}
