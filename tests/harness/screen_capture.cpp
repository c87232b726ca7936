#include "harness/screen_capture.h"

#include <wx/imagpng.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// The place of a colour mask's lowest bit and its width, to take an 8-bit
// channel out of a pixel of any TrueColor layout.
struct Channel {
    explicit Channel(unsigned long mask)
    {
        while (mask != 0 && (mask & 1) == 0) {
            mask >>= 1;
            ++shift;
        }
        while ((mask & 1) != 0) {
            mask >>= 1;
            ++bits;
        }
    }
    unsigned char Of(unsigned long pixel) const
    {
        if (bits == 0)
            return 0;
        const unsigned long value = (pixel >> shift) & ((1UL << bits) - 1);
        return static_cast<unsigned char>(bits >= 8 ? value >> (bits - 8) : value * 255 / ((1UL << bits) - 1));
    }
    int shift = 0;
    int bits = 0;
};

}  // namespace

wxImage CaptureScreen(const wxRect& area)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return wxImage();
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    wxImage captured;
    if (XGetWindowAttributes(display, root, &attributes) != 0) {
        const wxRect screen(0, 0, attributes.width, attributes.height);
        const wxRect wanted = area.IsEmpty() ? screen : area.Intersect(screen);
        XImage* image = wanted.IsEmpty() ? nullptr
                                         : XGetImage(display, root, wanted.x, wanted.y, wanted.width,
                                                     wanted.height, AllPlanes, ZPixmap);
        if (image != nullptr) {
            const Channel red(image->red_mask), green(image->green_mask), blue(image->blue_mask);
            captured.Create(image->width, image->height, false);
            for (int y = 0; y < image->height; ++y) {
                for (int x = 0; x < image->width; ++x) {
                    const unsigned long pixel = XGetPixel(image, x, y);
                    captured.SetRGB(x, y, red.Of(pixel), green.Of(pixel), blue.Of(pixel));
                }
            }
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return captured;
}

bool SaveScreenCapture(const wxString& path)
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
    const wxImage screen = CaptureScreen();
    return screen.IsOk() && screen.SaveFile(path, wxBITMAP_TYPE_PNG);
}
