#include "model/scriptstyle.h"
#include "model/builtintypes.h"

#include "foundation/displayscale.h"
#include "model/screenplay.h"
#include "prefs/prefs.h"

#include <algorithm>

namespace {

const wxString kBuiltinNames[kBuiltinCount] = {
    wxS("Normal Text"), wxS("Scene Heading"), wxS("Action"), wxS("Character"),
    wxS("Parenthetical"), wxS("Dialogue"), wxS("Transition"), wxS("Shot")};

// Walks the base chain from a style, asking each style in turn. The walk
// ends at a style without a base name, and at a style met before, so a
// chain that loops back ends instead of running forever.
template <class Question>
bool AskBaseChain(const ScriptStyle& start, Question ask)
{
    // Chains are short: the styles seen sit in a small table, and only a
    // longer chain spills into the heap.
    constexpr size_t kInline = 8;
    const ScriptStyle* seen[kInline];
    size_t count = 0;
    std::vector<const ScriptStyle*> more;
    const ScriptStyle* style = &start;
    for (;;) {
        if (ask(*style))
            return true;
        if (style->basestyle.empty())
            return false;
        if (count < kInline)
            seen[count++] = style;
        else
            more.push_back(style);
        style = style->GetBaseStyle();
        if (std::find(seen, seen + count, style) != seen + count ||
            std::find(more.begin(), more.end(), style) != more.end())
            return false;
    }
}

}  // namespace

ScriptStyle MakeProgramDefaultStyle()
{
    return ScriptStyle(ScriptStyle::ProgramDefaults{});
}

ScriptStyle gDefaultScriptStyle = MakeProgramDefaultStyle();

namespace {

bool gDefaultFaceRead = false;

// The "Default font" setting as the default style holds it. Every style
// is made with it, so it is read from the settings once, not for each of
// the thousands of runs and paragraphs of a script, and every style shares
// its one copy of the text rather than making its own.
const StyleText& DefaultFace()
{
    if (!gDefaultFaceRead) {
        gDefaultScriptStyle.font = GetPrefs().GetString("Default font");
        gDefaultFaceRead = true;
    }
    return gDefaultScriptStyle.font;
}

// The default style as a base, its face read from the settings.
const ScriptStyle* ProgramDefault()
{
    DefaultFace();
    return &gDefaultScriptStyle;
}

}  // namespace

void ResetDefaultScriptStyle()
{
    gDefaultFaceRead = false;
    gDefaultScriptStyle.SetDefaults();
}

ScriptStyle::ScriptStyle(Screenplay* owner_screenplay, uint8_t builtin_number)
    : owner(owner_screenplay),
      fixed_pitch(false),
      builtin(builtin_number),
      builtin_index(static_cast<int32_t>(builtin_number) - 1)
{
    SetDefaults();
}

ScriptStyle::ScriptStyle(ProgramDefaults)
    : owner(nullptr), fixed_pitch(false), builtin(0), builtin_index(-1)
{
    SetDefaultsWithFace(StyleText());
}

void ScriptStyle::SetDefaults()
{
    SetDefaultsWithFace(DefaultFace());
}

void ScriptStyle::SetDefaultsWithFace(const StyleText& face)
{
    basestyle.clear();
    base_style_cache.index = kNoCache;
    style_enter.clear();
    style_tab_before.clear();
    link.clear();
    set_mask = 0;
    font = face;
    size = 12;
    weight = kWeightNormal;
    slant = kSlantUpright;
    underline = 0;
    color = StyleColour(0, 0, 0);
    bgcolor = StyleColour(255, 255, 255);
    spacebefore = 0.0;
    column = 0;
    linespacing = 1.0;
    keepwithnext = false;
    pagebreakbefore = false;
    dualdialogue = false;
    actbreak = false;
    align = kAlignLeft;
    leftindent = 0;
    rightindent = 0;
    firstlineindent = 0;
    numbering = false;
    number_locked = false;
    use_base_numbering = builtin == 0;
    autoomit = false;
    number_start.clear();
    number_format.clear();
    omitted_text.clear();
    number_reset_after = 0;
    number_mode = 0;
    number_position = 1;
    revision = 0;
    revision_by.clear();
    tag_label.clear();
    tag_category.clear();
    effects_set = 0;
    effects = 0;
}

bool ScriptStyle::HasSameFont(const ScriptStyle& o) const
{
    return font == o.font && size == o.size && weight == o.weight && slant == o.slant &&
           underline == o.underline && color == o.color && bgcolor == o.bgcolor;
}

const ScriptStyle* ScriptStyle::CachedBase() const
{
    if (base_style_cache.index == kNoCache || owner == nullptr)
        return nullptr;
    const auto index = static_cast<size_t>(base_style_cache.index);
    if (index >= owner->styles.size())
        return nullptr;
    return owner->styles[index];
}

const ScriptStyle* ScriptStyle::GetBaseStyle() const
{
    if (const ScriptStyle* cached = CachedBase())
        return cached;
    if (owner == nullptr)
        return ProgramDefault();
    const ScriptStyle* found = owner->GetStyleByName(basestyle);
    if (found == nullptr)
        return ProgramDefault();
    if (found->IsBuiltin() && found->builtin_index >= 0 && found->builtin_index < kBuiltinCount) {
        base_style_cache.index = static_cast<int8_t>(found->builtin_index);
        return found;
    }
    return found->name.empty() ? ProgramDefault() : found;
}

void ScriptStyle::SetBaseStyle(const ScriptStyle& base)
{
    basestyle = base.name;
    if (base.IsBuiltin() && base.builtin_index >= 0 && base.builtin_index < kBuiltinCount)
        base_style_cache.index = static_cast<int8_t>(base.builtin_index);
    else
        base_style_cache.index = kNoCache;
}

bool ScriptStyle::IsBuiltinType(int32_t index) const
{
    return AskBaseChain(*this, [index](const ScriptStyle& style) {
        return style.builtin != 0 && style.builtin_index == index;
    });
}

uint32_t GetBuiltinTypes(const ScriptStyle& style)
{
    uint32_t types = 0;
    AskBaseChain(style, [&types](const ScriptStyle& link) {
        if (link.builtin != 0 && link.builtin_index >= 0 && link.builtin_index < 32)
            types |= 1u << link.builtin_index;
        return false;
    });
    return types;
}

bool ScriptStyle::HasEffect(uint64_t bits) const
{
    return AskBaseChain(*this, [bits](const ScriptStyle& style) { return (style.effects & bits) != 0; });
}

namespace {

// The set-mask bits of the attributes MergeSetBits lays over.
constexpr uint32_t kMergedBits =
    kStyleFace | kStyleSize | kStyleWeight | kStyleSlant | kStyleUnderline | kStyleColour |
    kStyleBackground | kStyleLink | kStyleSpaceBefore | kStyleColumn | kStyleLineSpacing |
    kStyleKeepWithNext | kStylePageBreakBefore | kStyleDualDialogue | kStyleActBreak |
    kStyleAlign | kStyleLeftIndent | kStyleRightIndent | kStyleFirstLineIndent |
    kStyleNumbering | kStyleEffects;

// The attributes from sets and their set-mask bits laid over out.
void MergeSetBits(const ScriptStyle& from, ScriptStyle& out)
{
    const uint32_t mask = from.set_mask;
    if (mask & kStyleFace)
        out.font = from.font;
    if (mask & kStyleSize)
        out.size = from.size;
    if (mask & kStyleWeight)
        out.weight = from.weight;
    if (mask & kStyleSlant)
        out.slant = from.slant;
    if (mask & kStyleUnderline)
        out.underline = from.underline;
    if (mask & kStyleColour)
        out.SetTextColour(from.color);
    if (mask & kStyleBackground)
        out.SetBackgroundColour(from.bgcolor);
    if (mask & kStyleLink) {
        out.link = from.link;
        if (from.link.empty())
            out.set_mask &= ~kStyleLink;
    }
    if (mask & kStyleSpaceBefore)
        out.spacebefore = from.spacebefore;
    if (mask & kStyleColumn)
        out.column = from.column;
    if (mask & kStyleLineSpacing)
        out.linespacing = from.linespacing;
    if (mask & kStyleKeepWithNext)
        out.keepwithnext = from.keepwithnext;
    if (mask & kStylePageBreakBefore)
        out.pagebreakbefore = from.pagebreakbefore;
    if (mask & kStyleDualDialogue)
        out.dualdialogue = from.dualdialogue;
    if (mask & kStyleActBreak)
        out.actbreak = from.actbreak;
    if (mask & kStyleAlign)
        out.align = from.align;
    if (mask & kStyleLeftIndent)
        out.leftindent = from.leftindent;
    if (mask & kStyleRightIndent)
        out.rightindent = from.rightindent;
    if (mask & kStyleFirstLineIndent)
        out.firstlineindent = from.firstlineindent;
    if (mask & kStyleNumbering)
        static_cast<ScriptNumbering&>(out) = from;
    // Copied attributes are set in out too; link and effects here, the
    // revision and tag fields in MergeSetAttributes decide their own bits.
    constexpr uint32_t kCopiedBits =
        kStyleFace | kStyleSize | kStyleWeight | kStyleSlant | kStyleUnderline |
        kStyleSpaceBefore | kStyleColumn | kStyleLineSpacing | kStyleKeepWithNext |
        kStylePageBreakBefore | kStyleDualDialogue | kStyleActBreak | kStyleAlign |
        kStyleLeftIndent | kStyleRightIndent | kStyleFirstLineIndent | kStyleNumbering;
    out.set_mask |= mask & kCopiedBits;
    if (mask & kStyleEffects) {
        const uint64_t merged = from.effects | out.effects_set | out.effects;
        out.effects = merged;
        out.effects_set = merged;
        if (merged != 0)
            out.set_mask |= kStyleEffects;
        else
            out.set_mask &= ~kStyleEffects;
    }
}

}  // namespace

ScriptStyle& ScriptStyle::Merge(ScriptStyle& out, const ScriptStyle& base) const
{
    if (&out == this) {
        const ScriptStyle self(*this);
        return self.Merge(out, base);
    }
    out = base;
    out.base_style_cache.index = base.base_style_cache.index;
    if (!base.IsBuiltin()) {
        // A user style that derives from a built-in element other than
        // "Normal Text" is first laid over that element; no further levels.
        const ScriptStyle* element = out.GetBaseStyle();
        if (element != &base && element->IsBuiltin() && element->builtin_index > 0) {
            ScriptStyle laid(*element);
            out.Merge(laid, *element);
            out = laid;
        }
    }
    if (owner != nullptr)
        out.owner = owner;
    out.name = name;
    out.set_mask |= kStyleName;
    if (!basestyle.empty()) {
        out.basestyle = basestyle;
        out.base_style_cache.index = base_style_cache.index;
    }
    if (!style_enter.empty())
        out.style_enter = style_enter;
    if (!style_tab_after.empty())
        out.style_tab_after = style_tab_after;
    if (!style_tab_before.empty())
        out.style_tab_before = style_tab_before;
    MergeSetAttributes(out);
    return out;
}

bool ScriptStyle::MergesToBase(const ScriptStyle& base) const
{
    // Merge copies base, then lays over it what this style sets: each test
    // here is one thing Merge would lay over that base does not already hold.
    return base.IsBuiltin() && (owner == nullptr || owner == base.owner) &&
           base.IsSet(kStyleName) && name == base.name && basestyle.empty() &&
           style_enter.empty() && style_tab_after.empty() && style_tab_before.empty() &&
           (set_mask & kMergedBits) == 0 && revision <= base.revision && revision_by.empty() &&
           (tag_label.empty() || tag_category.empty());
}

void ScriptStyle::MergeSetAttributes(ScriptStyle& out) const
{
    const uint32_t mask = set_mask;
    // Most paragraphs and runs set none of the attributes tested here.
    if ((mask & kMergedBits) != 0)
        MergeSetBits(*this, out);
    if (revision > out.revision) {
        out.revision = revision;
        out.set_mask |= kStyleRevision;
    }
    if (!revision_by.empty()) {
        out.revision_by = revision_by;
        out.set_mask |= kStyleRevisionBy;
    }
    if (!tag_label.empty() && !tag_category.empty()) {
        out.tag_label = tag_label;
        out.tag_category = tag_category;
        out.set_mask |= kStyleTag;
    }
}

wxString ScriptStyle::GetBuiltinName(int32_t index)
{
    if (index < 0 || index >= kBuiltinCount)
        return wxString();
    return kBuiltinNames[index];
}

void ScriptStyle::UpdateFixedPitch()
{
    fixed_pitch = IsMonospaceFontName(font, size, kSlantUpright, kWeightNormal, false);
}

void ScriptStyle::SetFaceName(const wxString& face)
{
    font = face;
    set_mask |= kStyleFace;
}

void ScriptStyle::SetTextColour(const StyleColour& colour)
{
    color = colour;
    set_mask |= kStyleColour;
}

void ScriptStyle::SetBackgroundColour(const StyleColour& colour)
{
    bgcolor = colour;
    set_mask |= kStyleBackground;
}

void ScriptStyle::SetRevision(uint32_t level)
{
    revision = level;
    if (level != 0)
        set_mask |= kStyleRevision;
    else
        set_mask &= ~kStyleRevision;
}

void ScriptStyle::AddEffects(uint64_t bits)
{
    effects |= bits;
    effects_set |= bits;
    set_mask |= kStyleEffects;
}

void ScriptStyle::ClearFormatFlags(uint64_t bits)
{
    effects &= ~bits;
    effects_set &= ~bits;
    if (effects == 0)
        set_mask &= ~kStyleEffects;
}

void ScriptStyle::ClearTag()
{
    tag_category.clear();
    tag_label.clear();
    set_mask &= ~kStyleTag;
}

ScriptStyle* CloneScriptStyle(const ScriptStyle& style)
{
    return new ScriptStyle(style);
}

void DeleteScriptStyle(ScriptStyle* style)
{
    delete style;
}

wxString AddParentheses(const wxString& text)
{
    wxString result = text;
    if (result.empty() || result[0] != '(')
        result.insert(0, wxS("("));
    if (result.Last() != ')')
        result += wxS(")");
    return result;
}

wxString RemoveParentheses(const wxString& text)
{
    wxString result = text;
    if (!result.empty() && result[0] == '(')
        result.erase(0, 1);
    if (!result.empty() && result.Last() == ')')
        result.RemoveLast();
    return result;
}
