// The toolbar's art: the toolkit's toolbar drawing over the program's theme
// background, a larger overflow arrow on high-resolution displays, and an
// overflow menu that reads and looks like the main menu.
#pragma once

#include <wx/aui/auibar.h>
#include <wx/event.h>

#include <memory>

class wxMenu;
class wxMenuBar;

// The overflow menu of the tools that do not fit: each entry reads like the
// main menu's item of its command; separators before the first entry are
// left out, a disabled tool's entry is disabled, a pressed toggle's checked.
std::unique_ptr<wxMenu> BuildOverflowMenu(const wxMenuBar* bar, const wxAuiToolBarItemArray& items);

class VLToolBarArtProvider : public wxAuiGenericToolBarArt {
public:
    VLToolBarArtProvider();
    ~VLToolBarArtProvider() override;

    // A copy of the whole state; the constructor's scaling is not applied
    // again.
    wxAuiToolBarArt* Clone() override;
    void DrawBackground(wxDC& dc, wxWindow* window, const wxRect& rect) override;
    void DrawOverflowButton(wxDC& dc, wxWindow* window, const wxRect& rect, int state) override;
    // The menu of the tools that do not fit; the chosen command, or 0 when
    // the menu closed without a choice.
    int ShowDropDown(wxWindow* window, const wxAuiToolBarItemArray& items) override;

private:
    struct CopyTag {};
    VLToolBarArtProvider(const VLToolBarArtProvider& other, CopyTag);
};

// Catches the command chosen in the overflow menu so that it does not run
// from the menu itself: the toolbar forwards it.
class ToolbarCommandCapture : public wxEvtHandler {
public:
    ~ToolbarCommandCapture() override;
    bool ProcessEvent(wxEvent& event) override;

    int lastId = 0;
};
