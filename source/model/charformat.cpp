#include "model/charformat.h"

#include <algorithm>

namespace {

void SetBit(ScriptStyle& style, uint32_t bit, bool set)
{
    if (set)
        style.set_mask |= bit;
    else
        style.set_mask &= ~bit;
}

bool SameRgba(const StyleColour& a, const StyleColour& b)
{
    return a.IsOk() && a == b;
}

// A colour sample: the null colour takes the colour away; the colour
// already in force takes it away when it is the plain one (black text, a
// white background) and changes nothing otherwise; another colour is set.
void ApplyColour(StyleColour& target, ScriptStyle& style, uint32_t bit, const StyleColour& sample,
                 const StyleColour& plain)
{
    if (!sample.IsOk()) {
        target = StyleColour();
        SetBit(style, bit, false);
    } else if (SameRgba(sample, target)) {
        if (SameRgba(sample, plain))
            SetBit(style, bit, false);
    } else {
        target = sample;
        SetBit(style, bit, true);
    }
}

// A size or underline sample: 0 takes the attribute away, another value
// that differs is set.
void ApplyNumber(int32_t& target, ScriptStyle& style, uint32_t bit, int32_t sample)
{
    if (sample == 0) {
        target = 0;
        SetBit(style, bit, false);
    } else if (sample != target) {
        target = sample;
        SetBit(style, bit, true);
    }
}

void ApplyFontAttributes(ScriptStyle& target, const ScriptStyle& sample)
{
    const uint32_t mask = sample.set_mask;
    if (mask & kStyleFace) {
        if (sample.font.empty()) {
            target.font.clear();
            SetBit(target, kStyleFace, false);
        } else if (sample.font != target.font) {
            target.font = sample.font;
            SetBit(target, kStyleFace, true);
        }
    }
    if (mask & kStyleSize)
        ApplyNumber(target.size, target, kStyleSize, sample.size);
    if (mask & kStyleWeight) {
        if (sample.weight != kWeightBold) {
            target.weight = kWeightNormal;
            SetBit(target, kStyleWeight, false);
        } else if (target.weight != kWeightBold) {
            target.weight = kWeightBold;
            SetBit(target, kStyleWeight, true);
        }
    }
    if (mask & kStyleSlant) {
        if (sample.slant != kSlantItalic) {
            target.slant = kSlantUpright;
            SetBit(target, kStyleSlant, false);
        } else if (target.slant != kSlantItalic) {
            target.slant = kSlantItalic;
            SetBit(target, kStyleSlant, true);
        }
    }
    if (mask & kStyleUnderline)
        ApplyNumber(target.underline, target, kStyleUnderline, sample.underline);
}

void ApplyStrikethrough(ScriptStyle& target, const ScriptStyle& sample)
{
    constexpr uint64_t strike = kEffectStrikethrough;
    const bool sample_has = ((sample.effects | sample.effects_set) & strike) != 0;
    const bool target_has = ((target.effects | target.effects_set) & strike) != 0;
    if (sample_has) {
        if (!target_has) {
            target.effects |= strike;
            target.effects_set |= strike;
            SetBit(target, kStyleEffects, true);
        }
    } else {
        target.effects &= ~strike;
        target.effects_set &= ~strike;
        if (target.effects == 0)
            SetBit(target, kStyleEffects, false);
    }
}

}  // namespace

void ApplyCharacterFormat(ScriptStyle& target, const ScriptStyle& sample, int effect,
                          bool keep_effects)
{
    // The sample may be the target itself: read what is needed first.
    const uint32_t mask = sample.set_mask;
    ApplyFontAttributes(target, sample);
    if (mask & kStyleColour)
        ApplyColour(target.color, target, kStyleColour, StyleColour(sample.color), StyleColour(0, 0, 0));
    if (mask & kStyleBackground)
        ApplyColour(target.bgcolor, target, kStyleBackground, StyleColour(sample.bgcolor),
                    StyleColour(255, 255, 255));
    if (mask & kStyleTag) {
        target.tag_label = sample.tag_label;
        target.tag_category = sample.tag_category;
        SetBit(target, kStyleTag, !target.tag_label.empty() && !target.tag_category.empty());
    }
    if ((mask & kStyleEffects) && effect == static_cast<int>(kEffectStrikethrough) && !keep_effects)
        ApplyStrikethrough(target, sample);
    if (mask & kStyleLink) {
        target.link = sample.link;
        SetBit(target, kStyleLink, !target.link.empty());
    }
    if (mask & kStyleRevision) {
        target.revision = sample.revision;
        SetBit(target, kStyleRevision, target.revision > 0);
    }
    if (mask & kStyleRevisionBy) {
        target.revision_by = sample.revision_by;
        SetBit(target, kStyleRevisionBy, !target.revision_by.empty());
    }
}

bool IsRevisionLevelVisible(const RevisionDisplay& display, uint32_t level, uint32_t threshold)
{
    if (!display.showing_script)
        return false;
    if (display.show_revisions == RevisionDisplay::kNone || level == 0)
        return false;
    if (level == display.current || display.show_revisions == RevisionDisplay::kAll)
        return true;
    const bool selected =
        std::find(display.selected.begin(), display.selected.end(), static_cast<int32_t>(level)) !=
        display.selected.end();
    if (display.show_revisions == RevisionDisplay::kPage)
        return level >= threshold && selected;
    if (display.show_revisions == RevisionDisplay::kSelected)
        return selected;
    return false;
}

bool FindVisibleTagCategoryIn(const TagCategoryArray& categories, const wxString& label,
                              const wxString& category, int& index)
{
    index = -1;
    if (label.empty() || category.empty())
        return false;
    for (size_t i = 0; i < categories.size(); ++i) {
        if (categories[i].uuid == category) {
            if (!categories[i].show)
                return false;
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}
