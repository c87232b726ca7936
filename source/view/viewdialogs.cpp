#include "view/viewdialogs.h"

#include "foundation/globalhook.h"

ViewDialogs& GetViewDialogs()
{
    static CancelledViewDialogs none;
    ViewDialogs* registered = GlobalHook<ViewDialogs>::Get();
    return registered != nullptr ? *registered : none;
}

bool CancelledViewDialogs::ModifyStyle(wxWindow*, ScriptEditor&, int32_t, ScriptStyle*)
{
    m_notice.Note();
    return false;
}

bool CancelledViewDialogs::ChooseFont(wxWindow*, ScriptStyle&, const wxString&, double, uint32_t, const ScriptStyle&)
{
    m_notice.Note();
    return false;
}

void CancelledViewDialogs::MoreContinued(wxWindow*, ScriptEditor&)
{
    m_notice.Note();
}

void CancelledViewDialogs::HeaderFooter(wxWindow*, ScriptEditor&)
{
    m_notice.Note();
}

int CancelledViewDialogs::PageNumbering(wxWindow*, ScriptEditor&)
{
    m_notice.Note();
    return 0;
}

void CancelledViewDialogs::Numbering(wxWindow*, ScriptEditor&, int)
{
    m_notice.Note();
}

void CancelledViewDialogs::Reformat(wxWindow*, ScriptEditor&, Paragraph*)
{
    m_notice.Note();
}

bool CancelledViewDialogs::PageLayout(wxWindow*, Screenplay&, PageLayoutSettings&)
{
    m_notice.Note();
    return false;
}

bool CancelledViewDialogs::ConfigureHighlighting(wxWindow*, ScriptEditor&, bool&)
{
    m_notice.Note();
    return false;
}

bool CancelledViewDialogs::EditFountain(wxWindow*, ScriptEditor&, const ScriptRange&, const wxString&, wxRect&)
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

wxWindow* CancelledViewDialogs::CreateTagging(wxWindow*, ScriptEditor&)
{
    m_notice.Note();
    return nullptr;
}
