#include "chrome/helpviewer.h"

#include "foundation/folders.h"
#include "foundation/webaddress.h"

#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/splitter.h>

namespace {

constexpr int kIndexViewId = 6007;
constexpr int kDocumentViewId = 6008;

bool IsWebAddress(const wxString& link)
{
    return link.StartsWith("http://") || link.StartsWith("https://") ||
           link.StartsWith("mailto:");
}

}  // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(HelpViewer, VLFrame)
    EVT_HTML_LINK_CLICKED(kIndexViewId, HelpViewer::OnLinkClicked)
    EVT_HTML_LINK_CLICKED(kDocumentViewId, HelpViewer::OnLinkClicked)
    EVT_CLOSE(HelpViewer::OnCloseWindow)
    EVT_MENU(wxID_CLOSE, HelpViewer::OnCloseCommand)
wxEND_EVENT_TABLE()
// clang-format on

HelpViewer::HelpViewer(wxWindow* parent, wxWindowID /*id*/, const wxPoint& position,
                       const wxSize& size)
{
    Create(parent, wxWindow::NewControlId(), wxString::Format(_("%s Help"), "Orvane"), position,
           size.IsFullySpecified() ? size : wxSize(900, 650));
    auto* splitter = new wxSplitterWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxSP_LIVE_UPDATE | wxSP_3D);
    m_index = new wxHtmlWindow(splitter, kIndexViewId, wxDefaultPosition, wxDefaultSize,
                               wxHW_DEFAULT_STYLE, "Index");
    m_document = new wxHtmlWindow(splitter, kDocumentViewId, wxDefaultPosition, wxDefaultSize,
                                  wxHW_DEFAULT_STYLE, "Help document");
    splitter->SetMinimumPaneSize(120);
    splitter->SplitVertically(m_index, m_document, 220);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(splitter, 1, wxEXPAND);
    SetSizer(sizer);
    const wxString index = HelpFolder() + wxFILE_SEP_PATH + "index.html";
    if (wxFileName::FileExists(index))
        m_index->LoadFile(wxFileName(index));
    LoadPage("welcome.html");
}

wxString HelpViewer::HelpFolder()
{
    return GetDataPath("help");
}

bool HelpViewer::LoadPage(const wxString& page)
{
    if (page == m_current_page)
        return false;
    m_current_page = page;
    // Only plain names of the help folder are pages; anything else would
    // read files from elsewhere.
    const wxString path = HelpFolder() + wxFILE_SEP_PATH + page;
    if (IsPlainFileName(page) && wxFileName::FileExists(path)) {
        m_document->LoadFile(wxFileName(path));
    } else {
        m_document->SetPage(
            wxString::Format("<html><body><p>%s</p></body></html>",
                             _("This help page is not installed.")));
    }
    return true;
}

void HelpViewer::OnLinkClicked(wxHtmlLinkEvent& event)
{
    const wxString link = event.GetLinkInfo().GetHref();
    if (IsWebAddress(link)) {
        OpenInBrowser(link);
        return;
    }
    LoadPage(link.BeforeFirst('#'));
}

void HelpViewer::OnCloseWindow(wxCloseEvent& event)
{
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    Hide();
}

void HelpViewer::OnCloseCommand(wxCommandEvent& /*event*/)
{
    Hide();
}
