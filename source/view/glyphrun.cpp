#include "view/glyphrun.h"

#include <wx/dc.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <cairo.h>
#include <hb-ot.h>
#include <pango/pangocairo.h>

#include <array>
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

// A run of glyphs in one font, starting `offset` bytes into the text: one
// of the runs of a line Pango laid out, or the one run the font's table
// made.
struct RunGlyphs {
    PangoFont* font = nullptr;
    const PangoGlyphString* glyphs = nullptr;
    int offset = 0;
};

std::vector<RunGlyphs> LineRuns(PangoLayoutLine* line)
{
    std::vector<RunGlyphs> runs;
    for (GSList* l = line->runs; l != nullptr; l = l->next) {
        const auto* run = static_cast<const PangoGlyphItem*>(l->data);
        runs.push_back({run->item->analysis.font, run->glyphs, run->item->offset});
    }
    return runs;
}

// Characters whose glyph never depends on its neighbours in a font that
// shapes glyph by glyph: left-to-right letters, digits, spaces and
// punctuation of the Latin blocks and the common punctuation after them.
// Not here: controls, tabs, the soft hyphen, combining marks, the
// fraction slash (it makes fractions of the digits around it), and every
// other script.
bool IsPlainCharacter(wxUniChar::value_type c)
{
    return (c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c < 0x250 && c != 0xAD) ||
           (c >= 0x2010 && c <= 0x2027) || (c >= 0x2030 && c <= 0x203A) || c == 0x20AC || c == 0x2122;
}

bool HasTable(hb_face_t* face, hb_tag_t tag)
{
    hb_blob_t* blob = hb_face_reference_table(face, tag);
    const bool present = hb_blob_get_length(blob) > 0;
    hb_blob_destroy(blob);
    return present;
}

// Whether the font shapes plain characters glyph by glyph: none of the
// layout features the shaper applies by default to such text (ligatures
// aside, which every run turns off), no kerning table and no tables of
// the Apple layout engine, so a text's glyphs are its characters' glyphs
// one after another, each as wide as alone.
bool ShapesGlyphByGlyph(PangoFont* font)
{
    hb_font_t* shaper = pango_font_get_hb_font(font);
    if (shaper == nullptr)
        return false;
    hb_face_t* face = hb_font_get_face(shaper);
    for (const char* table : {"kern", "morx", "mort", "kerx", "trak"})
        if (HasTable(face, hb_tag_from_string(table, 4)))
            return false;
    static constexpr std::array<const char*, 16> kContextual = {
        "rvrn", "ltra", "ltrm", "abvm", "blwm", "ccmp", "locl", "mark", "mkmk",
        "rlig", "calt", "curs", "dist", "kern", "rclt", "rand"};
    for (const hb_tag_t table : {HB_OT_TAG_GSUB, HB_OT_TAG_GPOS}) {
        std::array<hb_tag_t, 64> tags{};
        unsigned start = 0;
        unsigned got = 0;
        do {
            got = static_cast<unsigned>(tags.size());
            hb_ot_layout_table_get_feature_tags(face, table, start, &got, tags.data());
            for (unsigned i = 0; i < got; ++i)
                for (const char* contextual : kContextual)
                    if (tags[i] == hb_tag_from_string(contextual, 4))
                        return false;
            start += got;
        } while (got == tags.size());
    }
    return true;
}

// What the table knows of one character in its font.
struct TableGlyph {
    enum State : unsigned char { kUnknown, kDirect, kPango };
    State state = kUnknown;
    PangoGlyph glyph = 0;
    int width = 0;  // Pango units, as Pango shapes it
    PangoGlyphVisAttr attr{};
};

// Characters below this are kept in an array, the rest in a map.
constexpr wxUniChar::value_type kTableArray = 0x250;

// The glyphs of plain characters in one font, learnt from Pango, for a
// font that shapes glyph by glyph: a plain text is then shaped by looking
// its characters up, with exactly the glyphs, widths and baseline Pango
// gives it, without laying it out.
struct PlainTable {
    wxFont font;  // keeps the key's font data alive
    PangoFont* primary = nullptr;  // the font Pango takes for the text first
    bool usable = false;
    int baseline_units = 0;  // set with the first characters learnt
    std::vector<TableGlyph> low = std::vector<TableGlyph>(kTableArray);
    std::unordered_map<wxUniChar::value_type, TableGlyph> high;

    PlainTable() = default;
    PlainTable(const PlainTable&) = delete;
    PlainTable& operator=(const PlainTable&) = delete;
    ~PlainTable()
    {
        if (primary != nullptr)
            g_object_unref(primary);
    }

    TableGlyph& At(wxUniChar::value_type c) { return c < kTableArray ? low[c] : high[c]; }
};

// A font at its natural advances (hint metrics off), made once per font,
// with the advance of every glyph asked for.
struct UnhintedFont {
    cairo_scaled_font_t* font = nullptr;
    std::unordered_map<PangoGlyph, double> advances;

    UnhintedFont() = default;
    UnhintedFont(const UnhintedFont&) = delete;
    UnhintedFont& operator=(const UnhintedFont&) = delete;
    ~UnhintedFont()
    {
        if (font != nullptr)
            cairo_scaled_font_destroy(font);
    }

    double Advance(PangoGlyph glyph)
    {
        auto found = advances.find(glyph);
        if (found != advances.end())
            return found->second;
        cairo_glyph_t placed = {glyph, 0, 0};
        cairo_text_extents_t extents;
        cairo_scaled_font_glyph_extents(font, &placed, 1, &extents);
        advances.emplace(glyph, extents.x_advance);
        return extents.x_advance;
    }
};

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
    std::unordered_map<const void*, std::unique_ptr<PlainTable>> tables;  // by font data
    std::unordered_map<PangoFont*, std::unique_ptr<UnhintedFont>> unhinted;
    bool fit = false;
    bool use_tables = true;
    size_t table_runs = 0;
    // The run last shaped from a table, made afresh for each such run in
    // the same storage: nothing is kept per line of plain text.
    Shaped from_table;
    std::vector<cairo_glyph_t> placed;  // a piece's glyphs as drawn, kept from draw to draw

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
        tables.clear();
        for (auto& [font, entry] : unhinted) {
            entry.reset();
            g_object_unref(font);
        }
        g_object_unref(layout);
        g_object_unref(context);
        cairo_destroy(cairo);
        cairo_surface_destroy(surface);
    }

    PangoLayoutLine* Layout(const wxFont& font, const std::string& utf8)
    {
        pango_layout_set_font_description(layout, font.GetNativeFontInfo()->description);
        pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
        return pango_layout_get_line_readonly(layout, 0);
    }

    PlainTable* Table(const wxFont& font);
    void Learn(PlainTable& table, const wxString& characters);
    bool ShapeFromTable(PlainTable& table, const wxString& text, int pitch, Shaped& out);
    UnhintedFont& Unhinted(PangoFont* font);
};

// The font's table, made on first use; null when the font does not shape
// glyph by glyph.
PlainTable* GlyphRunPainter::Impl::Table(const wxFont& font)
{
    auto found = tables.find(font.GetRefData());
    if (found != tables.end())
        return found->second->usable ? found->second.get() : nullptr;
    if (tables.size() >= 64)
        tables.clear();
    auto table = std::make_unique<PlainTable>();
    table->font = font;
    table->primary = pango_context_load_font(context, font.GetNativeFontInfo()->description);
    table->usable = table->primary != nullptr && ShapesGlyphByGlyph(table->primary);
    PlainTable* made = table.get();
    tables.emplace(font.GetRefData(), std::move(table));
    if (!made->usable)
        return nullptr;
    // Printable ASCII in one layout: nearly every character a script uses.
    wxString ascii;
    for (wxUniChar::value_type c = 0x20; c < 0x7F; ++c)
        ascii += wxUniChar(c);
    Learn(*made, ascii);
    return made;
}

// Learns the characters from Pango's own layout of them: taken directly
// when it gives each one glyph of its own in the table's font, unplaced
// and in order; one by one when the whole text does not; left to Pango
// when even alone it does not.
void GlyphRunPainter::Impl::Learn(PlainTable& table, const wxString& characters)
{
    const std::string utf8 = characters.utf8_string();
    PangoLayoutLine* line = Layout(table.font, utf8);
    const PangoGlyphItem* run =
        line != nullptr && line->runs != nullptr && line->runs->next == nullptr
            ? static_cast<const PangoGlyphItem*>(line->runs->data)
            : nullptr;
    bool direct = run != nullptr && run->item->analysis.font == table.primary &&
                  run->item->analysis.level % 2 == 0 && run->item->offset == 0 &&
                  run->glyphs->num_glyphs == static_cast<int>(characters.length());
    int offset = 0;
    for (size_t i = 0; direct && i < characters.length(); ++i) {
        const PangoGlyphInfo& info = run->glyphs->glyphs[i];
        direct = run->glyphs->log_clusters[i] == offset && info.glyph != PANGO_GLYPH_EMPTY &&
                 (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) == 0 && info.geometry.x_offset == 0 &&
                 info.geometry.y_offset == 0;
        offset += static_cast<int>(wxString(characters[i]).utf8_string().size());
    }
    if (direct) {
        // A line of the font alone: every such line has its baseline.
        table.baseline_units = pango_layout_get_baseline(layout);
        for (size_t i = 0; i < characters.length(); ++i) {
            const PangoGlyphInfo& info = run->glyphs->glyphs[i];
            table.At(characters[i].GetValue()) = {TableGlyph::kDirect, info.glyph, info.geometry.width,
                                                  info.attr};
        }
    } else if (characters.length() == 1) {
        table.At(characters[0].GetValue()).state = TableGlyph::kPango;
    } else {
        for (const wxUniChar c : characters)
            Learn(table, wxString(c));
    }
}

UnhintedFont& GlyphRunPainter::Impl::Unhinted(PangoFont* font)
{
    auto found = unhinted.find(font);
    if (found != unhinted.end())
        return *found->second;
    auto entry = std::make_unique<UnhintedFont>();
    cairo_scaled_font_t* hinted = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (hinted != nullptr) {
        cairo_matrix_t font_matrix;
        cairo_matrix_t ctm;
        cairo_scaled_font_get_font_matrix(hinted, &font_matrix);
        cairo_scaled_font_get_ctm(hinted, &ctm);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_scaled_font_get_font_options(hinted, options);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        entry->font = cairo_scaled_font_create(cairo_scaled_font_get_font_face(hinted), &font_matrix,
                                               &ctm, options);
        cairo_font_options_destroy(options);
    }
    UnhintedFont& made = *entry;
    unhinted.emplace(static_cast<PangoFont*>(g_object_ref(font)), std::move(entry));
    return made;
}

namespace {

// Whether cairo can draw the piece's glyphs from their indices alone: no
// glyph that Pango draws as a box for a character the font lacks, and a
// font cairo can use.
bool DrawsDirectly(const GlyphPiece& piece, cairo_scaled_font_t* font)
{
    if (font == nullptr || cairo_scaled_font_status(font) != CAIRO_STATUS_SUCCESS)
        return false;
    for (int i = 0; i < piece.glyphs->num_glyphs; ++i)
        if ((piece.glyphs->glyphs[i].glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0)
            return false;
    return true;
}

// Natural width (Pango units) of every character: the glyphs of a cluster
// shared evenly among its characters.
std::vector<int> NaturalWidths(const std::vector<RunGlyphs>& runs, const std::vector<int>& byte_to_char,
                               size_t count)
{
    std::vector<int> cluster_width(count, 0);
    std::vector<bool> starts(count, false);
    for (const RunGlyphs& run : runs) {
        for (int i = 0; i < run.glyphs->num_glyphs; ++i) {
            const int c = byte_to_char[static_cast<size_t>(run.offset + run.glyphs->log_clusters[i])];
            if (c < 0 || static_cast<size_t>(c) >= count)
                continue;
            cluster_width[static_cast<size_t>(c)] += run.glyphs->glyphs[i].geometry.width;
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

// Copies the runs' glyphs with each cluster's first glyph as wide as the
// imposed advances of its characters and the others of no width.
void ImposeAdvances(const std::vector<RunGlyphs>& runs, const std::vector<int>& byte_to_char,
                    const std::vector<int>& advances, std::vector<GlyphPiece>& pieces)
{
    const size_t count = advances.size();
    std::vector<bool> starts(count, false);
    for (const RunGlyphs& run : runs) {
        for (int i = 0; i < run.glyphs->num_glyphs; ++i) {
            const int c = byte_to_char[static_cast<size_t>(run.offset + run.glyphs->log_clusters[i])];
            if (c >= 0 && static_cast<size_t>(c) < count)
                starts[static_cast<size_t>(c)] = true;
        }
    }
    std::vector<bool> placed(count, false);
    int x_units = 0;
    for (const RunGlyphs& run : runs) {
        GlyphPiece piece;
        piece.font = static_cast<PangoFont*>(g_object_ref(run.font));
        piece.glyphs = pango_glyph_string_copy(const_cast<PangoGlyphString*>(run.glyphs));
        piece.x_units = x_units;
        for (int i = 0; i < piece.glyphs->num_glyphs; ++i) {
            const int c = byte_to_char[static_cast<size_t>(run.offset + piece.glyphs->log_clusters[i])];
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
double FitScale(const GlyphPiece& piece, UnhintedFont& unhinted)
{
    if (unhinted.font == nullptr || piece.glyphs->num_glyphs == 0)
        return 1.0;
    double natural = 0;
    double imposed = 0;
    for (int i = 0; i < piece.glyphs->num_glyphs; ++i) {
        const PangoGlyphInfo& info = piece.glyphs->glyphs[i];
        if (info.geometry.width == 0 || (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0)
            continue;
        natural += unhinted.Advance(info.glyph);
        imposed += static_cast<double>(info.geometry.width) / PANGO_SCALE;
    }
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

// Fitting for paper: the piece drawn at the size whose unhinted advances
// are its imposed ones, its widths and glyph places at that size.
void FitPiece(GlyphPiece& piece, UnhintedFont& unhinted)
{
    piece.scale = FitScale(piece, unhinted);
    for (int i = 0; i < piece.glyphs->num_glyphs; ++i)
        piece.glyphs->glyphs[i].geometry.width =
            static_cast<int>(piece.glyphs->glyphs[i].geometry.width / piece.scale);
    PlaceGlyphs(piece);
}

}  // namespace

// Shapes a plain text from the table into out, learning the characters it
// has not met: exactly what Pango's layout of it gives, as one run of the
// table's font with a glyph per character. False, with out untouched, when
// a character is not plain or not the font's own.
bool GlyphRunPainter::Impl::ShapeFromTable(PlainTable& table, const wxString& text, int pitch, Shaped& out)
{
    wxString unknown;
    for (const wxUniChar c : text) {
        if (!IsPlainCharacter(c.GetValue()))
            return false;
        const TableGlyph& known = table.At(c.GetValue());
        if (known.state == TableGlyph::kPango)
            return false;
        if (known.state == TableGlyph::kUnknown && unknown.Find(c) == wxNOT_FOUND)
            unknown += c;
    }
    if (!unknown.empty()) {
        Learn(table, unknown);
        for (const wxUniChar c : unknown)
            if (table.At(c.GetValue()).state != TableGlyph::kDirect)
                return false;
    }

    const int count = static_cast<int>(text.length());
    if (out.pieces.empty()) {
        out.pieces.emplace_back();
        out.pieces.back().glyphs = pango_glyph_string_new();
    }
    GlyphPiece& piece = out.pieces.front();
    if (piece.font != table.primary) {
        if (piece.font != nullptr)
            g_object_unref(piece.font);
        piece.font = static_cast<PangoFont*>(g_object_ref(table.primary));
    }
    piece.x_units = 0;
    piece.scale = 1.0;
    piece.placed.clear();
    pango_glyph_string_set_size(piece.glyphs, count);
    out.advances.resize(static_cast<size_t>(count));
    out.baseline_units = table.baseline_units;

    // Each character its own cluster: its advance is the rounded sum of the
    // natural widths so far less the characters before, or the pitch.
    int sum = 0;
    int previous = 0;
    int offset = 0;
    int i = 0;
    for (const wxUniChar c : text) {
        const wxUniChar::value_type value = c.GetValue();
        const TableGlyph& known = table.At(value);
        int advance = pitch;
        if (pitch <= 0) {
            sum += known.width;
            advance = PANGO_PIXELS(sum) - previous;
            previous += advance;
        }
        out.advances[static_cast<size_t>(i)] = advance;
        piece.glyphs->glyphs[i] = PangoGlyphInfo{known.glyph, {advance * PANGO_SCALE, 0, 0}, known.attr};
        piece.glyphs->log_clusters[i] = offset;
        offset += value < 0x80 ? 1 : value < 0x800 ? 2 : 3;
        ++i;
    }
    if (fit)
        FitPiece(piece, Unhinted(piece.font));
    return true;
}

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

void GlyphRunPainter::SetPlainTextTables(bool use)
{
    m_impl->use_tables = use;
    m_impl->memo.clear();
}

size_t GlyphRunPainter::GetTableRuns() const
{
    return m_impl->table_runs;
}

const GlyphRunPainter::Shaped& GlyphRunPainter::Shape(const wxFont& font, const wxString& text,
                                                      int pitch)
{
    if (m_impl->use_tables && !text.empty() && font.IsOk()) {
        PlainTable* table = m_impl->Table(font);
        if (table != nullptr && m_impl->ShapeFromTable(*table, text, pitch, m_impl->from_table)) {
            ++m_impl->table_runs;
            return m_impl->from_table;
        }
    }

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
        const std::vector<RunGlyphs> runs = LineRuns(m_impl->Layout(font, utf8));
        shaped->baseline_units = pango_layout_get_baseline(m_impl->layout);
        if (pitch > 0)
            shaped->advances.assign(count, pitch);
        else
            shaped->advances = RoundedAdvances(NaturalWidths(runs, byte_to_char, count));
        ImposeAdvances(runs, byte_to_char, shaped->advances, shaped->pieces);
        if (m_impl->fit) {
            for (GlyphPiece& piece : shaped->pieces)
                FitPiece(piece, m_impl->Unhinted(piece.font));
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
    const double baseline = static_cast<double>(shaped.baseline_units) / PANGO_SCALE;
    // Pieces of glyphs the font has go to cairo straight, placed as Pango
    // would place them: its renderer costs more than the call itself for a
    // line's worth of glyphs. The context's source and font are the text's
    // afterwards; the toolkit sets its own before each thing it draws.
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
    for (const GlyphPiece& piece : shaped.pieces) {
        const double left = x + static_cast<double>(piece.x_units) / PANGO_SCALE;
        cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(piece.font));
        if (piece.scale == 1.0 && DrawsDirectly(piece, scaled)) {
            std::vector<cairo_glyph_t>& placed = m_impl->placed;
            placed.clear();
            int x_units = 0;
            for (int i = 0; i < piece.glyphs->num_glyphs; ++i) {
                const PangoGlyphInfo& info = piece.glyphs->glyphs[i];
                if (info.glyph != PANGO_GLYPH_EMPTY)
                    placed.push_back({info.glyph,
                                      left + static_cast<double>(x_units + info.geometry.x_offset) / PANGO_SCALE,
                                      y + baseline + static_cast<double>(info.geometry.y_offset) / PANGO_SCALE});
                x_units += info.geometry.width;
            }
            // Left installed: the next run in the same font finds it there
            // instead of looking it up again.
            cairo_set_scaled_font(cr, scaled);
            cairo_show_glyphs(cr, placed.data(), static_cast<int>(placed.size()));
            continue;
        }
        cairo_save(cr);
        if (piece.scale == 1.0) {
            cairo_move_to(cr, left, y + baseline);
            pango_cairo_show_glyph_string(cr, piece.font, piece.glyphs);
        } else {
            cairo_translate(cr, left, y + baseline);
            cairo_scale(cr, piece.scale, piece.scale);
            if (!piece.placed.empty()) {
                cairo_set_scaled_font(cr, scaled);
                cairo_show_glyphs(cr, piece.placed.data(), static_cast<int>(piece.placed.size()));
            } else {
                cairo_move_to(cr, 0, 0);
                pango_cairo_show_glyph_string(cr, piece.font, piece.glyphs);
            }
        }
        cairo_restore(cr);
    }
    cairo_new_path(cr);
}

wxString GlyphRunPainter::Describe(const wxFont& font, const wxString& text, int pitch)
{
    const Shaped& shaped = Shape(font, text, pitch);
    wxString out = wxString::Format("baseline %d advances", shaped.baseline_units);
    for (const int advance : shaped.advances)
        out << ' ' << advance;
    for (const GlyphPiece& piece : shaped.pieces) {
        PangoFontDescription* description = pango_font_describe(piece.font);
        char* name = pango_font_description_to_string(description);
        out << wxString::Format("\n%s (%p) scale %.17g at %d:", name, static_cast<void*>(piece.font),
                                piece.scale, piece.x_units);
        g_free(name);
        pango_font_description_free(description);
        for (int i = 0; i < piece.glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& info = piece.glyphs->glyphs[i];
            out << wxString::Format(" %u/%d/%d/%d/%u%u@%d", info.glyph, info.geometry.width,
                                    info.geometry.x_offset, info.geometry.y_offset,
                                    info.attr.is_cluster_start, info.attr.is_color,
                                    piece.glyphs->log_clusters[i]);
        }
        for (const cairo_glyph_t& placed : piece.placed)
            out << wxString::Format(" [%lu %.17g %.17g]", placed.index, placed.x, placed.y);
    }
    return out;
}
