// GlyphRunPainter: draws a run of text with the character advances the
// layout measured at a scale of 1:1, whatever the zoom of the context, so
// that lines keep their breaks and alignment at every zoom and on paper.
//
// A run is shaped once by Pango on a context of its own at 1:1 (the same
// measure the layout takes through the toolkit), its per-character advances
// are worked out from the glyph widths, and the glyphs are drawn where a
// Pango glyph string with those advances as widths puts them: one draw call
// per shaped piece, never one per character.
//
// Most lines of a script are plain text in a font whose glyphs do not
// depend on their neighbours. For those the painter keeps a table per font
// of what Pango gives each character alone (glyph and width) and puts the
// line together from it, which is what Pango gives the whole line, at a
// fraction of the cost of laying it out. Such a line is put together afresh
// each time it is drawn, in storage the painter reuses: that costs less than
// looking it up, and keeps nothing per line. Any other text (a character the
// font lacks, combining marks, another script, a tab) is laid out by Pango,
// and what Pango made is kept in a bounded memo keyed by font, text and
// imposed pitch.
#pragma once

#include <wx/font.h>
#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <vector>

class wxDC;
class wxColour;

class GlyphRunPainter {
public:
    GlyphRunPainter();
    ~GlyphRunPainter();
    GlyphRunPainter(const GlyphRunPainter&) = delete;
    GlyphRunPainter& operator=(const GlyphRunPainter&) = delete;

    // The advance of every character of text in font at 1:1 (one entry per
    // character, however wide the text). pitch > 0 imposes that advance on
    // every character (text the layout measured character by character).
    // Valid until the painter's next call.
    const std::vector<int>& Advances(const wxFont& font, const wxString& text, int pitch = 0);

    // Draws text with its top-left corner at (x, y) in the context's user
    // units, in the colour, with the advances above. Falls back to the
    // context's own text drawing, one character at a time at the imposed
    // places, on a context without a cairo surface.
    void Draw(wxDC& dc, const wxFont& font, const wxColour& colour, const wxString& text,
              int x, int y, int pitch = 0);

    // With fitting on (paper), each shaped piece is drawn at the size whose
    // own unhinted advances add up to the imposed ones: the same positions,
    // glyphs at the face's true size for the pitch, and no per-glyph
    // shifts in the output. Off by default; clears the memo.
    void SetFitGlyphsToAdvances(bool fit);

    // With tables off every run is laid out by Pango. On by default; clears
    // the memo.
    void SetPlainTextTables(bool use);
    // How many runs were shaped from a font's table so far.
    size_t GetTableRuns() const;

    // What the run is drawn as, in words: the baseline, the advances, and
    // each piece's font, size factor, place and glyphs (with their widths,
    // offsets and clusters). Runs described alike are drawn alike.
    wxString Describe(const wxFont& font, const wxString& text, int pitch = 0);

    // How many runs laid out by Pango the memo holds.
    size_t GetMemoSize() const;
    void ClearMemo();

    struct Shaped;

private:
    const Shaped& Shape(const wxFont& font, const wxString& text, int pitch);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
