// The one message box of the program, and small helpers for windows and
// menus that dialogs and the main window share.
#pragma once

#include <wx/arrstr.h>
#include <wx/defs.h>
#include <wx/string.h>

class wxDialog;
class wxMenuItem;
class wxMouseEvent;
class wxWindow;

// True only while YieldIfNeeded lets the toolkit process pending events;
// handlers that must not run re-entrantly (the collaboration socket) leave
// their events for later while it is set.
extern bool gYielding;

// Shows a question or notice and returns wxOK, wxYES, wxNO or wxCANCEL
// (closing the box counts as Cancel). Clears the main window's transient
// state first (pop-up, pending events, autocomplete list, mouse cursor,
// caret) and runs the box as its modal dialog. Without an icon flag in the
// style the box shows the question icon when it has a Yes button, else the
// information icon. ok_label renames the OK button; with a Cancel button
// and both labels given, both are renamed. Yes and No keep their labels.
int ShowMessageBox(const wxString& message, const wxString& caption, long style = wxOK,
                   wxWindow* parent = nullptr, const wxString& ok_label = wxString(),
                   const wxString& cancel_label = wxString());

// Lets the toolkit process pending events when some are waiting, with
// gYielding set meanwhile. Returns whether events were processed.
bool YieldIfNeeded();

// The first shown modal dialog below window, depth first; for the main
// window with none below it, the main window's current modal dialog.
wxDialog* FindModalDialog(wxWindow* window);

// Widens window to at least width dialog units (converted through the main
// window); never narrows it. The default width is 90 dialog units in pixels,
// which are then taken as dialog units again.
void EnsureMinimumWidth(wxWindow* window, int width = -1, int height = -1);

// Moves window inside the bounding box of the displays' client areas,
// shrinking it when it is larger than the box.
void KeepWindowOnScreen(wxWindow* window);

// The shortcut part of the main menu item's label (from its tab to the
// end), or empty when the item has none or does not exist.
wxString GetMenuShortcutText(int id);

// Gives the item a new label and keeps its shortcut part.
void SetMenuItemTextKeepShortcut(wxMenuItem* item, const wxString& label);

// Sets the item's picture from the "icons" folder; nothing when the picture
// cannot be loaded. checked_name names the picture of a check or radio
// item's checked state (may be empty).
void SetMenuItemIcon(wxMenuItem* item, const wxString& name, const wxString& checked_name);

// True for a vertical wheel turn with Ctrl as the only modifier held.
bool IsOnlyControlDown(const wxMouseEvent& event);

// Whether the main window draws double-buffered; false without one.
bool IsMainFrameDoubleBuffered();

// Comparison functions for sorting string arrays, ignoring case: ascending
// and descending.
int CompareTextNoCase(const wxString& a, const wxString& b);
int CompareTextNoCaseReverse(const wxString& a, const wxString& b);

// A list of the two strings in that order.
wxArrayString MakeStringArray(const wxString& first, const wxString& second);
