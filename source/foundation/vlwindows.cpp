#include "foundation/vlwindows.h"

#include "foundation/dialoghost.h"
#include "foundation/displayscale.h"
#include "foundation/messagebox.h"
#include "foundation/modalthaw.h"
#include "foundation/testhook.h"
#include "foundation/windowplacement.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/platinfo.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace {

// The nearest ancestor of window (starting with its parent) that is one of
// the program's base windows, or null.
VLWindowBase* FindOwner(wxWindow* window, wxWindow** owner_window = nullptr)
{
    for (wxWindow* ancestor = window->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        if (auto* base = dynamic_cast<VLWindowBase*>(ancestor)) {
            if (owner_window)
                *owner_window = ancestor;
            return base;
        }
    }
    return nullptr;
}

wxDialog* FindDialogAncestor(wxWindow* window)
{
    for (wxWindow* ancestor = window->GetParent(); ancestor; ancestor = ancestor->GetParent()) {
        if (auto* dialog = dynamic_cast<wxDialog*>(ancestor))
            return dialog;
    }
    return nullptr;
}

// The program's own button class, known here only by its class name.
bool IsButtonControl(wxWindow* control)
{
    if (dynamic_cast<wxButton*>(control))
        return true;
    const wxClassInfo* custom = wxClassInfo::FindClass("wxCustomButton");
    return custom != nullptr && control->IsKindOf(custom);
}

// The first focusable window of windows from index from, stepping by
// direction, up to and including index last (or the end of the list).
wxWindow* FirstFocusable(const std::vector<wxWindow*>& windows, long from, long last,
                         int direction)
{
    const long count = static_cast<long>(windows.size());
    for (long k = from; k >= 0 && k < count; k += direction) {
        if (IsFocusableControl(windows[k]))
            return windows[k];
        if (k == last)
            break;
    }
    return nullptr;
}

std::vector<wxWindow*> ChildrenOf(wxWindow* parent)
{
    std::vector<wxWindow*> children;
    for (wxWindow* child : parent->GetChildren())
        children.push_back(child);
    return children;
}

long IndexOf(const std::vector<wxWindow*>& windows, const wxWindow* window)
{
    const auto found = std::find(windows.begin(), windows.end(), window);
    return found == windows.end() ? -1 : static_cast<long>(found - windows.begin());
}

long FarEnd(const std::vector<wxWindow*>& windows, int direction)
{
    return direction > 0 ? 0 : static_cast<long>(windows.size()) - 1;
}

long NearEnd(const std::vector<wxWindow*>& windows, int direction)
{
    return FarEnd(windows, -direction);
}

wxWindow* GiveFocus(wxWindow* window)
{
    if (window)
        window->SetFocus();
    return window;
}

// Escape in a control of a dialog: hides a modeless dialog, clicks Cancel
// of a modal one, or ends it with 0 when it has no Cancel.
void EscapeFromDialog(wxWindow* control)
{
    wxDialog* dialog = FindDialogAncestor(control);
    if (!dialog || dialog->GetEscapeId() == wxID_NONE)
        return;
    if (!dialog->IsModal()) {
        dialog->Hide();
        return;
    }
    wxWindow* cancel = nullptr;
    for (wxWindow* child : dialog->GetChildren()) {
        cancel = child->FindWindow(wxID_CANCEL);
        if (cancel)
            break;
    }
    if (!cancel) {
        dialog->EndModal(0);
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    control->GetEventHandler()->ProcessEvent(click);
}

wxWindow* ControlOf(wxKeyEvent& event)
{
    return dynamic_cast<wxWindow*>(event.GetEventObject());
}

// The common start of the key handlers: Tab (after translation) moves the
// focus. True when it did; the handler then consumes the event.
bool HandleTab(wxWindow* control, wxKeyEvent& event, int key)
{
    if (key != WXK_TAB)
        return false;
    MoveFocusInTabOrder(control, event.ShiftDown() ? -1 : 1);
    return true;
}

void RaiseModalDialogOnActivate(wxActivateEvent& event)
{
    if (event.GetActive()) {
        if (DialogHost* main = GetDialogHost())
            main->PostRaiseModalDialog();
    }
    event.Skip();
}

}  // namespace

VLWindowBase::~VLWindowBase() = default;

wxIcon GetApplicationIcon()
{
    wxIcon icon;
    const wxBitmap picture = LoadResourceBitmap("orvane.png", "icons");
    if (picture.IsOk())
        icon.CopyFromBitmap(picture);
    return icon;
}

// ---------------------------------------------------------------- VLDialog

wxBEGIN_EVENT_TABLE(VLDialog, wxDialog)
    EVT_ACTIVATE(VLDialog::OnActivate)
wxEND_EVENT_TABLE()

VLDialog::VLDialog() = default;

VLDialog::~VLDialog() = default;

int VLDialog::ShowModal()
{
    DialogHost* main = GetDialogHost();
    wxDialog* previous = nullptr;
    if (main) {
        if (main->GetScriptViewerWindow() && main->GetWindow() == GetParent())
            main->HideFloatingFrames();
        previous = main->GetCurrentModalDialog();
        main->SetCurrentModalDialog(this);
    }
    int result = 0;
    {
        const MainWindowThaw thaw(main);
        const KeptPlacement placement(*this);
        ModalTestHook* hook = GetModalTestHook();
        result = hook ? hook->RunModal(*this) : wxDialog::ShowModal();
    }
    if (DialogHost* still = GetDialogHost())
        still->SetCurrentModalDialog(previous);
    return result;
}

void VLDialog::KeepOnScreen()
{
    if (GetDialogHost() && GetPosition() != wxDefaultPosition)
        KeepWindowOnScreen(this);
}

void VLDialog::OnActivate(wxActivateEvent& event)
{
    RaiseModalDialogOnActivate(event);
}

void VLDialog::OnControlKeyDown(wxKeyEvent& event)
{
    wxWindow* control = ControlOf(event);
    if (!control) {
        event.Skip();
        return;
    }
    const int original = event.GetKeyCode();
    const int key = TranslateNavigationKey(control, event);
    if (HandleTab(control, event, key))
        return;
    if (key == WXK_ESCAPE) {
        EscapeFromDialog(control);
        return;
    }
    if (key == 0 && original == WXK_ESCAPE)
        return;  // a window closed on Escape
    event.Skip();
}

// ----------------------------------------------------------------- VLFrame

wxBEGIN_EVENT_TABLE(VLFrame, wxFrame)
    EVT_ACTIVATE(VLFrame::OnActivate)
wxEND_EVENT_TABLE()

VLFrame::VLFrame() = default;

VLFrame::~VLFrame() = default;

bool VLFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style, const wxString& name)
{
    const bool created = wxFrame::Create(parent, id, title, pos, size, style, name);
    if (created)
        SetIcon(GetApplicationIcon());
    return created;
}

void VLFrame::OnActivate(wxActivateEvent& event)
{
    RaiseModalDialogOnActivate(event);
}

void VLFrame::OnAbout(wxCommandEvent&)
{
    if (DialogHost* main = GetDialogHost())
        main->ShowAboutBox(this);
}

void VLFrame::OnExit(wxCommandEvent&)
{
    if (DialogHost* main = GetDialogHost()) {
        if (wxWindow* window = main->GetWindow())
            window->Close(false);
    }
}

void VLFrame::OnControlKeyDown(wxKeyEvent& event)
{
    wxWindow* control = ControlOf(event);
    if (control && HandleTab(control, event, TranslateNavigationKey(control, event)))
        return;
    event.Skip();
}

// --------------------------------------------------------- VLFloatingFrame

wxBEGIN_EVENT_TABLE(VLFloatingFrame, VLFrame)
    EVT_ACTIVATE(VLFloatingFrame::OnActivate)
wxEND_EVENT_TABLE()

void VLFloatingFrame::OnActivate(wxActivateEvent& event)
{
    closeOnEscape = true;
    DialogHost* main = GetDialogHost();
    if (m_viewer && main && m_viewer != main->GetScriptViewerWindow())
        main->SelectViewPage(m_viewer);
    event.Skip();
}

// ----------------------------------------------------------------- VLPanel

wxBEGIN_EVENT_TABLE(VLPanel, wxPanel)
wxEND_EVENT_TABLE()

VLPanel::VLPanel() = default;

VLPanel::VLPanel(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER,
              "panel")
{
}

VLPanel::~VLPanel() = default;

void VLPanel::OnControlKeyDown(wxKeyEvent& event)
{
    wxWindow* control = ControlOf(event);
    if (!control) {
        event.Skip();
        return;
    }
    const int key = TranslateNavigationKey(control, event);
    if (HandleTab(control, event, key))
        return;
    if (key == WXK_ESCAPE) {
        if (DialogHost* main = GetDialogHost()) {
            if (wxWindow* view = main->GetScriptViewerWindow())
                view->SetFocus();
        }
        return;
    }
    event.Skip();
}

// -------------------------------------------------------------- VLTextCtrl

wxBEGIN_EVENT_TABLE(VLTextCtrl, wxTextCtrl)
    EVT_MENU(wxID_UNDO, wxTextCtrl::OnUndo)
    EVT_MENU(wxID_REDO, wxTextCtrl::OnRedo)
    EVT_MENU(wxID_CUT, wxTextCtrl::OnCut)
    EVT_MENU(wxID_COPY, wxTextCtrl::OnCopy)
    EVT_MENU(wxID_PASTE, wxTextCtrl::OnPaste)
    EVT_MENU(wxID_SELECTALL, VLTextCtrl::OnSelectAll)
    EVT_CONTEXT_MENU(VLTextCtrl::OnContextMenu)
wxEND_EVENT_TABLE()

VLTextCtrl::VLTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                       const wxSize& size, long style, const wxValidator& validator,
                       const wxString& name)
    : wxTextCtrl(parent, id, value, pos, size, style, validator, name)
{
}

VLTextCtrl::~VLTextCtrl() = default;

std::unique_ptr<wxMenu> VLTextCtrl::CreateContextMenu()
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(wxID_CUT, _("Cu&t"));
    menu->Append(wxID_COPY, _("&Copy"));
    menu->Append(wxID_PASTE, _("&Paste"));
    menu->AppendSeparator();
    menu->Append(wxID_SELECTALL, _("Select &All"));
    return menu;
}

void VLTextCtrl::OnContextMenu(wxContextMenuEvent&)
{
    const auto menu = CreateContextMenu();
    PopupMenu(menu.get());
}

void VLTextCtrl::OnSelectAll(wxCommandEvent&)
{
    SelectAll();
}

// ------------------------------------------------------- VLTextEntryDialog

wxBEGIN_EVENT_TABLE(VLTextEntryDialog, wxTextEntryDialog)
wxEND_EVENT_TABLE()

VLTextEntryDialog::VLTextEntryDialog(wxWindow* parent, const wxString& message,
                                     const wxString& caption, const wxString& value, long style,
                                     const wxPoint& pos)
    : wxTextEntryDialog(parent, message, caption, value, style, pos)
{
    SetWindowStyleFlag(GetWindowStyleFlag() & ~wxRESIZE_BORDER);
    EnsureMinimumWidth(this);
    Centre(wxBOTH);
}

VLTextEntryDialog::~VLTextEntryDialog() = default;

// ------------------------------------------------------------ VLFileDialog

VLFileDialog::VLFileDialog(wxWindow* parent, const wxString& message, const wxString& defaultDir,
                           const wxString& defaultFile, const wxString& wildcard, long style,
                           const wxPoint& pos, const wxSize& size, const wxString& name)
    : wxFileDialog(parent, message, defaultDir, defaultFile, wildcard, style, pos, size, name)
{
    // Only the file choosers of Windows before version 8 keep a resize
    // border whatever the style says; those are centred instead.
    const wxPlatformInfo& platform = wxPlatformInfo::Get();
    if ((platform.GetOperatingSystemId() & wxOS_WINDOWS) != 0 &&
        !platform.CheckOSVersion(8, 0, 0)) {
        Centre(wxBOTH);
    } else if (GetWindowStyleFlag() & wxRESIZE_BORDER) {
        SetWindowStyleFlag(GetWindowStyleFlag() & ~wxRESIZE_BORDER);
    }
}

VLFileDialog::~VLFileDialog() = default;

// ------------------------------------------------------ keyboard navigation

void AddToTabOrder(wxWindow* control, ControlKeyHandler handler)
{
    if (!dynamic_cast<wxDialog*>(control->GetParent()))
        control->SetWindowStyleFlag(control->GetWindowStyleFlag() | wxWANTS_CHARS);
    control->Bind(wxEVT_KEY_DOWN, handler);
    VLWindowBase* owner = FindOwner(control);
    if (!owner)
        return;
    auto& order = owner->tabOrder;
    if (std::find(order.begin(), order.end(), control) == order.end())
        order.push_back(control);
}

bool IsFocusableControl(wxWindow* window)
{
    for (wxWindow* w = window; w; w = w->GetParent()) {
        if (!w->IsShown() || !w->IsThisEnabled())
            return false;
        if (w->IsTopLevel())
            break;
    }
    if (window->GetName().Contains("STATIC"))
        return false;
    return !dynamic_cast<wxStaticText*>(window) && !dynamic_cast<wxStaticBox*>(window);
}

int TranslateNavigationKey(wxWindow* control, wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_ESCAPE) {
        for (wxWindow* w = control->GetParent(); w; w = w->GetParent()) {
            auto* base = dynamic_cast<VLWindowBase*>(w);
            if (base && base->closeOnEscape) {
                w->Close(false);
                return 0;
            }
        }
    }
    if (!IsButtonControl(control))
        return key;
    if (event.ControlDown() || event.ShiftDown() || event.AltDown() || event.MetaDown())
        return key;
    switch (key) {
    case WXK_LEFT:
    case WXK_UP:
    case WXK_RIGHT:
    case WXK_DOWN:
        event.m_keyCode = WXK_TAB;
        event.m_uniChar = WXK_TAB;
        event.SetShiftDown(key == WXK_LEFT || key == WXK_UP);
        return WXK_TAB;
    default:
        return key;
    }
}

wxWindow* MoveFocusInTabOrder(wxWindow* control, int direction)
{
    wxWindow* parent = control->GetParent();
    if (!parent)
        return nullptr;
    wxWindow* owner_window = nullptr;
    VLWindowBase* owner = FindOwner(control, &owner_window);
    const long index = owner ? IndexOf(owner->tabOrder, control) : -1;

    // The control's own siblings always come first.
    const auto siblings = ChildrenOf(parent);
    const long position = IndexOf(siblings, control);
    const long last_sibling = NearEnd(siblings, direction);
    if (wxWindow* next = FirstFocusable(siblings, position + direction, last_sibling, direction))
        return GiveFocus(next);
    if (index < 0) {
        return GiveFocus(
            FirstFocusable(siblings, FarEnd(siblings, direction), last_sibling, direction));
    }

    const auto& order = owner->tabOrder;
    if (wxWindow* next = FirstFocusable(order, index + direction, NearEnd(order, direction),
                                        direction)) {
        return GiveFocus(next);
    }
    // A panel hands on to the windows after it, without wrapping.
    if (dynamic_cast<VLPanel*>(owner) && owner_window->GetParent()) {
        while (owner_window->GetParent()->GetName() == kPageHolderName &&
               owner_window->GetParent()->GetParent() != nullptr)
            owner_window = owner_window->GetParent();
        const auto outer = ChildrenOf(owner_window->GetParent());
        const long next = IndexOf(outer, owner_window) + direction;
        if (next >= 0 && next < static_cast<long>(outer.size()))
            return GiveFocus(FirstFocusable(outer, next, NearEnd(outer, direction), direction));
    }
    if (wxWindow* wrapped = FirstFocusable(order, FarEnd(order, direction), index, direction))
        return GiveFocus(wrapped);
    return GiveFocus(FirstFocusable(siblings, position, last_sibling, direction));
}
