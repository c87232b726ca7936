// ScriptFontTable: the per-document cache of fonts made from ScriptStyle
// records, and the measuring memo behind the screenplay's text extents.
//
// A font is made once per key (the text "size-slant-weight-0-face", kept as
// its fields) and handed out
// by value, sharing the cached native font. Underline and the other effects
// are drawn, not part of the font, so they share one entry.
//
// Each cached font also owns a memo of measured extents: the widths of
// single characters (a width table) and of whole texts, so that every
// distinct (font, text) piece goes to the drawing context once. Fonts stay
// cached for the life of the table, so the identity of a font's native data
// names its memo safely. Measuring depends only on the font here: layout
// always measures on the view's grid at a scale of 1:1.
#pragma once

#include <wx/font.h>
#include <wx/object.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

class ScriptStyle;
class wxDC;

// Everything a measurement answers.
struct TextMetrics {
    int width = 0;
    int height = 0;
    int descent = 0;
    int leading = 0;
};

// Extents measured with one font.
class FontMeasureMemo {
public:
    // Measures text once, at a scale of 1:1, with font (which must be this
    // memo's font) or, when null, the context's current font (likewise), and
    // answers from the memo afterwards.
    const TextMetrics& Measure(wxDC& dc, const wxString& text, const wxFont* font);
    const TextMetrics& MeasureChar(wxDC& dc, wxUniChar ch, const wxFont* font);

private:
    // Latin-1 characters sit in a plain table; the rest in the text map.
    TextMetrics m_chars[256];
    bool m_char_known[256] = {};
    std::unordered_map<wxString, TextMetrics> m_texts;
};

class ScriptFontTable : public wxObject {
public:
    ScriptFontTable();
    // Copies share the cache.
    ScriptFontTable(const ScriptFontTable& other);
    ScriptFontTable& operator=(const ScriptFontTable& other);
    ~ScriptFontTable() override;

    // The font for the style's face, size, slant and weight; made and cached
    // on first use. Invalid when the table has no data. The font stays
    // where it is while the table's data lives (a copy shares it).
    const wxFont& GetFont(const ScriptStyle& style) const;
    // The measuring memo of a font this table handed out; null for any
    // other font.
    FontMeasureMemo* FindMemo(const wxFont& font) const;
    // The cache key of a style.
    static wxString MakeKey(const ScriptStyle& style);
    // How many fonts are cached.
    size_t GetCount() const;

private:
    wxDECLARE_DYNAMIC_CLASS(ScriptFontTable);
};


// The program's screenplay face: the "Default font" setting, or the default
// style's face when the setting is empty.
wxString ScreenplayFace();

// The face text named face is measured and drawn in. A face that is not
// installed but is laid out on the fixed-pitch grid (its name marks it as
// a screenplay face, as "Courier Prime" does) gives the screenplay face of
// the same metrics: fontconfig would otherwise pick a proportional face and
// the letters would pile up on the grid. The style keeps the name it was
// given; the first substitution of each face is logged.
wxString DrawingFace(const wxString& face);

// The family a face's fonts are made with: fixed width (teletype) for the
// faces of the plain script font by name, else the default family.
wxFontFamily ScriptFontFamily(const wxString& face);

// Whether a style's own face, size, slant, weight and underline are those
// of the plain fixed-pitch script font (no base style is consulted).
bool IsMonospaceStyleFont(const ScriptStyle& style);
