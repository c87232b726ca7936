#include "foundation/colours.h"

#include "prefs/prefs.h"

#include <wx/image.h>
#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

struct NamedColour {
    const char* colour;
    const char* name;
};

const NamedColour kHighlightColours[] = {
    {"#FFFF00", wxTRANSLATE("Yellow")},  {"#00FF00", wxTRANSLATE("Green")},
    {"#00FFFF", wxTRANSLATE("Cyan")},    {"#3399FF", wxTRANSLATE("Blue")},
    {"#9999FF", wxTRANSLATE("Purple")},  {"#FF66FF", wxTRANSLATE("Magenta")},
    {"#FF0000", wxTRANSLATE("Red")},     {"#FF9933", wxTRANSLATE("Tangerine")},
};

const NamedColour kRevisionColours[] = {
    {"#FFFFFF", wxTRANSLATE("White")},  {"#ABDCF0", wxTRANSLATE("Blue")},
    {"#FFC0CB", wxTRANSLATE("Pink")},   {"#FFFF99", wxTRANSLATE("Yellow")},
    {"#ADDFAD", wxTRANSLATE("Green")},  {"#DAA520", wxTRANSLATE("Goldenrod")},
    {"#F0DC82", wxTRANSLATE("Buff")},   {"#FF91A4", wxTRANSLATE("Salmon")},
    {"#DE9FAF", wxTRANSLATE("Cherry")}, {"#EFDFAF", wxTRANSLATE("Tan")},
};

const char* const kRevisionTextColours[] = {
    "#000000", "#0000FF", "#FF00FF", "#A0A000", "#008000",
    "#CC7F32", "#8E6B23", "#A74242", "#D5236B", "#DB9370",
};

// Blue, green, red, tangerine, purple, cyan, magenta, yellow.
const char* const kSynopsisColours[] = {
    "#40A0FF", "#20E420", "#FF3030", "#FFA000", "#C0A0FF", "#00FFFF", "#FF66FF", "#FFFF40",
};

const char* const kCollaboratorColours[] = {
    "#D8E8FF", "#FFFCB0", "#D8FFDB", "#FFDFDF", "#FFEFDF", "#DFE0FF", "#FFDFFF", "#F4FFD8",
};

// The entry at index, or null outside the table.
template <class T, size_t N>
const T* Entry(const T (&table)[N], int index)
{
    if (index < 0 || static_cast<size_t>(index) >= N)
        return nullptr;
    return &table[index];
}

// An opaque colour from a "#RRGGBB" text; an invalid colour for null.
wxColour FromHex(const char* text)
{
    return text != nullptr ? wxColour(text) : wxColour();
}

struct Channels {
    int red, green, blue, alpha;
};

// The channels of a colour; an invalid colour reads as opaque black.
Channels ChannelsOf(const wxColour& colour)
{
    if (!colour.IsOk())
        return {0, 0, 0, wxALPHA_OPAQUE};
    return {colour.Red(), colour.Green(), colour.Blue(), colour.Alpha()};
}

wxColour Opaque(double red, double green, double blue)
{
    const auto channel = [](double value) {
        return static_cast<unsigned char>(std::clamp(value, 0.0, 255.0));
    };
    return wxColour(channel(red), channel(green), channel(blue), wxALPHA_OPAQUE);
}

// Multiplies one HSV component by factor, capped at 1 (and at 0 below, so
// that a negative factor cannot hand the conversion a negative value).
wxColour ScaleHsv(const wxColour& colour, double factor, double wxImage::HSVValue::*component)
{
    if (!colour.IsOk())
        return wxColour();
    wxImage::HSVValue hsv =
        wxImage::RGBtoHSV(wxImage::RGBValue(colour.Red(), colour.Green(), colour.Blue()));
    hsv.*component = std::clamp(hsv.*component * factor, 0.0, 1.0);
    const wxImage::RGBValue rgb = wxImage::HSVtoRGB(hsv);
    return wxColour(rgb.red, rgb.green, rgb.blue, wxALPHA_OPAQUE);
}

}  // namespace

wxColour GetHighlightColour(int index)
{
    if (const NamedColour* entry = Entry(kHighlightColours, index))
        return FromHex(entry->colour);
    return GetPrefs().GetColour("Colors/Highlight");
}

wxString GetHighlightColourName(int index)
{
    if (const NamedColour* entry = Entry(kHighlightColours, index))
        return wxGetTranslation(entry->name);
    return wxString();
}

wxColour GetRevisionColour(int level)
{
    const NamedColour* entry = Entry(kRevisionColours, level);
    const wxColour base = FromHex(entry != nullptr ? entry->colour : kRevisionColours[0].colour);
    return AdjustColourLightness(base, 1.35);
}

wxString GetRevisionColourName(int level)
{
    const NamedColour* entry = Entry(kRevisionColours, level);
    return wxGetTranslation(entry != nullptr ? entry->name : kRevisionColours[0].name);
}

wxColour GetRevisionTextColourByIndex(int index)
{
    const char* const* entry = Entry(kRevisionTextColours, index);
    return FromHex(entry != nullptr ? *entry : kRevisionTextColours[0]);
}

wxColour GetSynopsisColour(int index)
{
    const char* const* entry = Entry(kSynopsisColours, index);
    return FromHex(entry != nullptr ? *entry : nullptr);
}

wxColour GetCollaboratorColour(int index)
{
    const char* const* entry = Entry(kCollaboratorColours, index);
    return FromHex(entry != nullptr ? *entry : nullptr);
}

wxColour AdjustColourLightness(const wxColour& colour, double factor)
{
    return ScaleHsv(colour, factor, &wxImage::HSVValue::value);
}

wxColour AdjustColourSaturation(const wxColour& colour, double factor)
{
    return ScaleHsv(colour, factor, &wxImage::HSVValue::saturation);
}

wxColour BlendColours(const wxColour& first, const wxColour& second, double fraction)
{
    if (!second.IsOk())
        return wxColour();
    if (!first.IsOk())
        return second;
    const double f = std::clamp(fraction, 0.0, 1.0);
    const auto mix = [f](int a, int b) {
        return static_cast<int>(b * (1.0 - f)) + static_cast<int>(a * f);
    };
    return Opaque(mix(first.Red(), second.Red()), mix(first.Green(), second.Green()),
                  mix(first.Blue(), second.Blue()));
}

wxColour ScaleColourBrightness(const wxColour& colour, double percentage)
{
    if (percentage == 100)
        return colour;
    const double p = percentage < 1 ? 0.0 : std::min(percentage, 200.0);
    const double target = p <= 100 ? 0.0 : 255.0;
    const double k = p <= 100 ? p / 100.0 : (200.0 - p) / 100.0;
    const Channels c = ChannelsOf(colour);
    const auto scale = [target, k](int channel) { return (channel - target) * k + target; };
    return Opaque(scale(c.red), scale(c.green), scale(c.blue));
}

namespace {

double RelativeLuminance(const wxColour& colour)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.Red()) + 0.7152 * linear(colour.Green()) + 0.0722 * linear(colour.Blue());
}

}  // namespace

double ContrastRatio(const wxColour& a, const wxColour& b)
{
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

wxColour ReadableTextColour(const wxColour& background, const wxColour& preferred)
{
    if (ContrastRatio(preferred, background) >= kReadableContrast)
        return preferred;
    return ContrastRatio(*wxBLACK, background) >= ContrastRatio(*wxWHITE, background) ? *wxBLACK : *wxWHITE;
}

bool ColoursEqual(const wxColour& a, const wxColour& b)
{
    const Channels x = ChannelsOf(a);
    const Channels y = ChannelsOf(b);
    return x.red == y.red && x.green == y.green && x.blue == y.blue && x.alpha == y.alpha;
}
