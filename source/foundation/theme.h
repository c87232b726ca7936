// The interface theme: a light and a dark colour scheme chosen by the
// "UI theme" setting (Dark, Light, or whatever the desktop uses for its
// applications), backgrounds lightened or darkened by "UI brightness", the
// colours that themed windows take from it and a few main-window defaults.
// chrome/themeart.h applies the theme to the running main window.
#pragma once

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include <optional>

// Values of the "UI theme" setting. Bit 0 set means Light.
constexpr long kThemeDark = 0;
constexpr long kThemeLight = 1;
constexpr long kThemeSystem = 16;

// What the desktop says about its applications' light or dark mode. Read
// once at first use and again when the main window hears of a change.
class SystemTheme {
public:
    // Whether the desktop exposes its applications' light/dark preference.
    void ReadSupport();
    // Re-reads darkMode; true when it changed.
    bool Refresh();

    // The same from a given value of the preference: 1 for light mode, any
    // other value for dark mode, none when the desktop does not expose it.
    void ReadSupport(std::optional<long> apps_use_light_theme);
    bool Refresh(std::optional<long> apps_use_light_theme);

    bool supported = false;
    bool darkMode = false;
};

// The desktop's "AppsUseLightTheme" preference: 1 when its applications use
// the light mode, 0 when they use the dark mode; none when it cannot tell.
std::optional<long> ReadAppsUseLightTheme();

// The one SystemTheme, created (thread-safely) on first use with both fields
// false, then read.
SystemTheme& GetSystemTheme();
bool IsSystemDarkMode();
bool IsSystemThemeSupported();

// The light scheme: the theme has bit 0 set, or it is kThemeSystem and the
// desktop is not in dark mode. -1 stands for the current setting.
bool IsLightTheme(long theme = -1);

// True when the mean of red, green and blue (integer division) exceeds 127.
bool IsLightColour(const wxColour& colour);

// In the dark scheme blue rises by 47/40 (at most 255), so that dark greys
// take a faint blue; in the light scheme the colour stays. Always opaque.
wxColour TintThemeColour(const wxColour& colour);

// Background of panes, panels, dialogs and the surroundings of pages.
wxColour GetThemeBackgroundColour();
// Background of docked panes: a grey, not tinted.
wxColour GetThemeDockBackgroundColour();
// Lists and the format panel.
wxColour GetThemeSecondaryBackgroundColour();
// Text fields, lists and trees.
wxColour GetThemeControlBackgroundColour();
// Text on themed backgrounds (not tinted).
wxColour GetThemeTextColour();
// The backdrop behind pages and index cards.
wxColour GetThemeBackdropColour();
// The desktop's highlight with "System selection" on, else a light blue.
wxColour GetSelectionHighlightColour();

// 72-point watermark font: the "Watermark font" setting when its face is
// installed, else Impact, Arial or Helvetica (bold unless Impact), else a
// bold Swiss face.
wxFont GetWatermarkFont();

// Defaults of the main window's place and size in the settings, and the
// least size the main window allows itself.
wxPoint GetDefaultFramePosition();
wxSize GetDefaultFrameSize();
wxSize GetMinimumFrameSize();
