// The base classes of the program's windows. They add to the toolkit's
// windows the program's own keyboard navigation (Tab and Shift+Tab through
// registered controls, arrows on buttons, Escape that closes, cancels or
// leaves the window), the bookkeeping of the main window's current modal
// dialog, the application icon on frames and an edit menu on text fields.
#pragma once

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/panel.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <memory>
#include <vector>

class wxActivateEvent;
class wxCommandEvent;
class wxContextMenuEvent;
class wxKeyEvent;
class wxMenu;

// The second base of the program's dialogs, frames and panels.
class VLWindowBase {
public:
    VLWindowBase() = default;
    virtual ~VLWindowBase();
    VLWindowBase(const VLWindowBase&) = delete;
    VLWindowBase& operator=(const VLWindowBase&) = delete;

    // When set, Escape in any registered control below this window closes
    // the window (floating tool windows set it when they are activated).
    bool closeOnEscape = false;
    // The registered controls in the order they were added, each once; not
    // owned. Controls stay registered for the life of this window.
    std::vector<wxWindow*> tabOrder;
};

// The key-down handler that AddToTabOrder connects to a control: one of the
// OnControlKeyDown functions below, after the kind of window the control
// lives in. It runs for the control whose key went down (the event object).
using ControlKeyHandler = void (*)(wxKeyEvent& event);

class VLDialog : public wxDialog, public VLWindowBase {
public:
    // The derived dialog creates the window in a second step (Create).
    VLDialog();
    ~VLDialog() override;

    // Runs the modal loop as the main window's current modal dialog, first
    // hiding the current view's floating tool windows when the main window
    // is this dialog's parent. The dialog that was current before is
    // current again afterwards, so nested dialogs restore each other.
    int ShowModal() override;

    // Moves the dialog onto the screens when the main window exists and the
    // dialog has a position of its own.
    void KeepOnScreen();

    void OnActivate(wxActivateEvent& event);

    // Tab and Shift+Tab move the focus; Escape hides a modeless dialog,
    // clicks Cancel of a modal one, or ends it with 0 when it has no Cancel.
    static void OnControlKeyDown(wxKeyEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

class VLFrame : public wxFrame, public VLWindowBase {
public:
    // The derived frame creates the window in a second step (Create).
    VLFrame();
    ~VLFrame() override;

    // Creates the frame and gives it the application icon.
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title,
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxFrameNameStr);

    // Raises the running modal dialog when the frame becomes active.
    virtual void OnActivate(wxActivateEvent& event);

    // Menu commands that derived frames bind in their own tables: the about
    // box over this frame, and closing the main window (not forced).
    void OnAbout(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);

    // Tab and Shift+Tab move the focus; everything else passes on.
    static void OnControlKeyDown(wxKeyEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

// A floating tool window that serves one document's script view.
class VLFloatingFrame : public VLFrame {
public:
    VLFloatingFrame() = default;

    // Escape closes the window from now on; when the window serves a view
    // other than the current one, that view's document page comes to the
    // front.
    void OnActivate(wxActivateEvent& event) override;

protected:
    // The script view this tool window serves (not owned); null until the
    // derived window sets it.
    wxWindow* m_viewer = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};

class VLPanel : public wxPanel, public VLWindowBase {
public:
    // For two-step creation.
    VLPanel();
    // A borderless panel with Tab traversal, named "panel".
    explicit VLPanel(wxWindow* parent);
    ~VLPanel() override;

    // Tab and Shift+Tab move the focus; Escape gives it to the current
    // script view.
    static void OnControlKeyDown(wxKeyEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

// A text field with the standard edit commands on a context menu.
class VLTextCtrl : public wxTextCtrl {
public:
    VLTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value = wxString(),
               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = 0, const wxValidator& validator = wxDefaultValidator,
               const wxString& name = wxTextCtrlNameStr);
    ~VLTextCtrl() override;

    // Cut, Copy, Paste, a separator and Select All; the chosen item comes
    // back to the field as a menu command.
    static std::unique_ptr<wxMenu> CreateContextMenu();

    void OnContextMenu(wxContextMenuEvent& event);
    void OnSelectAll(wxCommandEvent& event);

private:
    wxDECLARE_EVENT_TABLE();
};

// A one-line prompt of fixed size, at least the standard minimum width,
// centred on its parent.
class VLTextEntryDialog : public wxTextEntryDialog, public VLWindowBase {
public:
    VLTextEntryDialog(wxWindow* parent, const wxString& message,
                      const wxString& caption = wxGetTextFromUserPromptStr,
                      const wxString& value = wxString(), long style = wxTextEntryDialogStyle,
                      const wxPoint& pos = wxDefaultPosition);
    ~VLTextEntryDialog() override;

private:
    wxDECLARE_EVENT_TABLE();
};

// A file chooser without a resize border (centred instead on systems whose
// file chooser cannot lose it).
class VLFileDialog : public wxFileDialog {
public:
    VLFileDialog(wxWindow* parent, const wxString& message = wxFileSelectorPromptStr,
                 const wxString& defaultDir = wxString(), const wxString& defaultFile = wxString(),
                 const wxString& wildcard = wxFileSelectorDefaultWildcardStr,
                 long style = wxFD_DEFAULT_STYLE, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, const wxString& name = wxFileDialogNameStr);
    ~VLFileDialog() override;
};

// Registers a control for the program's keyboard navigation: the control
// gets the key handler for its key-down events and joins the tab order of
// the nearest enclosing VLWindowBase (once). Controls that do not sit
// directly on a dialog also ask for Tab and Escape (wxWANTS_CHARS).
void AddToTabOrder(wxWindow* control, ControlKeyHandler handler);

// Whether the navigation may give the window the focus: it and its parents
// up to its top-level window are shown and enabled, its name does not
// contain "STATIC", and it is no static text or static box.
bool IsFocusableControl(wxWindow* window);

// The key code that the navigation acts on. Escape closes the nearest
// ancestor that closes on Escape (the result is then 0). On a button
// without modifiers the arrows become Tab: Left and Up with Shift, Right and
// Down without; the event itself is changed to match.
int TranslateNavigationKey(wxWindow* control, wxKeyEvent& event);

// Gives the focus to the next focusable window after control: its siblings
// first, then the owner's tab order, wrapping at the end. Direction +1 is
// forward (Tab), -1 backward (Shift+Tab). Returns the window that received
// the focus, or null. A panel inside a page holder (a window of the name
// kPageHolderName that stands in a notebook for a panel built later) hands
// on as if it were the holder.
wxWindow* MoveFocusInTabOrder(wxWindow* control, int direction);
inline constexpr char kPageHolderName[] = "page holder";

// The program's icon for frames ("orvane.png" in the "icons" resource
// folder); not valid when the picture cannot be loaded.
wxIcon GetApplicationIcon();
