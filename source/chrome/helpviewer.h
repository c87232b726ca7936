// HelpViewer: the program's help window, a secondary frame that shows the
// HTML pages of the "help" folder of the program's data folder. The index
// page "index.html" sits on the left, the page being read on the right,
// "welcome.html" at first.
// Links to other help pages open in the right pane; links to web addresses
// go to the default browser. Closing the window only hides it; the main
// window creates it once and destroys it with itself.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/string.h>

class wxHtmlLinkEvent;
class wxHtmlWindow;

class HelpViewer : public VLFrame {
public:
    HelpViewer(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    // Shows the named help page (a file name of the help folder) in the
    // page pane. False only when that page is already the current one; a
    // missing file shows a short note instead and still returns true.
    bool LoadPage(const wxString& page);
    const wxString& GetCurrentPage() const { return m_current_page; }
    wxHtmlWindow* GetDocumentView() const { return m_document; }

private:
    void OnLinkClicked(wxHtmlLinkEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnCloseCommand(wxCommandEvent& event);
    static wxString HelpFolder();

    wxHtmlWindow* m_index = nullptr;
    wxHtmlWindow* m_document = nullptr;
    wxString m_current_page;

    wxDECLARE_EVENT_TABLE();
};
