// The attributes of a style element of the document body.

#include "foundation/installedfaces.h"
#include "foundation/locale.h"
#include "foundation/version.h"
#include "foundation/xmltree.h"
#include "model/fontcache.h"
#include "model/screenplay.h"
#include "model/scriptstyle.h"
#include "model/xml_util.h"

#include <wx/intl.h>
#include <wx/xml/xml.h>

namespace {

struct FlagAttribute {
    const char* name;
    uint32_t bit;
    bool ScriptStyle::*field;
};

// Attributes 23 to 26 of the style element, in their written order.
const FlagAttribute kParagraphFlags[] = {
    {"keepwithnext", kStyleKeepWithNext, &ScriptStyle::keepwithnext},
    {"pagebreakbefore", kStylePageBreakBefore, &ScriptStyle::pagebreakbefore},
    {"dualdialogue", kStyleDualDialogue, &ScriptStyle::dualdialogue},
    {"actbreak", kStyleActBreak, &ScriptStyle::actbreak},
};

struct IndentAttribute {
    const char* name;
    uint32_t bit;
    int32_t ScriptStyle::*field;
};

const IndentAttribute kIndents[] = {
    {"leftindent", kStyleLeftIndent, &ScriptStyle::leftindent},
    {"rightindent", kStyleRightIndent, &ScriptStyle::rightindent},
    {"firstlineindent", kStyleFirstLineIndent, &ScriptStyle::firstlineindent},
};

wxString AlignName(int32_t align)
{
    switch (align) {
    case kAlignCentre: return wxS("center");
    case kAlignJustify: return wxS("justify");
    case kAlignRight: return wxS("right");
    default: return wxS("left");
    }
}

int32_t AlignFromName(const wxString& name)
{
    if (name == wxS("center"))
        return kAlignCentre;
    if (name == wxS("justify"))
        return kAlignJustify;
    if (name == wxS("right"))
        return kAlignRight;
    return kAlignLeft;
}

void SaveNumbering(const ScriptStyle& style, wxXmlNode* element)
{
    AddXmlTrueFalse(element, wxS("numbering"), style.numbering);
    AddXmlTrueFalse(element, wxS("number_locked"), style.number_locked);
    AddXmlTrueFalse(element, wxS("use_base_numbering"), style.use_base_numbering);
    AddXmlTrueFalse(element, wxS("autoomit"), style.autoomit);
    AddXmlTrueFalse(element, wxS("number_skip_io"), (style.number_mode & kNumberModeSkipIO) != 0);
    AddXmlAttr(element, wxS("number_mode"), NumberModeText(style.number_mode, true));
    AddXmlAttr(element, wxS("omitted_text"), style.omitted_text);
    AddXmlAttr(element, wxS("number_start"), style.number_start);
    AddXmlAttr(element, wxS("number_format"), style.number_format);
    AddXmlInt(element, wxS("number_reset_after"), static_cast<int32_t>(style.number_reset_after));
    AddXmlInt(element, wxS("number_position"), style.number_position);
}

void LoadNumbering(ScriptStyle& style, const XmlTreeNode* element)
{
    wxString value;
    style.set_mask &= ~kStyleNumbering;
    if (GetXmlAsciiAttribute(element, "numbering", &value)) {
        style.set_mask |= kStyleNumbering;
        style.numbering = value == wxS("true");
    }
    if (GetXmlAsciiAttribute(element, "number_locked", &value))
        style.number_locked = value == wxS("true");
    if (GetXmlAsciiAttribute(element, "use_base_numbering", &value))
        style.use_base_numbering = value == wxS("true");
    if (GetXmlAsciiAttribute(element, "autoomit", &value))
        style.autoomit = value == wxS("true");
    style.number_mode = NumberModeFromText(GetXmlText(element, wxS("number_mode")), true);
    if (GetXmlTrue(element, wxS("number_skip_io")))
        style.number_mode |= kNumberModeSkipIO;
    if (GetXmlAsciiAttribute(element, "omitted_text", &value))
        style.omitted_text = value;
    if (GetXmlAsciiAttribute(element, "number_start", &value))
        style.number_start = value;
    if (GetXmlAsciiAttribute(element, "number_format", &value))
        style.number_format = value;
    if (GetXmlAsciiAttribute(element, "number_reset_after", &value))
        style.number_reset_after = static_cast<uint32_t>(ParseXmlInt(value));
    if (GetXmlAsciiAttribute(element, "number_position", &value))
        style.number_position = ParseXmlInt(value);
}

// allcaps or strikethrough of a version 20 or newer file.
void LoadEffectBit(ScriptStyle& style, const XmlTreeNode* element, const wchar_t* name, uint64_t bit)
{
    if (GetXmlInt(element, name) > 0) {
        style.effects |= bit;
        style.effects_set |= bit;
        style.set_mask |= kStyleEffects;
        return;
    }
    style.effects &= ~bit;
    style.effects_set &= ~bit;
    if (style.effects == 0)
        style.set_mask &= ~kStyleEffects;
}

void LoadFont(ScriptStyle& style, const wxString& face)
{
    if (face.empty())
        return;
    if (IsFaceInstalled(face)) {
        style.font = face;
    } else if (style.IsBuiltin() || face.Contains(_("Courier"))) {
        style.requested_font = face;
        style.font = ScreenplayFace();
    } else {
        style.font = face;
    }
    style.set_mask |= kStyleFace;
}

bool TagIsKnown(const ScriptStyle& style)
{
    if (style.tag_label.empty() || style.tag_category.empty())
        return false;
    return style.owner == nullptr || style.owner->FindTagCategory(style.tag_category) >= 0;
}

// Attributes 1 to 12: names, revision, tag, element names and link.
void SaveIdentity(const ScriptStyle& style, wxXmlNode* element, int version)
{
    if (!style.name.empty())
        AddXmlAttr(element, wxS("name"), style.name);
    if (style.builtin != 0) {
        AddXmlAttr(element, wxS("builtin"), wxS("1"));
        AddXmlInt(element, wxS("builtin_index"), style.builtin_index);
    }
    if (!style.basestyle.empty())
        AddXmlAttr(element, version >= 40 ? wxS("basestyle") : wxS("basestylename"), style.basestyle);
    if (style.revision != 0) {
        AddXmlInt(element, wxS("revision"), style.revision);
        const bool is_template = style.owner != nullptr && style.owner->is_template;
        if (!style.revision_by.empty() && !is_template)
            AddXmlAttr(element, wxS("revision_by"), style.revision_by);
    }
    if (TagIsKnown(style)) {
        AddXmlAttr(element, wxS("tag_label"), style.tag_label);
        AddXmlAttr(element, wxS("tag_category"), style.tag_category);
    }
    if (!style.style_enter.empty())
        AddXmlAttr(element, wxS("style_enter"), style.style_enter);
    if (!style.style_tab_before.empty())
        AddXmlAttr(element, version < 20 ? wxS("style_tab") : wxS("style_tab_before"), style.style_tab_before);
    if (!style.style_tab_after.empty() && version >= 20)
        AddXmlAttr(element, wxS("style_tab_after"), style.style_tab_after);
    if (!style.link.empty() && version >= 20)
        AddXmlAttr(element, wxS("link"), style.link);
}

// Attributes 13 to 30: the character format and the paragraph layout.
void SaveFormat(const ScriptStyle& style, wxXmlNode* element, int version, bool omit_fonts)
{
    if (style.IsSet(kStyleFace) && !omit_fonts)
        AddXmlAttr(element, wxS("font"), style.requested_font.empty() ? style.font : style.requested_font);
    if (style.IsSet(kStyleSize))
        AddXmlInt(element, wxS("size"), static_cast<uint32_t>(style.size));
    if (style.IsSet(kStyleWeight)) {
        if (version < 20)
            AddXmlInt(element, wxS("weight"), static_cast<uint32_t>(style.weight));
        else
            AddXmlInt(element, wxS("bold"), style.weight == kWeightBold ? 1 : 0);
    }
    if (style.IsSet(kStyleSlant)) {
        if (version < 20)
            AddXmlInt(element, wxS("italic"), static_cast<uint32_t>(style.slant));
        else
            AddXmlInt(element, wxS("italic"), style.slant == kSlantItalic ? 1 : 0);
    }
    if (style.IsSet(kStyleUnderline))
        AddXmlInt(element, wxS("underline"), static_cast<uint32_t>(style.underline));
    if (style.IsSet(kStyleColour))
        AddXmlAttr(element, wxS("color"), ColourToXml(style.color));
    if (style.IsSet(kStyleBackground))
        AddXmlAttr(element, wxS("bgcolor"), ColourToXml(style.bgcolor));
    if (style.IsSet(kStyleSpaceBefore))
        AddXmlAttr(element, wxS("spacebefore"), FormatEnglishNumber(wxS("%.1f"), style.spacebefore));
    if (style.IsSet(kStyleColumn))
        AddXmlInt(element, wxS("column"), static_cast<uint32_t>(style.column));
    if (style.IsSet(kStyleLineSpacing))
        AddXmlAttr(element, wxS("linespacing"), FormatEnglishNumber(wxS("%.1f"), style.linespacing));
    for (const FlagAttribute& flag : kParagraphFlags) {
        if (!style.IsSet(flag.bit))
            continue;
        if (flag.bit == kStyleDualDialogue && !style.dualdialogue)
            continue;
        AddXmlInt(element, wxString::FromAscii(flag.name), style.*flag.field ? 1 : 0);
    }
    if (style.IsSet(kStyleAlign))
        AddXmlAttr(element, wxS("align"), AlignName(style.align));
    for (const IndentAttribute& indent : kIndents) {
        if (style.IsSet(indent.bit))
            AddXmlInt(element, wxString::FromAscii(indent.name), style.*indent.field);
    }
}

// Attributes 31 to 44: numbering and effects.
void SaveNumberingAndEffects(const ScriptStyle& style, wxXmlNode* element, int version)
{
    if (version < 20) {
        if (style.IsSet(kStyleEffects)) {
            const bool element_1_to_7 = style.IsBuiltin() && style.builtin_index >= 1 && style.builtin_index <= 7;
            AddXmlInt(element, wxS("effects"), element_1_to_7 ? 0 : (style.effects & 0xFFF));
        }
        return;
    }
    if (version >= 40 && style.IsSet(kStyleNumbering))
        SaveNumbering(style, element);
    if (style.IsSet(kStyleEffects)) {
        if ((style.effects & kEffectAllCaps) != 0)
            AddXmlAttr(element, wxS("allcaps"), wxS("1"));
        if ((style.effects & kEffectStrikethrough) != 0)
            AddXmlAttr(element, wxS("strikethrough"), wxS("1"));
    }
}

void LoadIdentity(ScriptStyle& style, const XmlTreeNode* element, int version)
{
    wxString value;
    if (GetXmlAsciiAttribute(element, "name", &value)) {
        style.name = value;
        style.set_mask |= kStyleName;
    }
    if (GetXmlAsciiAttribute(element, "builtin", &value))
        style.builtin = ParseXmlInt(value) != 0 ? 1 : 0;
    if (style.builtin != 0 && GetXmlAsciiAttribute(element, "builtin_index", &value))
        style.builtin_index = ParseXmlInt(value);
    if (GetXmlAsciiAttribute(element, version >= 40 ? "basestyle" : "basestylename", &value)) {
        style.basestyle = value;
        style.DropBaseStyleCache();
    }
    if (GetXmlAsciiAttribute(element, "revision", &value))
        style.SetRevision(static_cast<uint32_t>(ParseXmlInt(value)));
    if (GetXmlAsciiAttribute(element, "revision_by", &value) && !value.empty()) {
        style.revision_by = value;
        style.set_mask |= kStyleRevisionBy;
    }
    if (GetXmlAsciiAttribute(element, "tag_label", &value)) {
        style.tag_label = value;
        style.set_mask |= kStyleTag;
    }
    if (GetXmlAsciiAttribute(element, "tag_category", &value)) {
        style.tag_category = value;
        style.set_mask |= kStyleTag;
    }
    if (GetXmlAsciiAttribute(element, "style_enter", &value))
        style.style_enter = value;
    if (GetXmlAsciiAttribute(element, "style_tab", &value)) {
        style.style_tab_before = value;
        style.style_tab_after = value;
    }
    if (GetXmlAsciiAttribute(element, "style_tab_before", &value))
        style.style_tab_before = value;
    if (GetXmlAsciiAttribute(element, "style_tab_after", &value))
        style.style_tab_after = value;
    if (GetXmlAsciiAttribute(element, "link", &value)) {
        style.link = value;
        if (value.empty())
            style.set_mask &= ~kStyleLink;
        else
            style.set_mask |= kStyleLink;
    }
}

void LoadWeightAndSlant(ScriptStyle& style, const XmlTreeNode* element, int version)
{
    wxString value;
    if (GetXmlAsciiAttribute(element, "weight", &value)) {
        style.weight = static_cast<ScriptFontWeight>(ParseXmlInt(value));
        style.set_mask |= kStyleWeight;
    }
    if (GetXmlAsciiAttribute(element, "bold", &value)) {
        style.weight = version >= 20 && value == wxS("1") ? kWeightBold : kWeightNormal;
        style.set_mask |= kStyleWeight;
    }
    if (GetXmlAsciiAttribute(element, "italic", &value)) {
        if (version < 20)
            style.slant = static_cast<ScriptFontStyle>(ParseXmlInt(value));
        else
            style.slant = value == wxS("1") ? kSlantItalic : kSlantUpright;
        style.set_mask |= kStyleSlant;
    }
}

void LoadFormat(ScriptStyle& style, const XmlTreeNode* element, int version)
{
    wxString value;
    if (GetXmlAsciiAttribute(element, "font", &value))
        LoadFont(style, value);
    if (GetXmlAsciiAttribute(element, "size", &value) && !value.empty()) {
        style.size = ParseXmlInt(value);
        style.set_mask |= kStyleSize;
    }
    LoadWeightAndSlant(style, element, version);
    if (GetXmlAsciiAttribute(element, "underline", &value)) {
        style.underline = ParseXmlInt(value);
        style.set_mask |= kStyleUnderline;
    }
    if (GetXmlAsciiAttribute(element, "color", &value)) {
        const wxColour colour = ColourFromXml(value);
        if (colour.IsOk())
            style.SetTextColour(colour);
    }
    if (GetXmlAsciiAttribute(element, "bgcolor", &value)) {
        const wxColour colour = ColourFromXml(value);
        if (colour.IsOk())
            style.SetBackgroundColour(colour);
    }
    if (GetXmlAsciiAttribute(element, "spacebefore", &value)) {
        style.spacebefore = ParseEnglishNumber(value);
        style.set_mask |= kStyleSpaceBefore;
    }
    if (GetXmlAsciiAttribute(element, "column", &value)) {
        style.column = ParseXmlInt(value);
        style.set_mask |= kStyleColumn;
    }
    if (GetXmlAsciiAttribute(element, "linespacing", &value)) {
        style.linespacing = ParseEnglishNumber(value);
        style.set_mask |= kStyleLineSpacing;
    }
    for (const FlagAttribute& flag : kParagraphFlags) {
        if (GetXmlAsciiAttribute(element, flag.name, &value)) {
            style.*flag.field = ParseXmlInt(value) != 0;
            style.set_mask |= flag.bit;
        }
    }
    if (GetXmlAsciiAttribute(element, "align", &value)) {
        style.align = AlignFromName(value);
        style.set_mask |= kStyleAlign;
    }
    for (const IndentAttribute& indent : kIndents) {
        if (GetXmlAsciiAttribute(element, indent.name, &value)) {
            style.*indent.field = ParseXmlInt(value);
            style.set_mask |= indent.bit;
        }
    }
}

void LoadNumberingAndEffects(ScriptStyle& style, const XmlTreeNode* element, int version)
{
    if (version >= 40)
        LoadNumbering(style, element);
    if (version < 20) {
        wxString value;
        if (GetXmlAsciiAttribute(element, "effects", &value)) {
            // The old word is signed: extend it into both 64-bit words.
            const auto word = static_cast<uint64_t>(static_cast<int64_t>(ParseXmlInt(value)));
            style.effects = word;
            style.effects_set = word;
            if (word != 0)
                style.set_mask |= kStyleEffects;
            else
                style.set_mask &= ~kStyleEffects;
        }
        return;
    }
    LoadEffectBit(style, element, wxS("allcaps"), kEffectAllCaps);
    LoadEffectBit(style, element, wxS("strikethrough"), kEffectStrikethrough);
}

}  // namespace

int ScriptStyle::GetFormatVersion() const
{
    return owner != nullptr ? owner->GetFormatVersion() : gDocumentFormatVersion;
}

bool ScriptStyle::Save(wxXmlNode* element, bool omit_fonts) const
{
    const int version = GetFormatVersion();
    SaveIdentity(*this, element, version);
    SaveFormat(*this, element, version, omit_fonts);
    SaveNumberingAndEffects(*this, element, version);
    return true;
}

bool ScriptStyle::Load(const XmlTreeNode* element)
{
    const int version = GetFormatVersion();
    set_mask = 0;
    effects_set = 0;
    LoadIdentity(*this, element, version);
    LoadFormat(*this, element, version);
    LoadNumberingAndEffects(*this, element, version);
    if (version <= 12 && ((effects | effects_set) & kEffectOldDualDialogue) != 0) {
        effects &= ~static_cast<uint64_t>(kEffectOldDualDialogue);
        effects_set &= ~static_cast<uint64_t>(kEffectOldDualDialogue);
        dualdialogue = true;
        set_mask |= kStyleDualDialogue;
        if (effects == 0)
            set_mask &= ~kStyleEffects;
    }
    if (name == wxS("Normal Text"))
        UpdateFixedPitch();
    return true;
}
