#include "foundation/charclass.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cwctype>
#include <iterator>
#include <locale.h>
#include <memory>
#include <wctype.h>

// The spelling library's process-wide Unicode table. The library exports
// these functions but its public headers do not declare them; this is the
// one place in the program that does.
void initialize_utf_tbl();
void free_utf_tbl();
unsigned short unicodetoupper(unsigned short c, int langnum);
unsigned short unicodetolower(unsigned short c, int langnum);
int unicodeisalpha(unsigned short c);

namespace {

// Any language number but Turkish, Azeri and Crimean Tatar gives the
// English case rules (I and i map to each other).
constexpr int kEnglishLanguage = 1;

constexpr char32_t kLastTableChar = 0xFFFF;
constexpr size_t kTableSize = 0x10000;

enum WideFlag : uint8_t {
    kWideAlpha = 0x1,
    kWideDigit = 0x2,
    kWidePunct = 0x4,
    kWideLower = 0x8,
    kWideUpper = 0x10
};

locale_t OpenUtf8Locale()
{
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
        locale_t made = newlocale(LC_CTYPE_MASK, name, locale_t(nullptr));
        if (made != locale_t(nullptr))
            return made;
    }
    return newlocale(LC_CTYPE_MASK, "C", locale_t(nullptr));
}

// Answers for the characters up to U+FFFF, kept in blocks of 256 that are
// each made when one of their characters is first asked about: text mostly
// keeps to a block or two, and a whole table costs hundreds of thousands of
// library calls and hundreds of kilobytes of fresh memory. Any thread may
// ask: a block is published once, and a thread that loses the race to
// publish it drops its own copy.
template <typename Entry>
class BlockTable {
public:
    BlockTable() = default;
    ~BlockTable()
    {
        for (std::atomic<const Block*>& block : m_blocks)
            delete block.load(std::memory_order_relaxed);
    }
    BlockTable(const BlockTable&) = delete;
    BlockTable& operator=(const BlockTable&) = delete;

    // The entry of c (at most U+FFFF); make(c) makes an entry.
    template <typename Make>
    const Entry& Get(char32_t c, const Make& make) const
    {
        const Block* block = m_blocks[c >> kBlockBits].load(std::memory_order_acquire);
        if (block == nullptr)
            block = &Publish(c >> kBlockBits, make);
        return (*block)[c & kBlockMask];
    }

private:
    static constexpr unsigned kBlockBits = 8;
    static constexpr char32_t kBlockMask = (1u << kBlockBits) - 1;
    using Block = std::array<Entry, kBlockMask + 1>;

    // Kept out of line: the look-up above is on every character's path.
    template <typename Make>
    [[gnu::noinline, gnu::cold]] const Block& Publish(size_t index, const Make& make) const
    {
        auto made = std::make_unique<Block>();
        const char32_t first = static_cast<char32_t>(index << kBlockBits);
        for (char32_t i = 0; i <= kBlockMask; ++i)
            (*made)[i] = make(first + i);
        const Block* published = nullptr;
        if (m_blocks[index].compare_exchange_strong(published, made.get(),
                                                    std::memory_order_acq_rel))
            return *made.release();
        return *published;
    }

    mutable std::array<std::atomic<const Block*>, (kTableSize >> kBlockBits)> m_blocks{};
};

// The C library's answers, with the same locale for characters above
// U+FFFF.
class WideTable {
public:
    WideTable() : m_locale(OpenUtf8Locale()) {}
    ~WideTable() { freelocale(m_locale); }
    WideTable(const WideTable&) = delete;
    WideTable& operator=(const WideTable&) = delete;

    bool Has(char32_t c, uint8_t flag) const
    {
        if (c <= kLastTableChar)
            return (EntryOf(c).flags & flag) != 0;
        return (Flags(c) & flag) != 0;
    }

    char32_t Lower(char32_t c) const
    {
        return c <= kLastTableChar ? EntryOf(c).lower : Map(c, towlower_l);
    }

    char32_t Upper(char32_t c) const
    {
        return c <= kLastTableChar ? EntryOf(c).upper : Map(c, towupper_l);
    }

private:
    struct Entry {
        uint8_t flags = 0;
        char32_t lower = 0;
        char32_t upper = 0;
    };

    const Entry& EntryOf(char32_t c) const
    {
        return m_table.Get(c, [this](char32_t x) {
            return Entry{Flags(x), Map(x, towlower_l), Map(x, towupper_l)};
        });
    }

    uint8_t Flags(char32_t c) const
    {
        const wint_t w = static_cast<wint_t>(c);
        uint8_t flags = 0;
        if (iswalpha_l(w, m_locale))
            flags |= kWideAlpha;
        if (iswdigit_l(w, m_locale))
            flags |= kWideDigit;
        if (iswpunct_l(w, m_locale))
            flags |= kWidePunct;
        if (iswlower_l(w, m_locale))
            flags |= kWideLower;
        if (iswupper_l(w, m_locale))
            flags |= kWideUpper;
        return flags;
    }

    char32_t Map(char32_t c, wint_t (*mapper)(wint_t, locale_t)) const
    {
        return static_cast<char32_t>(mapper(static_cast<wint_t>(c), m_locale));
    }

    locale_t m_locale;
    BlockTable<Entry> m_table;
};

const WideTable& Wide()
{
    // Made on first use and kept for the life of the process.
    static const std::unique_ptr<const WideTable> table = std::make_unique<const WideTable>();
    return *table;
}

// The spelling library's answers, copied as they are first asked for: the
// library's data never changes within a run.
struct CaseEntry {
    uint8_t letter = 0;
    char16_t lower = 0;
    char16_t upper = 0;
};

CaseEntry MakeCaseEntry(char32_t c)
{
    const auto unit = static_cast<unsigned short>(c);
    return CaseEntry{static_cast<uint8_t>(unicodeisalpha(unit) != 0 ? 1 : 0),
                     static_cast<char16_t>(unicodetolower(unit, kEnglishLanguage)),
                     static_cast<char16_t>(unicodetoupper(unit, kEnglishLanguage))};
}

BlockTable<CaseEntry> gCaseTable;
bool gHoldsReference = false;

// The case entry of c when the table is loaded and answers for c, else
// null.
const CaseEntry* TableFor(char32_t c)
{
    if (!gHoldsReference || c > kLastTableChar)
        return nullptr;
    return &gCaseTable.Get(c, MakeCaseEntry);
}

char32_t Value(wxUniChar c)
{
    return static_cast<char32_t>(c.GetValue());
}

bool IsTableLetter(char32_t c)
{
    if (const CaseEntry* entry = TableFor(c))
        return entry->letter != 0;
    return Wide().Has(c, kWideAlpha);
}

}  // namespace

void InitializeUnicodeTable()
{
    if (gHoldsReference)
        return;
    initialize_utf_tbl();
    gHoldsReference = true;
}

void FreeUnicodeTable()
{
    if (!gHoldsReference)
        return;
    gHoldsReference = false;
    free_utf_tbl();
}

bool Unicode_IsInitialized()
{
    return gHoldsReference;
}

bool IsLetter(wxUniChar c)
{
    const char32_t v = Value(c);
    return IsTableLetter(v) && !Wide().Has(v, kWideDigit | kWidePunct);
}

bool IsAlphanumeric(wxUniChar c)
{
    const char32_t v = Value(c);
    return IsTableLetter(v) || Wide().Has(v, kWideDigit);
}

bool IsLowerCase(wxUniChar c)
{
    const char32_t v = Value(c);
    if (const CaseEntry* entry = TableFor(v))
        return IsLetter(c) && entry->lower == v;
    return Wide().Has(v, kWideLower);
}

bool IsUpperCase(wxUniChar c)
{
    const char32_t v = Value(c);
    if (const CaseEntry* entry = TableFor(v))
        return IsLetter(c) && entry->upper == v;
    return Wide().Has(v, kWideUpper);
}

bool IsPunctuation(wxUniChar c)
{
    return Wide().Has(Value(c), kWidePunct);
}

wxUniChar ToLowerChar(wxUniChar c)
{
    const char32_t v = Value(c);
    if (const CaseEntry* entry = TableFor(v))
        return wxUniChar(static_cast<wxUint32>(entry->lower));
    return wxUniChar(static_cast<wxUint32>(Wide().Lower(v)));
}

wxUniChar ToUpperChar(wxUniChar c)
{
    const char32_t v = Value(c);
    if (const CaseEntry* entry = TableFor(v))
        return wxUniChar(static_cast<wxUint32>(entry->upper));
    return wxUniChar(static_cast<wxUint32>(Wide().Upper(v)));
}

wxString& MakeLowerCase(wxString& text)
{
    for (wxString::iterator it = text.begin(); it != text.end(); ++it)
        *it = ToLowerChar(*it);
    return text;
}

wxString& MakeUpperCase(wxString& text)
{
    for (wxString::iterator it = text.begin(); it != text.end(); ++it)
        *it = ToUpperChar(*it);
    return text;
}

wxString LowerCase(const wxString& text)
{
    wxString copy(text);
    return MakeLowerCase(copy);
}

wxString UpperCase(const wxString& text)
{
    wxString copy(text);
    return MakeUpperCase(copy);
}

bool IsWideAlpha(wxUniChar c)
{
    return Wide().Has(Value(c), kWideAlpha);
}

bool IsWideDigit(wxUniChar c)
{
    return Wide().Has(Value(c), kWideDigit);
}

bool IsWidePunct(wxUniChar c)
{
    return Wide().Has(Value(c), kWidePunct);
}

wxUniChar WideToLower(wxUniChar c)
{
    return wxUniChar(static_cast<wxUint32>(Wide().Lower(Value(c))));
}

wxUniChar WideToUpper(wxUniChar c)
{
    return wxUniChar(static_cast<wxUint32>(Wide().Upper(Value(c))));
}

namespace {

struct MarkRange {
    char16_t first;
    char16_t last;
};

// Sorted, inclusive, none overlapping.
constexpr MarkRange kCombiningMarks[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0711, 0x0711},
    {0x0730, 0x074A}, {0x07A6, 0x07B0}, {0x07EB, 0x07F3}, {0x0816, 0x0819}, {0x081B, 0x0823},
    {0x0825, 0x0827}, {0x0829, 0x082D}, {0x0859, 0x085B}, {0x0900, 0x0902}, {0x093A, 0x093A},
    {0x093C, 0x093C}, {0x0941, 0x0948}, {0x094D, 0x094D}, {0x0951, 0x0957}, {0x0962, 0x0963},
    {0x0981, 0x0981}, {0x09BC, 0x09BC}, {0x09C1, 0x09C4}, {0x09CD, 0x09CD}, {0x09E2, 0x09E3},
    {0x0A01, 0x0A02}, {0x0A3C, 0x0A3C}, {0x0A41, 0x0A42}, {0x0A47, 0x0A48}, {0x0A4B, 0x0A4D},
    {0x0A51, 0x0A51}, {0x0A70, 0x0A71}, {0x0A75, 0x0A75}, {0x0A81, 0x0A82}, {0x0ABC, 0x0ABC},
    {0x0AC1, 0x0AC5}, {0x0AC7, 0x0AC8}, {0x0ACD, 0x0ACD}, {0x0AE2, 0x0AE3}, {0x0B01, 0x0B01},
    {0x0B3C, 0x0B3C}, {0x0B3F, 0x0B3F}, {0x0B41, 0x0B44}, {0x0B4D, 0x0B4D}, {0x0B56, 0x0B56},
    {0x0B62, 0x0B63}, {0x0B82, 0x0B82}, {0x0BC0, 0x0BC0}, {0x0BCD, 0x0BCD}, {0x0C3E, 0x0C40},
    {0x0C46, 0x0C48}, {0x0C4A, 0x0C4D}, {0x0C55, 0x0C56}, {0x0C62, 0x0C63}, {0x0CBC, 0x0CBC},
    {0x0CCC, 0x0CCD}, {0x0CE2, 0x0CE3}, {0x0D41, 0x0D44}, {0x0D4D, 0x0D4D}, {0x0D62, 0x0D63},
    {0x0DCA, 0x0DCA}, {0x0DD2, 0x0DD4}, {0x0DD6, 0x0DD6}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A},
    {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1}, {0x0EB4, 0x0EB9}, {0x0EBB, 0x0EBC}, {0x0EC8, 0x0ECD},
    {0x0F18, 0x0F19}, {0x0F35, 0x0F35}, {0x0F37, 0x0F37}, {0x0F39, 0x0F39}, {0x0F71, 0x0F7E},
    {0x0F80, 0x0F84}, {0x0F86, 0x0F87}, {0x0F8D, 0x0F97}, {0x0F99, 0x0FBC}, {0x0FC6, 0x0FC6},
    {0x102D, 0x1030}, {0x1032, 0x1037}, {0x1039, 0x103A}, {0x103D, 0x103E}, {0x1058, 0x1059},
    {0x105E, 0x1060}, {0x1071, 0x1074}, {0x1082, 0x1082}, {0x1085, 0x1086}, {0x108D, 0x108D},
    {0x109D, 0x109D}, {0x135D, 0x135F}, {0x1712, 0x1714}, {0x1732, 0x1734}, {0x1752, 0x1753},
    {0x1772, 0x1773}, {0x17B7, 0x17BD}, {0x17C6, 0x17C6}, {0x17C9, 0x17D3}, {0x17DD, 0x17DD},
    {0x180B, 0x180D}, {0x18A9, 0x18A9}, {0x1920, 0x1922}, {0x1927, 0x1928}, {0x1932, 0x1932},
    {0x1939, 0x193B}, {0x1A17, 0x1A18}, {0x1A56, 0x1A56}, {0x1A58, 0x1A5E}, {0x1A60, 0x1A60},
    {0x1A62, 0x1A62}, {0x1A65, 0x1A6C}, {0x1A73, 0x1A7C}, {0x1A7F, 0x1A7F}, {0x1B00, 0x1B03},
    {0x1B34, 0x1B34}, {0x1B36, 0x1B3A}, {0x1B3C, 0x1B3C}, {0x1B42, 0x1B42}, {0x1B6B, 0x1B73},
    {0x1B80, 0x1B81}, {0x1BA2, 0x1BA5}, {0x1BA8, 0x1BA9}, {0x1BE6, 0x1BE6}, {0x1BE8, 0x1BE9},
    {0x1BED, 0x1BED}, {0x1BEF, 0x1BF1}, {0x1C2C, 0x1C33}, {0x1C36, 0x1C37}, {0x1CD0, 0x1CD2},
    {0x1CD4, 0x1CE0}, {0x1CE2, 0x1CE8}, {0x1CED, 0x1CED}, {0x1DC0, 0x1DE6}, {0x1DFC, 0x1DFF},
    {0x20D0, 0x20F0}, {0x2CEF, 0x2CF1}, {0x2D7F, 0x2D7F}, {0x2DE0, 0x2DFF}, {0x302A, 0x302F},
    {0x3099, 0x309A}, {0xA66F, 0xA672}, {0xA67C, 0xA67D}, {0xA6F0, 0xA6F1}, {0xA802, 0xA802},
    {0xA806, 0xA806}, {0xA80B, 0xA80B}, {0xA825, 0xA826}, {0xA8C4, 0xA8C4}, {0xA8E0, 0xA8F1},
    {0xA926, 0xA92D}, {0xA947, 0xA951}, {0xA980, 0xA982}, {0xA9B3, 0xA9B3}, {0xA9B6, 0xA9B9},
    {0xA9BC, 0xA9BC}, {0xAA29, 0xAA2E}, {0xAA31, 0xAA32}, {0xAA35, 0xAA36}, {0xAA43, 0xAA43},
    {0xAA4C, 0xAA4C}, {0xAAB0, 0xAAB0}, {0xAAB2, 0xAAB4}, {0xAAB7, 0xAAB8}, {0xAABE, 0xAABF},
    {0xAAC1, 0xAAC1}, {0xABE5, 0xABE5}, {0xABE8, 0xABE8}, {0xABED, 0xABED}, {0xFB1E, 0xFB1E},
    {0xFE00, 0xFE0F}, {0xFE20, 0xFE26},
};

}  // namespace

bool IsCombiningMark(wxUniChar c)
{
    const char32_t v = Value(c);
    if (v < 0x0300 || v >= 0xFF00)
        return false;
    // The first range that ends at or after v; v is a mark when that range
    // also starts at or before it.
    const auto* end = std::end(kCombiningMarks);
    const auto* found = std::lower_bound(std::begin(kCombiningMarks), end, v,
                                         [](const MarkRange& range, char32_t value) {
                                             return range.last < value;
                                         });
    return found != end && found->first <= v;
}
