// VLHtmlWindow: the program's read-only HTML view (help pages, reports, the
// chat). To the toolkit's HTML window it adds an edit context menu with
// working Copy and Select All, a resize that keeps the reader's place, and
// a wheel that scrolls only vertically. Each user loads its own page and
// handles its own link events.
#pragma once

#include <wx/html/htmlwin.h>

#include <memory>

class wxHtmlEasyPrinting;
class wxMenu;
class wxMenuBar;
class wxMouseEvent;

class VLHtmlWindow : public wxHtmlWindow {
public:
    VLHtmlWindow(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxHW_DEFAULT_STYLE,
                 const wxString& name = "htmlWindow");

    // Cut, Copy, Paste, a separator and "Select All", with Cut and Paste
    // disabled and Copy enabled only while the selection holds text.
    std::unique_ptr<wxMenu> CreateContextMenu();

    // The file system relative links and pictures of the page resolve in.
    wxFileSystem* GetFileSystem() const { return m_FS; }

    void OnSize(wxSizeEvent& event);
    void OnCopy(wxCommandEvent& event);
    void OnSelectAll(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnMouseWheel(wxMouseEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

// The wheel rule of the program's HTML views and lists: vertical movement
// scrolls as usual, horizontal movement (tilt wheel, touch pad) is dropped.
void PassVerticalWheelOnly(wxMouseEvent& event);

// The program's HTML printer: it keeps the printer and page settings from
// one print to the next, belongs to the main window and goes with it.
// Printing shows the print dialog first.
wxHtmlEasyPrinting& GetHtmlPrinter();

// The printer held in printer, made by make on first use with the main
// window as its parent, and deleted (printer set back to null) when the
// main window goes.
wxHtmlEasyPrinting& MainWindowHtmlPrinter(wxHtmlEasyPrinting*& printer,
                                          wxHtmlEasyPrinting* (*make)(wxWindow* parent));

// The menu bar of a window that shows a finished page: File > Close; Edit
// with Copy (Cut and Paste shown, greyed); Help with the program's help
// and About.
wxMenuBar* MakeHtmlViewerMenuBar();
