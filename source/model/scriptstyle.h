// ScriptStyle: the one formatting record of a script. It serves as an
// element style (an entry of the screenplay's style array), as a
// paragraph's own overrides, and as a run's character format. A style holds
// only the attributes whose bits are set in its set-mask; the rest comes
// from its base style, found by name in the owning screenplay. Its texts
// are StyleText, shared between copies, since styles are copied into every
// paragraph, run and laid-out cell.
#pragma once

#include "foundation/numberlabel.h"
#include "model/stylecolour.h"
#include "model/styletext.h"

#include <wx/colour.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

class Screenplay;
class XmlTreeNode;
class wxXmlNode;

// Bits of ScriptStyle::set_mask: which attributes a style sets itself.
enum ScriptStyleBit : uint32_t {
    kStyleName = 0x1,
    kStyleColour = 0x2,
    kStyleBackground = 0x4,
    kStyleFace = 0x8,
    kStyleSize = 0x10,
    kStyleWeight = 0x20,
    kStyleSlant = 0x40,
    kStyleUnderline = 0x80,
    kStyleAlign = 0x100,
    kStyleLeftIndent = 0x200,
    kStyleRightIndent = 0x400,
    kStyleFirstLineIndent = 0x800,
    kStyleSpaceBefore = 0x1000,
    kStyleKeepWithNext = 0x4000,
    kStyleLineSpacing = 0x10000,
    kStylePageBreakBefore = 0x20000,
    kStyleActBreak = 0x40000,
    kStyleColumn = 0x80000,
    kStyleDualDialogue = 0x100000,
    kStyleLink = 0x400000,
    kStyleNumbering = 0x800000,  // numbering .. number_position together
    kStyleTag = 0x1000000,       // tag_label and tag_category together
    kStyleImage = 0x2000000,     // a run that is an image (its text is " ")
    kStyleEffects = 0x10000000,
    kStyleRevision = 0x20000000,
    kStyleRevisionBy = 0x40000000,
};

// Bits of the two effect words. Other bits are carried unchanged.
enum ScriptEffect : uint64_t {
    kEffectAllCaps = 0x1,
    kEffectStrikethrough = 0x4,
    kEffectOldDualDialogue = 0x400,  // dual dialogue in documents of version 12 or lower
};

// Bits of ScriptStyle::number_mode. At most one scheme bit is meaningful;
// where several are set the first of 1A2, AB2, BA2, XIV, xiv wins. None of
// them is the "1AB" scheme.
enum ScriptNumberMode : uint32_t {
    kNumberMode1A2 = 0x1,
    kNumberModeAB2 = 0x2,
    kNumberModeBA2 = 0x4,
    kNumberModeUpperRoman = 0x8,
    kNumberModeLowerRoman = 0x10,
    // Bit 28, skipping the letters I and O, is kNumberModeSkipIO of the
    // number labels.
};

// Font weights and slants as styles store them.
enum ScriptFontWeight : int32_t { kWeightNormal = 400, kWeightBold = 700 };
enum ScriptFontStyle : int32_t { kSlantUpright = 90, kSlantItalic = 93 };

// Paragraph alignment.
enum ScriptAlign : int32_t { kAlignLeft = 1, kAlignCentre = 2, kAlignRight = 3, kAlignJustify = 4 };

// Built-in element indices; the style array always holds these eight first.
enum BuiltinElement : int32_t {
    kNormalText = 0,
    kSceneHeading = 1,
    kAction = 2,
    kCharacter = 3,
    kParenthetical = 4,
    kDialogue = 5,
    kTransition = 6,
    kShot = 7,
    kBuiltinCount = 8
};

// A style's numbering rules (kStyleNumbering), set and copied together.
struct ScriptNumbering {
    bool numbering = false;
    bool number_locked = false;
    bool use_base_numbering = false;
    bool autoomit = false;
    StyleText number_start;
    StyleText number_format;
    StyleText omitted_text;
    uint32_t number_reset_after = 0;
    uint32_t number_mode = 0;
    int32_t number_position = 1;

    bool operator==(const ScriptNumbering& other) const = default;
};

// The attributes a style compares: everything but its identity (owner,
// name, built-in number and index), the face it asked for, fixed_pitch
// and the cached base. One record, so that copying and comparing take
// every attribute, a new one included, with no list to keep up.
struct ScriptStyleAttributes : ScriptNumbering {
    StyleText basestyle;
    StyleText style_enter;
    StyleText style_tab_before;
    StyleText style_tab_after;
    StyleText revision_by;
    uint32_t revision = 0;
    StyleText tag_label;
    StyleText tag_category;
    StyleText link;
    uint32_t set_mask = 0;
    StyleText font;
    int32_t size = 12;
    int32_t underline = 0;
    ScriptFontWeight weight = kWeightNormal;
    ScriptFontStyle slant = kSlantUpright;
    StyleColour color;
    StyleColour bgcolor;
    double spacebefore = 0.0;
    int32_t column = 0;
    double linespacing = 1.0;
    bool keepwithnext = false;
    bool pagebreakbefore = false;
    bool dualdialogue = false;
    bool actbreak = false;
    int32_t align = kAlignLeft;
    int32_t leftindent = 0;
    int32_t rightindent = 0;
    int32_t firstlineindent = 0;
    uint64_t effects_set = 0;
    uint64_t effects = 0;

    // Colours compare as wxColour does: both invalid, or equal red, green,
    // blue and alpha.
    bool operator==(const ScriptStyleAttributes& other) const = default;
};

class ScriptStyle : public ScriptStyleAttributes {
public:

    // builtin is the built-in number: 0 for a user style or a character
    // format (builtin_index -1), 1 to 8 for the built-in elements 0 to 7.
    // The attributes take their defaults (SetDefaults).
    explicit ScriptStyle(Screenplay* owner = nullptr, uint8_t builtin = 0);
    // Copies every field, the cached base included.
    ScriptStyle(const ScriptStyle& other) = default;
    // Copies every field but the cached base, which is dropped.
    ScriptStyle& operator=(const ScriptStyle& other) = default;

    // All attributes equal (ScriptStyleAttributes); owner, name, the cached
    // base, fixed_pitch, builtin, builtin_index and requested_font are not
    // compared.
    bool operator==(const ScriptStyle& other) const
    {
        return static_cast<const ScriptStyleAttributes&>(*this) == other;
    }
    bool operator!=(const ScriptStyle& other) const { return !(*this == other); }

    // Resets every attribute to its default. Keeps name, builtin,
    // builtin_index, fixed_pitch, requested_font, style_tab_after and owner.
    void SetDefaults();

    // Face, size, weight, slant, underline and both colours are equal.
    bool HasSameFont(const ScriptStyle& other) const;

    // The base style, never null: the cached built-in base; without an owner
    // the program-wide default style; else the owner's style of the base
    // name (the first style for an unknown name), cached when it is built
    // in; a found style without a name gives the default style.
    const ScriptStyle* GetBaseStyle() const;
    // Makes the style the base: its name becomes the base name, and it is
    // cached when it is built in.
    void SetBaseStyle(const ScriptStyle& base);
    // Forgets the cached base so that the next lookup goes by name.
    void DropBaseStyleCache() const { base_style_cache.index = kNoCache; }

    // This style or one on its base chain is the built-in element index.
    // A chain that comes back to a style already seen ends there.
    bool IsBuiltinType(int32_t index) const;
    // This style or one on its base chain has any of the effect bits.
    bool HasEffect(uint64_t bits) const;

    // Writes into out the base with this style's set attributes laid over
    // it; callers pass GetBaseStyle() as the base. Returns out.
    ScriptStyle& Merge(ScriptStyle& out, const ScriptStyle& base) const;
    // Merge(out, base) would give out equal to base in every attribute and
    // in name and owner: base can stand for the merged style. Answers false
    // when in doubt.
    bool MergesToBase(const ScriptStyle& base) const;

    // "Normal Text" .. "Shot" for 0 to 7, empty otherwise.
    static wxString GetBuiltinName(int32_t index);

    // fixed_pitch from the face at this size, upright, normal, no underline.
    void UpdateFixedPitch();

    // The document body's form of a style: the attributes it sets, written
    // in a fixed order as the owner's format version asks (xml_style.cpp).
    // omit_fonts leaves the face out. Both return true.
    bool Save(wxXmlNode* element, bool omit_fonts) const;
    // Clears the set-mask and the set effects, then reads the attributes
    // present; every other field keeps its value unless one replaces it.
    bool Load(const XmlTreeNode* element);
    // The format version that decides the older forms: the owner's, or the
    // current version for a style without owner.
    int GetFormatVersion() const;

    // The inline tags that turn the format `from` into `to` (markup.cpp).
    static wxString GetMarkup(const ScriptStyle& from, const ScriptStyle& to);

    bool IsBuiltin() const { return builtin != 0; }
    bool IsSet(uint32_t bits) const { return (set_mask & bits) != 0; }

    // Setters that keep the set-mask in step.
    void SetFaceName(const wxString& face);
    void SetTextColour(const StyleColour& colour);
    void SetColour(const StyleColour& colour) { SetTextColour(colour); }
    void SetBackgroundColour(const StyleColour& colour);
    void SetRevision(uint32_t level);
    void AddEffects(uint64_t bits);
    void ClearFormatFlags(uint64_t bits);
    void ClearTag();

    // The identity and the face as asked; the attributes are in the base.
    Screenplay* owner;
    StyleText name;
    bool fixed_pitch;
    uint8_t builtin;
    int32_t builtin_index;
    StyleText requested_font;

    bool HasCachedBase() const { return base_style_cache.index != kNoCache; }

private:
    struct ProgramDefaults {};
    // The program-wide default style, made before the settings exist: its
    // face is filled in by ResetDefaultScriptStyle.
    explicit ScriptStyle(ProgramDefaults);
    friend ScriptStyle MakeProgramDefaultStyle();

    static constexpr int8_t kNoCache = -1;
    void SetDefaultsWithFace(const StyleText& face);
    const ScriptStyle* CachedBase() const;
    void MergeSetAttributes(ScriptStyle& out) const;

    // The built-in index of the cached base in the owner's style array, or
    // kNoCache. An index rather than a pointer, so that it never outlives
    // the style it names when the owner's styles are replaced or reloaded.
    // A copy made by construction keeps the cache (the copy has the same
    // owner); an assigned style may belong to another owner, so assignment
    // drops it.
    struct BaseCache {
        int8_t index = kNoCache;
        BaseCache() = default;
        BaseCache(const BaseCache&) = default;
        BaseCache& operator=(const BaseCache&)
        {
            index = kNoCache;
            return *this;
        }
    };
    mutable BaseCache base_style_cache;
};

// The screenplay's element styles, owned by it: 0 to 7 are the built-in
// elements, the writer's own follow from 8.
using ScriptStyleArray = std::vector<ScriptStyle*>;

// Heap copies (copy constructor) and their disposal; null is allowed.
ScriptStyle* CloneScriptStyle(const ScriptStyle& style);
void DeleteScriptStyle(ScriptStyle* style);

// The style of last resort: no owner, every attribute at its default. The
// base of any style that cannot find its own, and the style used where no
// paragraph is at hand. Its face is the "Default font" setting, read on
// first use; every new style takes its default face from it.
extern ScriptStyle gDefaultScriptStyle;
// Reads the "Default font" setting again into the default style: call it
// once the settings are loaded and whenever that setting changes.
void ResetDefaultScriptStyle();

// Parentheses of the Parenthetical element, for readers and writers.
wxString AddParentheses(const wxString& text);
wxString RemoveParentheses(const wxString& text);
