// The program's fixed colour vocabularies (highlights, revision levels,
// revised text, synopsis labels, collaborators) and the colour arithmetic
// that themed windows, the script view, tab art and printing derive shades
// with. Tables are indexed from 0.
#pragma once

#include <wx/colour.h>
#include <wx/string.h>

// Text highlight colours 0 to 7; any other index gives the user's highlight
// colour from the settings ("Colors/Highlight") and an empty name.
wxColour GetHighlightColour(int index);
wxString GetHighlightColourName(int index);

// The page tint of revision level 0 to 9 (the table's colour made lighter
// by 1.35) and its name; any other level is White.
wxColour GetRevisionColour(int level);
wxString GetRevisionColourName(int level);

// The colour of revised text by colour index 1 to 9; black otherwise.
wxColour GetRevisionTextColourByIndex(int index);

// Synopsis and index-card label colours 0 to 7, in the order of the
// synopsis colour menu; an invalid colour for any other index.
wxColour GetSynopsisColour(int index);
// Background colours that mark collaborators 0 to 7; an invalid colour for
// any other index.
wxColour GetCollaboratorColour(int index);

// The colour with its HSV value (lightness) or saturation multiplied by
// factor, capped at 1; opaque. An invalid colour stays invalid.
wxColour AdjustColourLightness(const wxColour& colour, double factor);
wxColour AdjustColourSaturation(const wxColour& colour, double factor);

// first × fraction + second × (1 − fraction) per channel, each product
// truncated, with fraction clamped to 0..1; opaque. An invalid first gives
// second; an invalid second gives an invalid colour.
wxColour BlendColours(const wxColour& first, const wxColour& second, double fraction);

// 100 keeps the colour; below 100 it moves toward black (0 is black), above
// toward white (200 is white); opaque unless unchanged.
wxColour ScaleColourBrightness(const wxColour& colour, double percentage);

// WCAG 2 contrast ratio of two opaque colours: 1 (the same luminance) to
// 21 (black on white). Text is readable at kReadableContrast or more.
double ContrastRatio(const wxColour& a, const wxColour& b);
constexpr double kReadableContrast = 4.5;

// preferred when it is readable on background; otherwise black or white,
// whichever stands out more.
wxColour ReadableTextColour(const wxColour& background, const wxColour& preferred);

// Whether red, green, blue and alpha are all equal. An invalid colour reads
// as opaque black.
bool ColoursEqual(const wxColour& a, const wxColour& b);
