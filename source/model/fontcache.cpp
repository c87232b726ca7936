#include "model/fontcache.h"

#include "foundation/applog.h"
#include "foundation/displayscale.h"
#include "foundation/installedfaces.h"
#include "foundation/textutil.h"
#include "model/layoutcell.h"
#include "model/layoutgrid.h"
#include "model/paginator.h"
#include "model/screenplay.h"
#include "model/scriptlayout.h"
#include "model/scriptstyle.h"
#include "model/viewerservices.h"
#include "prefs/prefs.h"

#include <wx/dc.h>
#include <wx/gdicmn.h>

#include <mutex>
#include <set>

namespace {

constexpr size_t kMaxRememberedTexts = 200000;

// Texts measured as the sum of their characters' widths (no kerning), with
// the height, descent and leading of their last character: how the added
// cells of a page (continuations, numbers, marks) are measured. The same
// few texts come back on every page.
class CharSumMemo {
public:
    const TextMetrics& Measure(FontMeasureMemo& chars, wxDC& dc, const wxString& text, const wxFont* font);

private:
    std::unordered_map<wxString, TextMetrics> m_sums;
};

struct FontEntry {
    wxFont font;
    std::unique_ptr<FontMeasureMemo> memo;
    CharSumMemo sums;
};

// A size hint of 100 buckets, rounded up to the next prime.
constexpr size_t kFontBuckets = 101;

// What a font is made from: the fields of the cache key text, compared
// directly so that a look-up formats nothing.
struct FontKey {
    int32_t size;
    int32_t slant;
    int32_t weight;
    wxString face;
    bool operator==(const FontKey& other) const
    {
        return size == other.size && slant == other.slant && weight == other.weight &&
               face == other.face;
    }
};

struct FontKeyHash {
    size_t operator()(const FontKey& key) const
    {
        size_t h = std::hash<wxString>()(key.face);
        h ^= static_cast<size_t>(key.size) * 0x9E3779B97F4A7C15ull;
        h ^= static_cast<size_t>(key.slant) << 20;
        h ^= static_cast<size_t>(key.weight) << 32;
        return h;
    }
};

class ScriptFontTableData : public wxObjectRefData {
public:
    ScriptFontTableData()
    {
        fonts.reserve(kFontBuckets);
        memos.reserve(kFontBuckets);
    }

    std::unordered_map<FontKey, FontEntry, FontKeyHash> fonts;
    // The entry asked for last: layout asks for the same font many times
    // in a row. Its face is also kept as a style text, which styles share,
    // so that the same face is mostly told by one comparison.
    const FontKey* last_key = nullptr;
    const FontEntry* last_entry = nullptr;
    StyleText last_face;
    // The native data of each cached font names its entry; the entry found
    // last is asked first.
    std::unordered_map<const wxObjectRefData*, FontEntry*> memos;
    const wxObjectRefData* last_memo_font = nullptr;
    FontEntry* last_memo_entry = nullptr;
};

// The entry of a font the table handed out; null for any other font.
FontEntry* FindFontEntry(const ScriptFontTable& table, const wxFont& font)
{
    auto* data = static_cast<ScriptFontTableData*>(table.GetRefData());
    if (data == nullptr || !font.IsOk())
        return nullptr;
    const wxObjectRefData* native = font.GetRefData();
    if (native == data->last_memo_font)
        return data->last_memo_entry;
    auto found = data->memos.find(native);
    if (found == data->memos.end())
        return nullptr;
    data->last_memo_font = native;
    data->last_memo_entry = found->second;
    return found->second;
}

// Measures with the given font, or the context's current one. A context
// that was never given a font measures with the desktop's default font, as
// a fresh memory context does.
TextMetrics MeasureOnDC(wxDC& dc, const wxString& text, const wxFont* font)
{
    if (font == nullptr && !dc.GetFont().IsOk())
        font = wxNORMAL_FONT;
    wxCoord w = 0;
    wxCoord h = 0;
    wxCoord d = 0;
    wxCoord l = 0;
    dc.GetTextExtent(text, &w, &h, &d, &l, font);
    return TextMetrics{w, h, d, l};
}

void Store(const TextMetrics& m, int* width, int* height, int* descent, int* leading)
{
    if (width != nullptr)
        *width = m.width;
    if (height != nullptr)
        *height = m.height;
    if (descent != nullptr)
        *descent = m.descent;
    if (leading != nullptr)
        *leading = m.leading;
}

// Measures through the memo of the font when the table made it.
TextMetrics MeasureText(const ScriptFontTable& table, wxDC& dc, const wxString& text,
                        const wxFont* font)
{
    FontMeasureMemo* memo = table.FindMemo(font != nullptr ? *font : dc.GetFont());
    if (memo == nullptr)
        return MeasureOnDC(dc, text, font);
    return memo->Measure(dc, text, font);
}

// Keeps a context's scale at 1:1 for the life of the guard.
class UnitScale {
public:
    explicit UnitScale(wxDC& dc) : m_dc(dc)
    {
        dc.GetUserScale(&m_x, &m_y);
        m_changed = m_x != 1.0 || m_y != 1.0;
        if (m_changed)
            dc.SetUserScale(1.0, 1.0);
    }
    ~UnitScale()
    {
        if (m_changed)
            m_dc.SetUserScale(m_x, m_y);
    }
    UnitScale(const UnitScale&) = delete;
    UnitScale& operator=(const UnitScale&) = delete;

private:
    wxDC& m_dc;
    double m_x = 1.0;
    double m_y = 1.0;
    bool m_changed = false;
};

}  // namespace

// ---- FontMeasureMemo

const TextMetrics& FontMeasureMemo::Measure(wxDC& dc, const wxString& text, const wxFont* font)
{
    auto found = m_texts.find(text);
    if (found != m_texts.end())
        return found->second;
    // Edits keep making new texts: a long session starts the memo afresh
    // now and then rather than growing without bound.
    if (m_texts.size() >= kMaxRememberedTexts)
        m_texts.clear();
    UnitScale unit(dc);
    return m_texts.emplace(text, MeasureOnDC(dc, text, font)).first->second;
}

const TextMetrics& FontMeasureMemo::MeasureChar(wxDC& dc, wxUniChar ch, const wxFont* font)
{
    const wxUniChar::value_type code = ch.GetValue();
    if (code < 256) {
        if (!m_char_known[code]) {
            UnitScale unit(dc);
            m_chars[code] = MeasureOnDC(dc, wxString(ch), font);
            m_char_known[code] = true;
        }
        return m_chars[code];
    }
    return Measure(dc, wxString(ch), font);
}

// text is not empty.
const TextMetrics& CharSumMemo::Measure(FontMeasureMemo& chars, wxDC& dc, const wxString& text,
                                        const wxFont* font)
{
    auto found = m_sums.find(text);
    if (found != m_sums.end())
        return found->second;
    if (m_sums.size() >= kMaxRememberedTexts)
        m_sums.clear();
    TextMetrics sum;
    for (wxUniChar ch : text) {
        const TextMetrics& one = chars.MeasureChar(dc, NormalizeNonBreakingChar(ch), font);
        sum.width += one.width;
        sum.height = one.height;
        sum.descent = one.descent;
        sum.leading = one.leading;
    }
    return m_sums.emplace(text, sum).first->second;
}

// ---- ScriptFontTable

wxIMPLEMENT_DYNAMIC_CLASS(ScriptFontTable, wxObject);

ScriptFontTable::ScriptFontTable()
{
    m_refData = new ScriptFontTableData;
}

ScriptFontTable::ScriptFontTable(const ScriptFontTable& other) : wxObject()
{
    Ref(other);
}

ScriptFontTable& ScriptFontTable::operator=(const ScriptFontTable& other)
{
    if (this != &other)
        Ref(other);
    return *this;
}

ScriptFontTable::~ScriptFontTable() = default;

wxString ScriptFontTable::MakeKey(const ScriptStyle& style)
{
    return wxString::Format("%u-%u-%u-%u-%s", static_cast<unsigned>(style.size),
                            static_cast<unsigned>(style.slant),
                            static_cast<unsigned>(style.weight), 0u, style.font);
}

const wxFont& ScriptFontTable::GetFont(const ScriptStyle& style) const
{
    auto* data = static_cast<ScriptFontTableData*>(m_refData);
    if (data == nullptr) {
        static const wxFont none;
        return none;
    }
    const FontKey* last = data->last_key;
    if (last != nullptr && last->size == style.size && last->slant == style.slant &&
        last->weight == style.weight && data->last_face == style.font)
        return data->last_entry->font;
    FontKey key{style.size, style.slant, style.weight, style.font};
    auto found = data->fonts.find(key);
    if (found != data->fonts.end()) {
        data->last_key = &found->first;
        data->last_entry = &found->second;
        data->last_face = style.font;
        return found->second.font;
    }

    FontEntry entry;
    const wxString face = DrawingFace(style.font);
    entry.font = wxFont(style.size, ScriptFontFamily(face), static_cast<wxFontStyle>(style.slant),
                        static_cast<wxFontWeight>(style.weight), false, face, wxFONTENCODING_DEFAULT);
    entry.memo = std::make_unique<FontMeasureMemo>();
    // Entries never move: the map's nodes stay where they are.
    const auto added = data->fonts.emplace(std::move(key), std::move(entry)).first;
    data->memos[added->second.font.GetRefData()] = &added->second;
    data->last_key = &added->first;
    data->last_entry = &added->second;
    data->last_face = style.font;
    return added->second.font;
}

FontMeasureMemo* ScriptFontTable::FindMemo(const wxFont& font) const
{
    FontEntry* entry = FindFontEntry(*this, font);
    return entry != nullptr ? entry->memo.get() : nullptr;
}

size_t ScriptFontTable::GetCount() const
{
    auto* data = static_cast<ScriptFontTableData*>(m_refData);
    return data != nullptr ? data->fonts.size() : 0;
}

wxString ScreenplayFace()
{
    const wxString face = GetPrefs().GetString("Default font");
    return face.empty() ? gDefaultScriptStyle.font.str() : face;
}

wxString DrawingFace(const wxString& face)
{
    if (face.empty() || ScriptFontFamily(face) != wxFONTFAMILY_TELETYPE || IsFaceInstalled(face))
        return face;
    const wxString substitute = ScreenplayFace();
    if (substitute == face || !IsFaceInstalled(substitute))
        return face;
    static std::mutex said_lock;
    static std::set<wxString> said;
    std::lock_guard<std::mutex> lock(said_lock);
    if (said.insert(face).second)
        AppLog(wxString::Format("The font \"%s\" is not installed; \"%s\" stands in for it.", face,
                                substitute));
    return substitute;
}

wxFontFamily ScriptFontFamily(const wxString& face)
{
    // Only the face decides, asked as the plain 12-point upright face.
    return IsMonospaceFontName(face, 12, kSlantUpright, kWeightNormal, false)
               ? wxFONTFAMILY_TELETYPE
               : wxFONTFAMILY_DEFAULT;
}

bool IsMonospaceStyleFont(const ScriptStyle& style)
{
    return IsMonospaceFontName(style.font, style.size, style.slant, style.weight,
                               style.underline != 0);
}

// ---- Measuring

void ScriptLayout::GetCharExtent(wxDC& dc, wxUniChar ch, int* width, int* height, int* descent,
                                 int* leading, const wxFont* font, const LayoutCell* cell)
{
    if (cell != nullptr && cell->fixed_pitch != 0) {
        const wxFont& compared = font != nullptr ? *font : dc.GetFont();
        if (!zero_font.IsOk() || zero_font.GetRefData() != compared.GetRefData()) {
            // "0" is measured with the context's current font, as drawn.
            const TextMetrics zero = MeasureText(font_table, dc, wxS("0"), nullptr);
            Store(zero, width, height, nullptr, nullptr);
            zero_descent = zero.descent;
            zero_font = compared;
        }
        *width = cell->char_width;
        if (height != nullptr)
            *height = GetGridMetrics(m_script).LineHeight(m_script.normal_linesperinch);
        if (descent != nullptr)
            *descent = zero_descent;
        return;
    }
    const wxUniChar plain = NormalizeNonBreakingChar(ch);
    FontMeasureMemo* memo = font_table.FindMemo(font != nullptr ? *font : dc.GetFont());
    const TextMetrics measured =
        memo != nullptr ? memo->MeasureChar(dc, plain, font) : MeasureOnDC(dc, wxString(plain), font);
    Store(measured, width, height, descent, leading);
}

wxSize ScriptLayout::GetCharSize(wxDC& dc, wxUniChar ch, const LayoutCell* cell)
{
    int w = 0;
    int h = 0;
    GetCharExtent(dc, ch, &w, &h, nullptr, nullptr, nullptr, cell);
    return wxSize(w, h);
}

void ScriptLayout::GetTextExtent(wxDC& dc, const wxString& text, int* width, int* height,
                                 int* descent, int* leading, const wxFont* font,
                                 const LayoutCell* cell)
{
    if (cell != nullptr && cell->size_fixed != 0 && !text.empty()) {
        *width = cell->width;
        if (height != nullptr)
            *height = cell->height;
        if (descent != nullptr)
            *descent = 0;
        return;
    }
    if (cell == nullptr || cell->fixed_pitch != 0) {
        // The sum of the characters, without kerning.
        if (text.empty()) {
            *width = 0;
            return;
        }
        int sum = 0;
        int w = 0;
        FontEntry* entry =
            cell == nullptr ? FindFontEntry(font_table, font != nullptr ? *font : dc.GetFont()) : nullptr;
        if (entry != nullptr) {
            Store(entry->sums.Measure(*entry->memo, dc, text, font), width, height, descent, leading);
            return;
        }
        if (cell != nullptr) {
            // Every character is as wide as the cell's space: measure one.
            GetCharExtent(dc, text[0], &w, height, descent, leading, font, cell);
            *width = w * static_cast<int>(text.length());
            return;
        }
        for (wxUniChar ch : text) {
            GetCharExtent(dc, ch, &w, height, descent, leading, font, nullptr);
            sum += w;
        }
        *width = sum;
        return;
    }
    const TextMetrics measured =
        MeasureText(font_table, dc, NormalizeNonBreakingText(text), font);
    Store(measured, width, height, descent, leading);
}

wxSize ScriptLayout::GetTextSize(wxDC& dc, const wxString& text, const LayoutCell* cell)
{
    int w = 0;
    int h = 0;
    GetTextExtent(dc, text, &w, &h, nullptr, nullptr, nullptr, cell);
    return wxSize(w, h);
}

// ---- Text columns

namespace {

int TextWidthTenths(const Screenplay& s)
{
    return s.page_width - s.margin_right - s.margin_left;
}

// Extra indent inside a dual-dialogue column, in tenths of a millimetre.
int DualIndentTenths(const Screenplay& s, const ScriptStyle& style)
{
    if (s.paginator->dual_cursor.flag == 0 || style.IsBuiltinType(kDialogue) ||
        s.styles.size() <= static_cast<size_t>(kDialogue))
        return 0;
    const ScriptStyle& dialogue = *s.styles[kDialogue];
    if (style.leftindent <= dialogue.leftindent)
        return 0;
    const double t = TextWidthTenths(s);
    const double dialogue_width = t - dialogue.rightindent - dialogue.leftindent;
    // A Dialogue that fills the whole text width leaves no proportion.
    if (dialogue_width <= 0)
        return 0;
    return static_cast<int>(t * (style.leftindent - dialogue.leftindent) / dialogue_width * 0.475);
}

}  // namespace

int ScriptLayout::GetColumnWidth(const ScriptStyle& style)
{
    return GetColumnWidth(style, GetGridMetrics(m_script));
}

int ScriptLayout::GetColumnWidth(const ScriptStyle& style, const GridMetrics& grid)
{
    const int t = TextWidthTenths(m_script);
    if (m_script.paginator->dual_cursor.flag == 0)
        return grid.X(t - style.rightindent - style.leftindent);

    int w = static_cast<int>(t * 0.475 - DualIndentTenths(m_script, style));
    if (w < 254)
        w = 254;
    const int column = grid.X(w);
    if (!style.IsBuiltinType(kParenthetical))
        return column;

    // Three spaces of the desktop's default font, which a fresh context
    // would measure with.
    std::unique_ptr<wxDC> dc = CreateLayoutContext(m_script.viewer);
    int spaces = 0;
    GetTextExtent(*dc, wxS("   "), &spaces, nullptr, nullptr, nullptr, wxNORMAL_FONT);
    return std::max(column - spaces, grid.ppi_x);
}

int ScriptLayout::GetDualDialogueIndent(const ScriptStyle& style)
{
    return GetGridMetrics(m_script).X(DualIndentTenths(m_script, style));
}

int ScriptLayout::AdjustDualDialogueX(int x, const ScriptStyle& style)
{
    if (m_script.paginator->dual_cursor.flag == 0)
        return x;
    const GridMetrics grid = GetGridMetrics(m_script);
    int result = x - grid.X(m_script.margin_left + style.leftindent) + grid.X(m_script.margin_left) +
                 GetDualDialogueIndent(style);
    if (m_script.paginator->dual_cursor.flag == 2)
        result += grid.X(static_cast<int>(TextWidthTenths(m_script) * 0.525));
    return result;
}
