// Line-break opportunities of script text. The cell-making operations that
// use them are members of ScriptLayout (LayoutSingleCell, LayoutImageCell).
#pragma once

#include "model/layoutgrid.h"
#include "model/styletext.h"

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/unichar.h>

class Screenplay;
class ScriptStyle;
class wxDC;
struct LayoutRange;
struct PageInfo;

// The character that LayoutSingleCell passes as the one before the first
// character it tests.
constexpr wxUniChar::value_type kLineStartMarker = 0x0002;

// Whether a line may end after ch, the character at index of text; prev and
// next are its neighbours (0 when there is none). Spaces break except
// around dashes ("word -- word" and a lone "-" stay together); "/" and
// hyphens break except right after a space or the line's start, and never
// inside "--"; "..." breaks only before a letter or at the end; line feeds
// always; CJK and Thai by their own rules.
bool CanBreakLine(wxUniChar ch, wxUniChar prev, wxUniChar next, const wxString& text, int index);

// Whether a character ends a word for words that run across cells: space,
// "/", "-", U+2010, U+00AD, line feed, CJK from U+2E80, and Thai except the
// marks that cannot end a syllable.
bool IsBreakCharacter(wxUniChar ch);

// What making cells in one format asks of that format: worked out once for
// the cells of a run rather than for each cell. Valid while the format, the
// page settings and the dual-dialogue state stay as they were.
struct CellFormatMetrics {
    wxFont font;
    GridMetrics grid;
    int column = 0;             // ScriptLayout::GetColumnWidth
    int left_edge = 0;          // the left margin plus the format's indent
    int first_line_indent = 0;
    int space_width = 0;        // a space in the font
    int space_height = 0;
    int space_descent = 0;
    int space_leading = 0;
    int line_height = 0;        // the advance a cell asks of its line
    bool fixed_pitch = false;   // measured on the fixed-pitch path
    bool capitals = false;      // the format shows its text in capitals

    // The answers that depend on the font alone (the space, whether the
    // font is fixed width) are kept while the same font comes back: the
    // font is held, so its identity cannot pass to another. The monospace
    // test of the format's own font attributes is kept with the attributes
    // it was asked of.
    bool font_measured = false;
    bool font_fixed_width_asked = false;
    bool font_fixed_width = false;
    bool monospace_asked = false;
    bool monospace = false;
    StyleText monospace_face;
    int32_t monospace_size = 0;
    int32_t monospace_slant = 0;
    int32_t monospace_weight = 0;
    bool monospace_underlined = false;
};

// Works the metrics out into metrics; sets the font on dc when it has
// another.
void MeasureCellFormat(Screenplay& script, wxDC& dc, const ScriptStyle& format,
                       CellFormatMetrics& metrics);
// The same on the grid already asked of the script's view.
void MeasureCellFormat(Screenplay& script, wxDC& dc, const ScriptStyle& format,
                       const GridMetrics& grid, CellFormatMetrics& metrics);

// ScriptLayout::LayoutSingleCell with the format's metrics already worked out
// and the paragraph's text as layout shows it in that format (capitals
// made).
void LayoutSingleCell(Screenplay& script, wxDC& dc, wxPoint& pen, PageInfo& page,
                      LayoutRange& range, const ScriptStyle& format,
                      const CellFormatMetrics& metrics, const wxString& text);

// The text in capitals as layout shows it (the case rules of MakeUpperCase).
void MakeLayoutCapitals(const wxString& text, wxString& capitals);
