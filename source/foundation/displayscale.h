// Screen scale, resource pictures and a few font and geometry helpers.
//
// Under GTK 3 window coordinates are already device-independent, so sizes
// in windows need no scaling: GetDisplayScaleFactor is 1 there. A display
// that the desktop doubles or triples shows in the main window's content
// scale factor, which picks the "@2x." and "@3x." variants of pictures;
// those are then drawn at their logical size.
#pragma once

#include <wx/bitmap.h>
#include <wx/bmpbndl.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/icon.h>
#include <wx/image.h>
#include <wx/string.h>

class wxDC;
class wxWindow;

// The scale for sizes at a screen resolution: pixels per inch over 96,
// limited to 1.0 to 3.0.
double DisplayScaleForPixelsPerInch(double pixelsPerInch);
// A scale factor cut down to a whole step: 3 from 3.0, 2 from 2.0, else 1.
int BitmapScaleForFactor(double factor);

// The factor by which windows multiply their pixel sizes, 1.0 to 3.0, for
// window or, when null, the main window. Safe to call before the main
// window exists.
double GetDisplayScaleFactor(wxWindow* window = nullptr);
// 1, 2 or 3: which size of picture suits the main window's screen; 1 when
// there is no main window yet.
int GetBitmapScale();

// The full path of the picture name (a file name with extension) in the
// resource folder of the program data folder: its "@2x." or "@3x." variant
// when the bitmap scale asks for one, noScaled is false and the variant
// exists, else the plain file (whether or not it exists).
wxString FindScaledResourceFile(const wxString& name, const wxString& folder,
                                bool noScaled = false);

// Pictures from a resource folder, chosen by FindScaledResourceFile. A
// missing or unreadable file gives the null object; nothing is reported.
wxBitmap LoadResourceBitmap(const wxString& name, const wxString& folder, bool noScaled = false);
wxIcon LoadResourceIcon(const wxString& name, const wxString& folder);
wxImage LoadResourceImage(const wxString& name, const wxString& folder,
                          wxBitmapType type = wxBITMAP_TYPE_PNG);
// The picture at every size the resource folder has it: the plain file and
// its "@2x." and "@3x." variants, so that each window draws the one of its
// own screen's scale; the null bundle when the plain file does not load.
wxBitmapBundle LoadResourceBundle(const wxString& name, const wxString& folder);
// A picture of the image at the scale of the picture it was made from: a
// grey, lighter or composed copy of a "@2x." picture keeps its logical
// size instead of showing twice as large.
wxBitmap BitmapAtScaleOf(const wxImage& image, const wxBitmap& original);

// The largest font, from height points down, whose "ABC" measures at most
// height pixels high on dc; the font of height points when none does.
// A height below 1 counts as 1.
wxFont MakeFontFitHeight(wxDC& dc, int height, wxFontFamily family, wxFontStyle style,
                         wxFontWeight weight, bool underlined, const wxString& face,
                         wxFontEncoding encoding = wxFONTENCODING_DEFAULT);

// Whether the font is the plain fixed-pitch script font: 12 points,
// upright (style 90), normal weight (400), not underlined, and a face whose
// name contains "Courier", "Fixed", "Mono", "Screenplay" or "Source Code"
// (each as translated, case-sensitively).
bool IsMonospaceFontName(const wxString& face, int size, int style, int weight, bool underlined);

// The point turned about centre by angle degrees; with y growing downward
// a positive angle turns counterclockwise on the screen. Coordinates are
// truncated toward zero.
wxPoint RotatePoint(const wxPoint& point, const wxPoint& centre, double angle);
