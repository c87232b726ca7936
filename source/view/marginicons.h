// Margin icons beside a paragraph's first line: their kinds and sizes, the
// drawing of each kind, and the rule that keeps a page's icons to the
// paragraphs still on it. Rectangles are in view units; the context's user
// scale is the zoom.
#pragma once

#include "model/pageinfo.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>

#include <cstdint>

class wxDC;

enum ScriptIconKind : int32_t {
    kIconSynopsis = 1,
    kIconNote = 2,
    kIconBookmark = 3,
    kIconSceneVersions = 256,  // the bit both scene-version kinds carry
    kIconOmittedScene = 257,
    kIconSceneVersionsOnly = 258,
    kIconAlternates = 512,
};

wxSize GetScriptIconSize();
// Both sides 17 x display scale, to the nearest pixel.
wxSize GetAltIconSize();
// An alternates marker under the mouse is twice that size.
bool IsAltIconExpanded(const ScriptIcon& icon);
wxSize GetSceneVersionIconSize();
// Width int(8 x display scale); height -1 (the first run's height is used).
wxSize GetBookmarkIconSize();

// Whether an icon of kind answers for wanted (any scene-version kind
// answers for the bit).
bool IconKindMatches(int32_t kind, int32_t wanted);
// Drops the icons whose paragraph no cell of the page shows any more, so
// that nothing reads a paragraph an edit has freed. Compares pointers only.
void DropIconsOffPage(PageInfo& page);

// A synopsis colour label: a 12-pixel square (times the display scale and
// the zoom) inset 2 such pixels from at, outlined in grey as wide as the
// zoom's whole part, at least one pixel. The context's user scale, pen and
// brush are as they were afterwards; so for the icons below.
void DrawSynopsisColorLabel(wxDC& dc, const wxPoint& at, const wxColour& colour);
// The label at the icon's corner in its paragraph's synopsis colour.
void DrawSynopsisIcon(wxDC& dc, const ScriptIcon& icon);
// A yellow note with its bottom-left corner turned up, never left of
// page_left (view units).
void DrawNoteIcon(wxDC& dc, const ScriptIcon& icon, int page_left);
void DrawAltIcon(wxDC& dc, const ScriptIcon& icon);
void DrawSceneVersionIcon(wxDC& dc, const ScriptIcon& icon);
// The red bookmark bar, in device pixels, never left of the page's edge.
void DrawBookmarkIcon(wxDC& dc, const ScriptIcon& icon, int page_left);
