#include "navigation/navigatorstatus.h"

#include "model/paginator.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "view/scriptviewer.h"

#include <wx/intl.h>

NavigatorStatusLine::NavigatorStatusLine(wxWindow* page)
    : wxStaticText(page, ID_STATUS_LINE, wxString(), wxDefaultPosition, wxDefaultSize,
                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, _("Status line"))
{
}

void NavigatorStatusLine::SetStatusText(const wxString& text)
{
    if (GetLabelText() == text)
        return;
    SetLabelText(text);
    Update();
}

NavigatorPageLine::NavigatorPageLine(wxWindow* page)
    : wxStaticText(page, ID_PAGE_LINE, wxString(), wxDefaultPosition, wxDefaultSize,
                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END, "ID_STATICTEXT_POSITION")
{
}

void NavigatorPageLine::UpdatePageStatus(ScriptViewer* view)
{
    const wxString text = view != nullptr ? PageStatusText(*view) : wxString();
    if (GetLabelText() == text)
        return;
    // No immediate update: the view asks for the text from inside its own
    // paint, and the label is drawn with the next frame anyway.
    SetLabelText(text);
}

wxString PageStatusText(ScriptViewer& view)
{
    Screenplay& screenplay = view.GetScreenplay();
    if (!screenplay.paginator || screenplay.paginator->GetPages().GetCount() == 0 ||
        view.IndexCardsShown() || view.GetViewMode() == kViewContinuous)
        return wxString();
    const PageInfoArray& pages = screenplay.paginator->GetPages();
    uint32_t page = view.GetCurrentPage(true);
    const ScriptPosition caret = view.GetCaretPosition();
    if (caret.paragraph != nullptr && caret.paragraph->IsInDocument() &&
        view.GetClientRect().Contains(view.ScriptPositionToPoint(caret, true)))
        page = view.GetPageOfPosition(caret, view.GetCurrentPage(false), false);
    wxString text;
    if (page != 0) {
        text = _("Page ");
        if (!screenplay.pages_locked)
            text += wxString::Format("%ld", static_cast<long>(page));
        else if (page <= pages.GetCount())
            text += pages.Item(page - 1).label;
    }
    if (!screenplay.paginator->IsRunning())
        screenplay.navigator_pagetotal = static_cast<int32_t>(screenplay.pagecount);
    if (screenplay.navigator_pagetotal > 0)
        text += wxString::Format(_(" of %ld"), static_cast<long>(screenplay.navigator_pagetotal));
    return text;
}
