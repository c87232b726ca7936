#include "foundation/messagebox.h"

#include "foundation/dialoghost.h"
#include "foundation/displayscale.h"
#include "foundation/modaldialog.h"
#include "foundation/testhook.h"
#include "foundation/textutil.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>

bool gYielding = false;

namespace {

constexpr long kIconFlags = wxICON_EXCLAMATION | wxICON_HAND | wxICON_QUESTION |
                            wxICON_INFORMATION;

long AddDefaultIcon(long style)
{
    if ((style & kIconFlags) != 0)
        return style;
    return style | ((style & wxYES) ? wxICON_QUESTION : wxICON_INFORMATION);
}

int MapMessageBoxResult(int result)
{
    switch (result) {
    case wxID_OK:
        return wxOK;
    case wxID_YES:
        return wxYES;
    case wxID_NO:
        return wxNO;
    default:
        return wxCANCEL;
    }
}

// The transient state of the main window that would get in the way of a box.
void ClearTransientState()
{
    if (DialogHost* main = GetDialogHost())
        main->CloseTransientWindow();
    YieldIfNeeded();
    // The pending events may have closed the main window.
    if (DialogHost* main = GetDialogHost()) {
        main->DismissAutoComplete();
        if (wxWindow* view = main->GetScriptViewerWindow())
            view->SetCursor(wxNullCursor);
    }
}

// The part of a menu label from its tab to the end, or empty.
wxString ShortcutPart(const wxString& label)
{
    const int tab = label.Find('\t');
    return tab == wxNOT_FOUND ? wxString() : label.Mid(tab);
}

// The window whose dialog units size the program's dialogs.
wxWindow* DialogUnitsWindow(wxWindow* fallback)
{
    DialogHost* main = GetDialogHost();
    wxWindow* window = main ? main->GetWindow() : nullptr;
    return window ? window : fallback;
}

}  // namespace

int ShowMessageBox(const wxString& message, const wxString& caption, long style,
                   wxWindow* parent, const wxString& ok_label, const wxString& cancel_label)
{
    if (GetDialogHost())
        ClearTransientState();
    style = AddDefaultIcon(style);
    wxMessageDialog dialog(parent, message, caption, style);

    MessageBoxRequest request(message, caption, style);
    if (style & wxOK) {
        if (!ok_label.empty() && (style & wxCANCEL) && !cancel_label.empty()) {
            dialog.SetOKCancelLabels(ok_label, cancel_label);
            request.ok_label = ok_label;
            request.cancel_label = cancel_label;
        } else if (!ok_label.empty()) {
            dialog.SetOKLabel(ok_label);
            request.ok_label = ok_label;
        }
    }
    const auto modal_loop = [&dialog, &request] {
        ModalTestHook* hook = GetModalTestHook();
        return hook ? hook->AnswerMessageBox(request) : dialog.ShowModal();
    };

    int result = wxID_CANCEL;
    if (DialogHost* main = GetDialogHost()) {
        const bool hide_caret = main->IsViewCaretVisible();
        if (hide_caret)
            main->ShowViewCaret(false);
        result = RunAsModalDialog(main, dialog, modal_loop);
        if (hide_caret && GetDialogHost() == main)
            main->ShowViewCaret(true);
        if (GetDialogHost())
            YieldIfNeeded();
    } else {
        result = modal_loop();
    }
    return MapMessageBoxResult(result);
}

bool YieldIfNeeded()
{
    if (!wxTheApp)
        return false;
    gYielding = true;
    const bool yielded = wxTheApp->Yield(true);
    gYielding = false;
    return yielded;
}

wxDialog* FindModalDialog(wxWindow* window)
{
    struct Search {
        static wxDialog* Below(wxWindow* parent)
        {
            for (wxWindow* child : parent->GetChildren()) {
                auto* dialog = dynamic_cast<wxDialog*>(child);
                if (dialog && dialog->IsModal() && dialog->IsShown())
                    return dialog;
                if (wxDialog* found = Below(child))
                    return found;
            }
            return nullptr;
        }
    };
    if (wxDialog* found = Search::Below(window))
        return found;
    DialogHost* main = GetDialogHost();
    if (main && main->GetWindow() == window)
        return main->GetCurrentModalDialog();
    return nullptr;
}

void EnsureMinimumWidth(wxWindow* window, int width, int height)
{
    wxWindow* units = DialogUnitsWindow(window);
    if (width == -1)
        width = units->ConvertDialogToPixels(wxSize(90, -1)).x;
    const wxSize current = window->GetSize();
    if (current.x >= units->ConvertDialogToPixels(wxSize(width, height)).x)
        return;
    window->SetSize(units->ConvertDialogToPixels(wxSize(width, -1)).x, current.y);
}

void KeepWindowOnScreen(wxWindow* window)
{
    const unsigned count = wxDisplay::GetCount();
    if (count == 0)
        return;
    int left = 0, top = 0, right = 0, bottom = 0;
    for (unsigned i = 0; i < count; ++i) {
        const wxRect area = wxDisplay(i).GetClientArea();
        left = std::min(left, area.x);
        top = std::min(top, area.y);
        right = std::max(right, area.x + area.width - 1);
        bottom = std::max(bottom, area.y + area.height - 1);
    }
    const wxPoint position = window->GetPosition();
    const wxSize size = window->GetSize();
    int x = std::max(position.x, left);
    int y = std::max(position.y, top);
    if (x + size.x - 1 > right)
        x -= x + size.x - 1 - right;
    if (y + size.y - 1 > bottom)
        y -= y + size.y - 1 - bottom;
    x = std::max(x, left);
    y = std::max(y, top);
    const int width = std::min(x + size.x - 1, right) - x + 1;
    const int height = std::min(y + size.y - 1, bottom) - y + 1;
    window->SetSize(x, y, width, height, wxSIZE_AUTO);
}

wxString GetMenuShortcutText(int id)
{
    DialogHost* main = GetDialogHost();
    auto* frame = main ? dynamic_cast<wxFrame*>(main->GetWindow()) : nullptr;
    wxMenuBar* menus = frame ? frame->GetMenuBar() : nullptr;
    wxMenuItem* item = menus ? menus->FindItem(id) : nullptr;
    return item ? ShortcutPart(item->GetItemLabel()) : wxString();
}

void SetMenuItemTextKeepShortcut(wxMenuItem* item, const wxString& label)
{
    item->SetItemLabel(label + ShortcutPart(item->GetItemLabel()));
}

// A GTK menu draws its own mark for check and radio items and has no room
// for a picture beside it: only plain items take one.
void SetMenuItemIcon(wxMenuItem* item, const wxString& name, const wxString& /*checked_name*/)
{
    if (item->GetKind() != wxITEM_NORMAL)
        return;
    const wxBitmap picture = LoadResourceBitmap(name, "icons");
    if (picture.IsOk())
        item->SetBitmap(picture);
}

bool IsOnlyControlDown(const wxMouseEvent& event)
{
    return event.ControlDown() && !event.ShiftDown() && !event.AltDown() && !event.MetaDown() &&
           event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL;
}

bool IsMainFrameDoubleBuffered()
{
    DialogHost* main = GetDialogHost();
    wxWindow* window = main ? main->GetWindow() : nullptr;
    return window != nullptr && window->IsDoubleBuffered();
}

int CompareTextNoCase(const wxString& a, const wxString& b)
{
    return CompareText(a, b, false);
}

int CompareTextNoCaseReverse(const wxString& a, const wxString& b)
{
    return CompareText(b, a, false);
}

wxArrayString MakeStringArray(const wxString& first, const wxString& second)
{
    wxArrayString strings;
    strings.Add(first);
    strings.Add(second);
    return strings;
}
