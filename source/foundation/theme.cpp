#include "foundation/theme.h"

#include "foundation/colours.h"
#include "foundation/installedfaces.h"
#include "prefs/prefs.h"

#include <wx/settings.h>

#include <algorithm>

namespace {

wxColour Grey(int level)
{
    return wxColour(level, level, level);
}

double Brightness()
{
    return GetPrefs().GetDouble("UI brightness");
}

}  // namespace

// ------------------------------------------------------ the desktop's mode

std::optional<long> ReadAppsUseLightTheme()
{
    // GTK always knows its appearance, from the theme's preference or its
    // colours.
    return wxSystemSettings::GetAppearance().IsDark() ? 0L : 1L;
}

void SystemTheme::ReadSupport()
{
    ReadSupport(ReadAppsUseLightTheme());
}

bool SystemTheme::Refresh()
{
    return Refresh(ReadAppsUseLightTheme());
}

void SystemTheme::ReadSupport(std::optional<long> apps_use_light_theme)
{
    supported = apps_use_light_theme.has_value();
}

bool SystemTheme::Refresh(std::optional<long> apps_use_light_theme)
{
    if (!supported) {
        darkMode = false;
        return false;
    }
    // A preference that can no longer be read keeps the mode last seen.
    if (!apps_use_light_theme)
        return false;
    const bool dark = *apps_use_light_theme != 1;
    const bool changed = dark != darkMode;
    darkMode = dark;
    return changed;
}

SystemTheme& GetSystemTheme()
{
    static SystemTheme theme = [] {
        SystemTheme read;
        read.ReadSupport();
        read.Refresh();
        return read;
    }();
    return theme;
}

bool IsSystemDarkMode()
{
    return GetSystemTheme().darkMode;
}

bool IsSystemThemeSupported()
{
    return GetSystemTheme().supported;
}

bool IsLightTheme(long theme)
{
    if (theme == -1)
        theme = GetPrefs().GetInt("UI theme");
    if (theme & kThemeLight)
        return true;
    return theme == kThemeSystem && !GetSystemTheme().darkMode;
}

// ------------------------------------------------------------------ colours

bool IsLightColour(const wxColour& colour)
{
    return (colour.Red() + colour.Green() + colour.Blue()) / 3 > 127;
}

wxColour TintThemeColour(const wxColour& colour)
{
    if (IsLightTheme())
        return colour;
    const int blue = std::min(255, colour.Blue() * 47 / 40);
    return wxColour(colour.Red(), colour.Green(), blue, wxALPHA_OPAQUE);
}

wxColour GetThemeBackgroundColour()
{
    const double brightness = Brightness();
    if (!IsLightTheme())
        return TintThemeColour(Grey(static_cast<int>(brightness * 64)));

    wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    face = wxColour(face.Red(), face.Green(), face.Blue());
    if ((face.Red() + face.Green() + face.Blue()) / 3.0 > 235.0)
        face = AdjustColourLightness(face, 0.92);
    face = AdjustColourLightness(face, brightness * 0.5 + 0.7);
    const auto off221 = [](unsigned char channel) { return channel == 221 ? 220 : channel; };
    return TintThemeColour(
        wxColour(off221(face.Red()), off221(face.Green()), off221(face.Blue())));
}

wxColour GetThemeDockBackgroundColour()
{
    int level = 235;
    const double brightness = Brightness();
    if (brightness > 0.5)
        level = std::min(255, static_cast<int>(235 + brightness * 20 / 64));
    return Grey(IsLightTheme() ? level : 255 - level);
}

wxColour GetThemeSecondaryBackgroundColour()
{
    return TintThemeColour(Grey(IsLightTheme() ? 235 : 64));
}

wxColour GetThemeControlBackgroundColour()
{
    return TintThemeColour(Grey(IsLightTheme() ? 255 : 64));
}

wxColour GetThemeTextColour()
{
    // Readable on the darkest ground of the light scheme and on the
    // lightest of the dark one, whatever the brightness did to them.
    if (IsLightTheme())
        return ReadableTextColour(GetThemeBackdropColour(), Grey(63));
    return ReadableTextColour(GetThemeControlBackgroundColour(), Grey(192));
}

wxColour GetThemeBackdropColour()
{
    const wxColour background = GetThemeBackgroundColour();
    return IsLightTheme() ? AdjustColourLightness(background, 0.85) : background;
}

wxColour GetSelectionHighlightColour()
{
    if (!GetPrefs().GetBool("System selection"))
        return wxColour(179, 216, 255);
    const wxColour system = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    return wxColour(system.Red(), system.Green(), system.Blue());
}

// --------------------------------------------------------- fonts and sizes

wxFont GetWatermarkFont()
{
    wxFont font{wxFontInfo()};
    bool found = false;
    for (const char* face : {"Impact", "Arial", "Helvetica"}) {
        if (IsFaceInstalled(face)) {
            font.SetFaceName(face);
            found = true;
            break;
        }
    }
    if (!found)
        font.SetFamily(wxFONTFAMILY_SWISS);
    if (font.GetFaceName() != "Impact")
        font.SetWeight(wxFONTWEIGHT_BOLD);
    font.SetPointSize(72);

    const wxString stored = GetPrefs().GetString("Watermark font");
    if (!stored.empty()) {
        const wxFont chosen(stored);
        if (chosen.IsOk() && IsFaceInstalled(chosen.GetFaceName()))
            return chosen;
    }
    return font;
}

wxPoint GetDefaultFramePosition()
{
    return wxPoint(50, 50);
}

wxSize GetDefaultFrameSize()
{
    return wxSize(960, 700);
}

wxSize GetMinimumFrameSize()
{
    return wxSize(600, 400);
}
