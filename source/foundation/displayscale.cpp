#include "foundation/displayscale.h"

#include "foundation/dialoghost.h"
#include "foundation/folders.h"

#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/vector.h>

#include <algorithm>
#include <cmath>

namespace {

// Pixels per inch of GTK 3 window coordinates: they stay device-independent
// whatever the desktop's scale, so sizes computed in them need no factor.
constexpr double kWindowPixelsPerInch = 96.0;

struct ResourceChoice {
    wxString path;
    int scale = 1;  // 2 or 3 for a variant
};

ResourceChoice ChooseResourceFile(const wxString& name, const wxString& folder, bool noScaled)
{
    const wxString resource_folder = GetDataPath(folder);
    const int scale = GetBitmapScale();
    if (scale >= 2 && !noScaled) {
        const wxFileName plain(name);
        const wxString tag = scale == 3 ? "@3x." : "@2x.";
        const wxString variant =
            resource_folder + wxFILE_SEP_PATH + plain.GetName() + tag + plain.GetExt();
        if (wxFileName::FileExists(variant))
            return {variant, scale};
    }
    return {resource_folder + wxFILE_SEP_PATH + name, 1};
}

// The picture decoders that resource loading relies on; the toolkit starts
// with none but BMP.
void EnsureImageHandlers()
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxInitAllImageHandlers();
}

// A bitmap or icon from its chosen file, marked with the scale of its
// variant so that it is drawn at its logical size; the null object on
// failure, without messages.
template <class Picture>
Picture LoadScaledPicture(const wxString& name, const wxString& folder, bool noScaled,
                          wxBitmapType type)
{
    wxLogNull quiet;
    EnsureImageHandlers();
    const ResourceChoice choice = ChooseResourceFile(name, folder, noScaled);
    Picture picture;
    if (!wxFileName::FileExists(choice.path) || !picture.LoadFile(choice.path, type))
        return Picture();
    picture.SetScaleFactor(choice.scale);
    return picture;
}

}  // namespace

double DisplayScaleForPixelsPerInch(double pixelsPerInch)
{
    const double factor = pixelsPerInch / 96.0;
    if (factor >= 3.0)
        return 3.0;
    if (factor < 1.0)
        return 1.0;
    return factor;
}

int BitmapScaleForFactor(double factor)
{
    if (factor >= 3.0)
        return 3;
    if (factor >= 2.0)
        return 2;
    return 1;
}

double GetDisplayScaleFactor(wxWindow* /*window*/)
{
    // Every window shares the device-independent coordinates of GTK 3.
    return DisplayScaleForPixelsPerInch(kWindowPixelsPerInch);
}

int GetBitmapScale()
{
    DialogHost* main_window = GetDialogHost();
    const double factor = main_window != nullptr ? main_window->GetContentScale() : 1.0;
    return BitmapScaleForFactor(DisplayScaleForPixelsPerInch(factor * kWindowPixelsPerInch));
}

wxString FindScaledResourceFile(const wxString& name, const wxString& folder, bool noScaled)
{
    return ChooseResourceFile(name, folder, noScaled).path;
}

wxBitmap LoadResourceBitmap(const wxString& name, const wxString& folder, bool noScaled)
{
    return LoadScaledPicture<wxBitmap>(name, folder, noScaled, wxBITMAP_TYPE_PNG);
}

wxIcon LoadResourceIcon(const wxString& name, const wxString& folder)
{
    return LoadScaledPicture<wxIcon>(name, folder, false, wxBITMAP_TYPE_ICO);
}

wxImage LoadResourceImage(const wxString& name, const wxString& folder, wxBitmapType type)
{
    wxLogNull quiet;
    EnsureImageHandlers();
    const ResourceChoice choice = ChooseResourceFile(name, folder, false);
    wxImage image;
    if (!wxFileName::FileExists(choice.path) || !image.LoadFile(choice.path, type, 0))
        return wxNullImage;
    return image;
}

wxBitmapBundle LoadResourceBundle(const wxString& name, const wxString& folder)
{
    wxLogNull quiet;
    EnsureImageHandlers();
    const wxFileName plain(GetDataPath(folder) + wxFILE_SEP_PATH + name);
    wxVector<wxBitmap> sizes;
    for (const char* tag : {".", "@2x.", "@3x."}) {
        const wxString path = plain.GetPathWithSep() + plain.GetName() + tag + plain.GetExt();
        wxBitmap picture;
        if (wxFileName::FileExists(path) && picture.LoadFile(path, wxBITMAP_TYPE_PNG))
            sizes.push_back(picture);
        else if (sizes.empty())
            return wxBitmapBundle();
    }
    return wxBitmapBundle::FromBitmaps(sizes);
}

wxBitmap BitmapAtScaleOf(const wxImage& image, const wxBitmap& original)
{
    if (!image.IsOk())
        return wxNullBitmap;
    return wxBitmap(image, -1, original.IsOk() ? original.GetScaleFactor() : 1.0);
}

wxFont MakeFontFitHeight(wxDC& dc, int height, wxFontFamily family, wxFontStyle style,
                         wxFontWeight weight, bool underlined, const wxString& face,
                         wxFontEncoding encoding)
{
    height = std::max(height, 1);
    const auto make = [&](int size) {
        return wxFont(size, family, style, weight, underlined, face, encoding);
    };
    const auto fits = [&](const wxFont& font) {
        wxCoord width = 0;
        wxCoord measured = 0;
        dc.GetTextExtent("ABC", &width, &measured, nullptr, nullptr, &font);
        return measured <= height;
    };
    // Every font made costs a match in the font configuration, so the
    // search starts near the answer: a line of text is about 1.2 ems high
    // at the DC's resolution. Heights grow with the size, so the largest
    // size that fits is found by stepping from there.
    const int ppi = std::max(dc.GetPPI().y, 1);
    int size = std::clamp(static_cast<int>(height * 72.0 / (ppi * 1.2)), 1, height);
    wxFont font = make(size);
    if (fits(font)) {
        for (; size < height; ++size) {
            wxFont larger = make(size + 1);
            if (!fits(larger))
                break;
            font = larger;
        }
        return font;
    }
    while (--size >= 1) {
        font = make(size);
        if (fits(font))
            return font;
    }
    return make(height);
}

bool IsMonospaceFontName(const wxString& face, int size, int style, int weight, bool underlined)
{
    if (style != wxFONTSTYLE_NORMAL || weight != wxFONTWEIGHT_NORMAL || underlined || size != 12)
        return false;
    static const char* const kMarks[] = {wxTRANSLATE("Courier"), wxTRANSLATE("Fixed"),
                                         wxTRANSLATE("Mono"), wxTRANSLATE("Screenplay"),
                                         wxTRANSLATE("Source Code")};
    for (const char* mark : kMarks) {
        if (face.Contains(wxGetTranslation(mark)))
            return true;
    }
    return false;
}

wxPoint RotatePoint(const wxPoint& point, const wxPoint& centre, double angle)
{
    const double radians = -angle * 3.141592653589793 / 180.0;
    const double dx = point.x - centre.x;
    const double dy = point.y - centre.y;
    const double x = dx * std::cos(radians) - dy * std::sin(radians) + centre.x;
    const double y = dx * std::sin(radians) + dy * std::cos(radians) + centre.y;
    return wxPoint(static_cast<int>(x), static_cast<int>(y));
}
