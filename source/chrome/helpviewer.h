// HelpViewer: the program's help window, a secondary frame that shows the
// HTML pages of the "help" folder of the program's data folder. A row of
// buttons (Back, Forward, Home, Print) and a search box sit above two
// views: the index page "index.html" on the left, the page being read (or
// a list of search results) on the right, "welcome.html" at first.
// Links to other help pages open in the right view; links to web addresses
// go to the default browser. There is one per process: the main window
// creates it on first use, and closing it only hides it.
#pragma once

#include "foundation/vlwindows.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class VLHtmlWindow;
class wxBitmapButton;
class wxComboBox;
class wxHtmlCellEvent;
class wxHtmlLinkEvent;
class wxMenuEvent;

class HelpViewer : public VLFrame {
public:
    HelpViewer(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size);

    // Loads the named page (a file name of the help folder) into the view,
    // the document view when view is null. False only when the name is the
    // page asked for last; true otherwise, also when the file is missing
    // (the view then stays as it was). With add_to_history a page loaded
    // into the document view drops the forward entries and becomes the
    // newest one.
    bool LoadPage(VLHtmlWindow* view, const wxString& page, bool add_to_history);
    bool LoadPage(const wxString& page) { return LoadPage(nullptr, page, true); }

    // Applies the colours, then shows or hides the frame.
    bool Show(bool show = true) override;
    void OnActivate(wxActivateEvent& event) override;

    // The folder the pages are read from: "help" and the language folder
    // of the program's data folder.
    static wxString HelpFolder();
    // The page text as shown at the display scale: from 2.0 on, pictures of
    // the "images" folder come from their "@2x" files and icon pictures are
    // drawn 16 by 16.
    static wxString ScalePageImages(const wxString& text, double scale);
    // The whole file as text, line by line with line feeds; UTF-8 (or text
    // with a byte-order mark), else ISO 8859-1. False when it cannot be read.
    static bool ReadPageFile(const wxString& path, wxString& text);

    // Searches every help page for the term (any text: it is matched as
    // written, ignoring case) and appends a link line for each page found
    // whose title is not listed yet. True when any page matched.
    bool SearchPages(const wxString& term);
    // Searches for the text and shows the results in the document view,
    // as the Search button does with the search box's text.
    void Search(const wxString& text);

    VLHtmlWindow* GetIndexView() const { return m_index; }
    VLHtmlWindow* GetDocumentView() const { return m_document; }
    wxComboBox* GetSearchBox() const { return m_search_box; }
    wxBitmapButton* GetButton(int id) const;
    const wxString& GetCurrentPage() const { return m_current_page; }
    const wxString& GetDocumentText() const { return m_document_text; }
    const wxArrayString& GetHistory() const { return m_history; }
    int GetHistoryPosition() const { return m_history_position; }

private:
    wxBitmapButton* MakeButton(wxWindowID id, const wxString& icon, const wxString& name,
                               const wxString& tooltip);
    void BuildMenuBar();
    void LayOut();
    void UpdateNavigationButtons();
    void FillSearchHistory();
    void ApplyColours();

    void OnClose(wxCloseEvent& event);
    void OnCloseCommand(wxCommandEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnMenuOpen(wxMenuEvent& event);
    void OnLinkClicked(wxHtmlLinkEvent& event);
    void OnCellHover(wxHtmlCellEvent& event);
    void OnBack(wxCommandEvent& event);
    void OnForward(wxCommandEvent& event);
    void OnHome(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnSearch(wxCommandEvent& event);

    VLPanel* m_panel = nullptr;
    wxBitmapButton* m_back = nullptr;
    wxBitmapButton* m_forward = nullptr;
    wxBitmapButton* m_home = nullptr;
    wxBitmapButton* m_print = nullptr;
    wxComboBox* m_search_box = nullptr;
    wxBitmapButton* m_search = nullptr;
    VLHtmlWindow* m_index = nullptr;
    VLHtmlWindow* m_document = nullptr;
    wxWindow* m_line_across = nullptr;
    wxWindow* m_line_down = nullptr;
    // The link texts already on the current search-result page.
    wxArrayString m_listed_titles;
    // The HTML last given to the document view: a page or search results.
    wxString m_document_text;
    // The page last asked for; empty after a search.
    wxString m_current_page;
    int m_history_position = 0;
    // Page file names, oldest first.
    wxArrayString m_history;

    wxDECLARE_EVENT_TABLE();
};
