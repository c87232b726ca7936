#include "view/glyphrun.h"

#include <wx/dc.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <functional>
#include <string>
#include <unordered_map>

namespace {

// Shaped runs kept before the memo starts afresh.
constexpr size_t kMemoLimit = 8192;

struct MemoKey {
    const void* font = nullptr;  // the font's shared data, held by the entry
    int pitch = 0;
    wxString text;

    bool operator==(const MemoKey& other) const
    {
        return font == other.font && pitch == other.pitch && text == other.text;
    }
};

struct MemoKeyHash {
    size_t operator()(const MemoKey& key) const
    {
        size_t h = std::hash<wxString>()(key.text);
        h ^= std::hash<const void*>()(key.font) + 0x9e3779b9 + (h << 6) + (h >> 2);
        return h ^ (static_cast<size_t>(key.pitch) << 1);
    }
};

// Character index of every byte of a UTF-8 text (and of its end).
std::vector<int> ByteToChar(const std::string& utf8)
{
    std::vector<int> map(utf8.size() + 1, 0);
    int index = -1;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80)
            ++index;
        map[i] = index;
    }
    map[utf8.size()] = index + 1;
    return map;
}

}  // namespace

// One shaped piece of a run: a font and its glyphs with imposed widths,
// starting x_units (Pango units) from the run's left edge.
struct GlyphPiece {
    PangoFont* font = nullptr;
    PangoGlyphString* glyphs = nullptr;
    int x_units = 0;
    double scale = 1.0;  // fitting: the size the glyphs are drawn at
    // Fitting: the glyphs placed for cairo (from the piece's origin), drawn
    // straight in the piece's font; empty where Pango must draw them (a
    // glyph the font lacks).
    std::vector<cairo_glyph_t> placed;
};

struct GlyphRunPainter::Shaped {
    wxFont font;  // keeps the key's font data alive
    std::vector<int> advances;
    std::vector<GlyphPiece> pieces;
    int baseline_units = 0;

    Shaped() = default;
    Shaped(const Shaped&) = delete;
    Shaped& operator=(const Shaped&) = delete;
    ~Shaped()
    {
        for (GlyphPiece& piece : pieces) {
            pango_glyph_string_free(piece.glyphs);
            g_object_unref(piece.font);
        }
    }
};

struct GlyphRunPainter::Impl {
    cairo_surface_t* surface = nullptr;
    cairo_t* cairo = nullptr;
    PangoContext* context = nullptr;
    PangoLayout* layout = nullptr;
    std::unordered_map<MemoKey, std::unique_ptr<Shaped>, MemoKeyHash> memo;
    bool fit = false;

    Impl()
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cairo = cairo_create(surface);
        context = pango_cairo_create_context(cairo);
        layout = pango_layout_new(context);
        // Every character keeps a glyph of its own at its own advance: a
        // ligature would draw two cells with one narrower glyph.
        PangoAttrList* attributes = pango_attr_list_new();
        pango_attr_list_insert(attributes, pango_attr_font_features_new("liga=0, clig=0, dlig=0"));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    ~Impl()
    {
        memo.clear();
        g_object_unref(layout);
        g_object_unref(context);
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
    }
};

namespace {

// Natural width (Pango units) of every character: the glyphs of a cluster
// shared evenly among its characters.
std::vector<int> NaturalWidths(PangoLayoutLine* line, const std::vector<int>& byte_to_char,
                               size_t count)
{
    std::vector<int> cluster_width(count, 0);
    std::vector<bool> starts(count, false);
    for (GSList* l = line->runs; l != nullptr; l = l->next) {
        const auto* run = static_cast<const PangoGlyphItem*>(l->data);
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            const int c = byte_to_char[static_cast<size_t>(run->item->offset + run->glyphs->log_clusters[i])];
            if (c < 0 || static_cast<size_t>(c) >= count)
                continue;
            cluster_width[static_cast<size_t>(c)] += run->glyphs->glyphs[i].geometry.width;
            starts[static_cast<size_t>(c)] = true;
        }
    }
    std::vector<int> widths(count, 0);
    for (size_t c = 0; c < count;) {
        size_t end = c + 1;
        while (end < count && !starts[end])
            ++end;
        const int share = cluster_width[c] / static_cast<int>(end - c);
        for (size_t k = c; k < end; ++k)
            widths[k] = share;
        widths[end - 1] += cluster_width[c] - share * static_cast<int>(end - c);
        c = end;
    }
    return widths;
}

// Advances in whole units: differences of the rounded cumulative widths, as
// a context's partial text extents give them.
std::vector<int> RoundedAdvances(const std::vector<int>& widths)
{
    std::vector<int> advances(widths.size(), 0);
    int sum = 0;
    int previous = 0;
    for (size_t i = 0; i < widths.size(); ++i) {
        sum += widths[i];
        const int rounded = PANGO_PIXELS(sum);
        advances[i] = rounded - previous;
        previous = rounded;
    }
    return advances;
}

// Copies the line's glyphs with each cluster's first glyph as wide as the
// imposed advances of its characters and the others of no width.
void ImposeAdvances(PangoLayoutLine* line, const std::vector<int>& byte_to_char,
                    const std::vector<int>& advances, std::vector<GlyphPiece>& pieces)
{
    const size_t count = advances.size();
    std::vector<bool> starts(count, false);
    for (GSList* l = line->runs; l != nullptr; l = l->next) {
        const auto* run = static_cast<const PangoGlyphItem*>(l->data);
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            const int c = byte_to_char[static_cast<size_t>(run->item->offset + run->glyphs->log_clusters[i])];
            if (c >= 0 && static_cast<size_t>(c) < count)
                starts[static_cast<size_t>(c)] = true;
        }
    }
    std::vector<bool> placed(count, false);
    int x_units = 0;
    for (GSList* l = line->runs; l != nullptr; l = l->next) {
        const auto* run = static_cast<const PangoGlyphItem*>(l->data);
        GlyphPiece piece;
        piece.font = static_cast<PangoFont*>(g_object_ref(run->item->analysis.font));
        piece.glyphs = pango_glyph_string_copy(run->glyphs);
        piece.x_units = x_units;
        for (int i = 0; i < piece.glyphs->num_glyphs; ++i) {
            const int c = byte_to_char[static_cast<size_t>(run->item->offset + piece.glyphs->log_clusters[i])];
            int width = 0;
            if (c >= 0 && static_cast<size_t>(c) < count && !placed[static_cast<size_t>(c)]) {
                placed[static_cast<size_t>(c)] = true;
                size_t end = static_cast<size_t>(c) + 1;
                while (end < count && !starts[end])
                    ++end;
                for (size_t k = static_cast<size_t>(c); k < end; ++k)
                    width += advances[k];
                width *= PANGO_SCALE;
            }
            piece.glyphs->glyphs[i].geometry.width = width;
            x_units += width;
        }
        pieces.push_back(piece);
    }
}

// The size factor at which the piece's glyphs, unhinted, advance as far as
// their imposed widths; 1 when that is far off (a face drawn condensed).
double FitScale(const GlyphPiece& piece)
{
    cairo_scaled_font_t* hinted = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(piece.font));
    if (hinted == nullptr || piece.glyphs->num_glyphs == 0)
        return 1.0;
    cairo_matrix_t font_matrix;
    cairo_matrix_t ctm;
    cairo_scaled_font_get_font_matrix(hinted, &font_matrix);
    cairo_scaled_font_get_ctm(hinted, &ctm);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_get_font_options(hinted, options);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* unhinted =
        cairo_scaled_font_create(cairo_scaled_font_get_font_face(hinted), &font_matrix, &ctm, options);
    cairo_font_options_destroy(options);
    double natural = 0;
    double imposed = 0;
    for (int i = 0; i < piece.glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& info = piece.glyphs->glyphs[i];
        if (info.geometry.width == 0 || (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0)
            continue;
        cairo_glyph_t glyph = {info.glyph, 0, 0};
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(unhinted, &glyph, 1, &extents);
        natural += extents.x_advance;
        imposed += static_cast<double>(info.geometry.width) / PANGO_SCALE;
    }
    cairo_scaled_font_destroy(unhinted);
    const double scale = natural > 0 ? imposed / natural : 1.0;
    return scale > 0.9 && scale < 1.1 ? scale : 1.0;
}

void PlaceGlyphs(GlyphPiece& piece)
{
    int x = 0;
    for (int i = 0; i < piece.glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& info = piece.glyphs->glyphs[i];
        if ((info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0) {
            piece.placed.clear();
            return;
        }
        if (info.glyph != PANGO_GLYPH_EMPTY) {
            piece.placed.push_back({info.glyph, static_cast<double>(x + info.geometry.x_offset) / PANGO_SCALE,
                                    static_cast<double>(info.geometry.y_offset) / PANGO_SCALE});
        }
        x += info.geometry.width;
    }
}

}  // namespace

GlyphRunPainter::GlyphRunPainter() : m_impl(std::make_unique<Impl>()) {}

GlyphRunPainter::~GlyphRunPainter() = default;

size_t GlyphRunPainter::GetMemoSize() const
{
    return m_impl->memo.size();
}

void GlyphRunPainter::ClearMemo()
{
    m_impl->memo.clear();
}

void GlyphRunPainter::SetFitGlyphsToAdvances(bool fit)
{
    m_impl->fit = fit;
    m_impl->memo.clear();
}

const GlyphRunPainter::Shaped& GlyphRunPainter::Shape(const wxFont& font, const wxString& text,
                                                      int pitch)
{
    MemoKey key{font.GetRefData(), pitch, text};
    auto found = m_impl->memo.find(key);
    if (found != m_impl->memo.end())
        return *found->second;
    if (m_impl->memo.size() >= kMemoLimit)
        m_impl->memo.clear();

    auto shaped = std::make_unique<Shaped>();
    shaped->font = font;
    const size_t count = text.length();
    if (count > 0 && font.IsOk()) {
        const std::string utf8 = text.utf8_string();
        const std::vector<int> byte_to_char = ByteToChar(utf8);
        pango_layout_set_font_description(m_impl->layout, font.GetNativeFontInfo()->description);
        pango_layout_set_text(m_impl->layout, utf8.data(), static_cast<int>(utf8.size()));
        PangoLayoutLine* line = pango_layout_get_line_readonly(m_impl->layout, 0);
        shaped->baseline_units = pango_layout_get_baseline(m_impl->layout);
        if (pitch > 0)
            shaped->advances.assign(count, pitch);
        else
            shaped->advances = RoundedAdvances(NaturalWidths(line, byte_to_char, count));
        ImposeAdvances(line, byte_to_char, shaped->advances, shaped->pieces);
        if (m_impl->fit) {
            for (GlyphPiece& piece : shaped->pieces) {
                piece.scale = FitScale(piece);
                for (int i = 0; i < piece.glyphs->num_glyphs; ++i)
                    piece.glyphs->glyphs[i].geometry.width =
                        static_cast<int>(piece.glyphs->glyphs[i].geometry.width / piece.scale);
                PlaceGlyphs(piece);
            }
        }
    } else {
        shaped->advances.assign(count, pitch > 0 ? pitch : 0);
    }
    const Shaped& result = *shaped;
    m_impl->memo.emplace(std::move(key), std::move(shaped));
    return result;
}

const std::vector<int>& GlyphRunPainter::Advances(const wxFont& font, const wxString& text, int pitch)
{
    return Shape(font, text, pitch).advances;
}

void GlyphRunPainter::Draw(wxDC& dc, const wxFont& font, const wxColour& colour,
                           const wxString& text, int x, int y, int pitch)
{
    const Shaped& shaped = Shape(font, text, pitch);
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    auto* cr = gc != nullptr ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (cr == nullptr || shaped.pieces.empty()) {
        const wxFont before = dc.GetFont();
        const wxColour foreground = dc.GetTextForeground();
        dc.SetFont(font);
        dc.SetTextForeground(colour);
        int at = x;
        for (size_t i = 0; i < text.length(); ++i) {
            dc.DrawText(wxString(text[i]), at, y);
            at += shaped.advances[i];
        }
        dc.SetFont(before);
        dc.SetTextForeground(foreground);
        return;
    }
    cairo_save(cr);
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    const double baseline = static_cast<double>(shaped.baseline_units) / PANGO_SCALE;
    for (const GlyphPiece& piece : shaped.pieces) {
        const double left = x + static_cast<double>(piece.x_units) / PANGO_SCALE;
        if (piece.scale == 1.0) {
            cairo_move_to(cr, left, y + baseline);
            pango_cairo_show_glyph_string(cr, piece.font, piece.glyphs);
            continue;
        }
        cairo_save(cr);
        cairo_translate(cr, left, y + baseline);
        cairo_scale(cr, piece.scale, piece.scale);
        if (!piece.placed.empty()) {
            cairo_set_scaled_font(cr, pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(piece.font)));
            cairo_show_glyphs(cr, piece.placed.data(), static_cast<int>(piece.placed.size()));
        } else {
            cairo_move_to(cr, 0, 0);
            pango_cairo_show_glyph_string(cr, piece.font, piece.glyphs);
        }
        cairo_restore(cr);
    }
    cairo_restore(cr);
}
