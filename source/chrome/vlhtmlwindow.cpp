#include "chrome/vlhtmlwindow.h"

#include "app/mainframe.h"
#include "app/mainwindowservices.h"

#include <wx/clipbrd.h>
#include <wx/html/htmprint.h>
#include <wx/intl.h>
#include <wx/menu.h>

// clang-format off
wxBEGIN_EVENT_TABLE(VLHtmlWindow, wxHtmlWindow)
    EVT_SIZE(VLHtmlWindow::OnSize)
    EVT_MENU(wxID_COPY, VLHtmlWindow::OnCopy)
    EVT_MENU(wxID_SELECTALL, VLHtmlWindow::OnSelectAll)
    EVT_CONTEXT_MENU(VLHtmlWindow::OnContextMenu)
    EVT_MOUSEWHEEL(VLHtmlWindow::OnMouseWheel)
wxEND_EVENT_TABLE()
// clang-format on

VLHtmlWindow::VLHtmlWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                           long style, const wxString& name)
    : wxHtmlWindow(parent, id, pos, size, style, name)
{
}

std::unique_ptr<wxMenu> VLHtmlWindow::CreateContextMenu()
{
    auto menu = std::make_unique<wxMenu>();
    // Empty labels let the toolkit show its stock labels and accelerators.
    menu->Append(wxID_CUT, wxString())->Enable(false);
    menu->Append(wxID_COPY, wxString())->Enable(!SelectionToText().empty());
    menu->Append(wxID_PASTE, wxString())->Enable(false);
    menu->AppendSeparator();
    menu->Append(wxID_SELECTALL, _("Select &All"));
    if (auto* frame = dynamic_cast<MainFrame*>(GetMainWindow()))
        frame->ShortcutLabel(menu.get());
    return menu;
}

void VLHtmlWindow::OnContextMenu(wxContextMenuEvent& /*event*/)
{
    const std::unique_ptr<wxMenu> menu = CreateContextMenu();
    PopupMenu(menu.get());
}

void VLHtmlWindow::OnCopy(wxCommandEvent& /*event*/)
{
    // The ordinary clipboard, not the primary selection.
    wxTheClipboard->UsePrimarySelection(false);
    CopySelection(Secondary);
}

void VLHtmlWindow::OnSelectAll(wxCommandEvent& /*event*/)
{
    SelectAll();
}

void VLHtmlWindow::OnSize(wxSizeEvent& event)
{
    int x = 0;
    int y = 0;
    GetViewStart(&x, &y);
    Freeze();
    wxHtmlWindow::OnSize(event);
    int x_now = 0;
    int y_now = 0;
    GetViewStart(&x_now, &y_now);
    Scroll(x_now, y);
    Thaw();
    // Handled here: the base class has already had it.
}

void VLHtmlWindow::OnMouseWheel(wxMouseEvent& event)
{
    PassVerticalWheelOnly(event);
}

void PassVerticalWheelOnly(wxMouseEvent& event)
{
    if (event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL)
        event.Skip();
}

wxHtmlEasyPrinting& MainWindowHtmlPrinter(wxHtmlEasyPrinting*& printer,
                                          wxHtmlEasyPrinting* (*make)(wxWindow* parent))
{
    if (printer == nullptr) {
        MainWindowServices* main = GetMainWindow();
        wxWindow* window = main != nullptr ? main->GetWindow() : nullptr;
        printer = make(window);
        if (window != nullptr) {
            window->Bind(wxEVT_DESTROY, [window, &printer](wxWindowDestroyEvent& event) {
                if (event.GetEventObject() == window) {
                    delete printer;
                    printer = nullptr;
                }
                event.Skip();
            });
        }
    }
    return *printer;
}

wxHtmlEasyPrinting& GetHtmlPrinter()
{
    static wxHtmlEasyPrinting* printer = nullptr;
    return MainWindowHtmlPrinter(printer, [](wxWindow* parent) {
        return new wxHtmlEasyPrinting(_("Printing"), parent);
    });
}

wxMenuBar* MakeHtmlViewerMenuBar()
{
    const wxString product = "Orvane";
    auto* file = new wxMenu;
    file->Append(wxID_CLOSE, _("&Close\tCtrl+W"));
    auto* edit = new wxMenu;
    edit->Append(wxID_CUT, _("Cu&t\tCtrl+X"))->Enable(false);
    edit->Append(wxID_COPY, _("&Copy\tCtrl+C"));
    edit->Append(wxID_PASTE, _("&Paste\tCtrl+V"))->Enable(false);
    auto* help = new wxMenu;
    help->Append(wxID_HELP, wxString::Format(_("%s &Help"), product));
    help->AppendSeparator();
    help->Append(wxID_ABOUT, wxString::Format(_("&About %s"), product));
    auto* bar = new wxMenuBar;
    bar->Append(file, _("&File"));
    bar->Append(edit, _("&Edit"));
    bar->Append(help, _("&Help"));
    return bar;
}
