// The report window's own controls: the Print and Save buttons above the
// HTML view, its menus, and what they do with the finished report. All use
// only the window's texts, so they work after the script has changed or
// closed.
#include "app/mainwindowservices.h"
#include "chrome/vlhtmlwindow.h"
#include "foundation/dialoghost.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/modaldialog.h"
#include "foundation/vlwindows.h"
#include "reports/reporthtmlview.h"
#include "reports/reporttext.h"
#include "reports/reportviewer.h"

#include <wx/filename.h>
#include <wx/button.h>
#include <wx/ffile.h>
#include <wx/html/htmlwin.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/dcgraph.h>
#include <wx/dcprint.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <cstring>

namespace {

// The report as printed pages, drawn through a graphics context on the
// printer's drawing context. The printer's own context paints the whole
// page whenever the HTML renderer sets a background colour (a report with
// a coloured bar printed as a page of that colour), and after a filled
// rectangle it draws text in the fill's colour (the text of grey table rows
// vanished); the graphics context does neither.
class ReportPrintout : public wxHtmlPrintout {
public:
    explicit ReportPrintout(const wxString& title) : wxHtmlPrintout(title) {}

    bool OnPrintPage(int page) override
    {
        auto* printer = dynamic_cast<wxPrinterDC*>(GetDC());
        if (printer == nullptr)
            return wxHtmlPrintout::OnPrintPage(page);
        wxGCDC graphics(*printer);
        SetDC(&graphics);
        const bool printed = wxHtmlPrintout::OnPrintPage(page);
        SetDC(printer);
        return printed;
    }
};

// The printer of every report window: it keeps the printer and page
// settings from one print to the next while the program runs.
class ReportPrinting : public wxHtmlEasyPrinting {
public:
    using wxHtmlEasyPrinting::wxHtmlEasyPrinting;

protected:
    wxHtmlPrintout* CreatePrintout() override
    {
        auto* printout = new ReportPrintout(GetName());
        printout->SetStandardFonts();
        return printout;
    }
};

// Made when the first report is printed and parented to the main window,
// which takes it along when it goes.
wxHtmlEasyPrinting& ReportPrinter()
{
    static wxHtmlEasyPrinting* printer = nullptr;
    return MainWindowHtmlPrinter(printer, [](wxWindow* parent) -> wxHtmlEasyPrinting* {
        return new ReportPrinting(_("Printing"), parent);
    });
}

}  // namespace

void ReportViewer::BuildMenus()
{
    SetMenuBar(MakeHtmlViewerMenuBar());

    // Closing asks nothing: the report is a finished snapshot.
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { Destroy(); });
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Destroy(); }, wxID_CLOSE);
    Bind(wxEVT_MENU, &ReportViewer::OnCopy, this, wxID_COPY);
    Bind(wxEVT_MENU_OPEN, &ReportViewer::OnMenuOpen, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) {
        if (DialogHost* host = GetDialogHost())
            host->ShowAboutBox(this);
    }, wxID_ABOUT);
    // No item of this window sends Exit; a shortcut that does closes the
    // main window.
    Bind(wxEVT_MENU, &VLFrame::OnExit, this, wxID_EXIT);
    // Help is the main window's own command.
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        if (GetParent() != nullptr)
            GetParent()->GetEventHandler()->ProcessEvent(event);
    }, wxID_HELP);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) {
        if (m_html_view != nullptr)
            m_html_view->SetFocus();
    });
}

void ReportViewer::OnMenuOpen(wxMenuEvent& event)
{
    if (wxMenuItem* copy = GetMenuBar()->FindItem(wxID_COPY))
        copy->Enable(!m_html_view->SelectionToText().empty());
    event.Skip();
}

void ReportViewer::OnCopy(wxCommandEvent&)
{
    if (m_html_view->SelectionToText().empty())
        return;
    // The view's own Copy command puts the selection on the clipboard; the
    // command stops there rather than come back up to this window.
    wxCommandEvent copy(wxEVT_MENU, wxID_COPY);
    copy.SetEventObject(m_html_view);
    copy.StopPropagation();
    m_html_view->GetEventHandler()->ProcessEvent(copy);
}

void ReportViewer::BuildControls()
{
    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
                              "panel");
    panel->SetBackgroundColour(*wxWHITE);
    m_print_button = new wxButton(panel, 6000, _("&Print"), wxDefaultPosition, wxDefaultSize, 0,
                                  wxDefaultValidator, _("Print button"));
    m_save_button = new wxButton(panel, 6001, _("&Save"), wxDefaultPosition, wxDefaultSize, 0,
                                 wxDefaultValidator, _("Save button"));
    m_print_button->SetDefault();
    m_html_view = new ReportHtmlView(panel, 6002, wxDefaultPosition, panel->ConvertDialogToPixels(wxSize(250, 150)),
                                     wxHW_SCROLLBAR_AUTO, _("Report document"));
    // The panel's own traversal moves the focus: Print, Save, the view.

    const double scale = GetDisplayScaleFactor(this);
    auto* buttons = new wxFlexGridSizer(3);
    buttons->Add(m_print_button, 0, wxALIGN_CENTER);
    buttons->Add(panel->ConvertDialogToPixels(wxSize(5, 0)).x, 0);
    buttons->Add(m_save_button, 0, wxALIGN_CENTER);
    auto* grid = new wxFlexGridSizer(1);
    grid->AddGrowableCol(0);
    grid->AddGrowableRow(1);
    grid->Add(buttons, 0, wxALIGN_LEFT | wxALIGN_TOP | wxALL, static_cast<int>(10 * scale));
    auto* view_box = new wxBoxSizer(wxVERTICAL);
    view_box->AddSpacer(static_cast<int>(5 * scale));
    view_box->Add(m_html_view, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, static_cast<int>(10 * scale));
    grid->Add(view_box, 1, wxEXPAND);
    panel->SetSizer(grid);
    auto* frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(panel, 1, wxEXPAND);
    SetSizer(frame_sizer);
    frame_sizer->SetSizeHints(this);
    SetSize(ConvertDialogToPixels(wxSize(400, 275)));
    Centre();

    m_print_button->Bind(wxEVT_BUTTON, &ReportViewer::OnPrint, this);
    m_save_button->Bind(wxEVT_BUTTON, &ReportViewer::OnSave, this);
}

bool ReportViewer::WriteReportFile(const wxString& path, const wxString& text)
{
    wxFFile file;
    if (!file.Open(path, "wt"))
        return false;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    const bool written = file.Write(utf8.data(), utf8.length()) == utf8.length();
    return file.Close() && written;
}

bool ReportViewer::SaveReport(const wxString& path, int filter)
{
    // The chosen type's extension; the dialog's own suggestion (".html")
    // or another type's extension is replaced, not added to.
    auto with = [&path](const char* extension) {
        for (const char* other : {".html", ".csv", ".txt"}) {
            if (path.EndsWith(other) && std::strcmp(other, extension) != 0)
                return path.Left(path.length() - std::strlen(other)) + extension;
        }
        return path.EndsWith(extension) ? path : path + extension;
    };
    // A CSV or text extension the writer typed chooses the format, whichever
    // filter the dialog shows; ".html" is the dialog's own suggestion.
    const wxString typed = wxFileName(path).GetExt().Lower();
    if (typed == "csv" || typed == "txt")
        filter = -1;
    switch (filter) {
    case 0:
        return WriteReportFile(with(".html"), m_html);
    case 1:
        return WriteReportFile(with(".csv"), m_csv);
    case 2:
        return WriteReportFile(with(".txt"), m_html_view->ToText());
    case -1:
        if (typed == "csv")
            return WriteReportFile(path, m_csv);
        if (typed == "txt")
            return WriteReportFile(path, m_html_view->ToText());
        return WriteReportFile(path, m_html);
    default:
        return false;
    }
}

void ReportViewer::OnSave(wxCommandEvent&)
{
    VLFileDialog dialog(this, _("Save Report"), wxString(), m_title + ".html",
                        _("HTML (*.html)|*.html|Comma-separated values (*.csv)|*.csv|Plain text (*.txt)|*.txt"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    if (ShowModalDialog(GetMainWindow(), &dialog) != wxID_OK)
        return;
    if (!SaveReport(dialog.GetPath(), dialog.GetFilterIndex()))
        ShowMessageBox(_("Unable to save report."), _("Save Report"), wxOK);
}

void ReportViewer::OnPrint(wxCommandEvent&)
{
    wxHtmlEasyPrinting& printer = ReportPrinter();
    printer.SetName(m_title);
    printer.PrintText(m_html, wxString());
}
