// How one character format is laid over another, and which revisions and
// breakdown tags are shown. The character-format, tagging and revision
// commands and the collaboration session change run formats only through
// ApplyCharacterFormat.
#pragma once

#include "model/scriptstyle.h"
#include "records/tagcategory.h"

#include <cstdint>
#include <span>

// Applies a format sample to a run's format in place. Only the attributes
// whose bits the sample sets are touched, and the target's bits follow
// what it now holds: a sample that undoes an attribute (weight 400, slant
// 90, size 0, an empty face, the null colour, black text or a white
// background already in force) clears the bit. effect is the effect bit to
// toggle (kEffectStrikethrough, or 0 for none); keep_effects leaves the
// effect words alone.
void ApplyCharacterFormat(ScriptStyle& target, const ScriptStyle& sample, int effect,
                          bool keep_effects);

// What a screenplay shows of its revisions: a view of its settings, cheap
// to make for every question.
struct RevisionDisplay {
    enum Show : int32_t { kNone = 0, kCurrent = 1, kAll = 2, kPage = 3, kSelected = 4 };
    bool showing_script = true;          // false while the title page is shown
    int32_t show_revisions = kAll;
    uint32_t current = 0;                // the current revision level
    std::span<const int32_t> selected;   // the levels shown under page and selected
};

// Whether text of a revision level is shown as revised. Callers that draw
// or print a page pass the page's revision level as threshold, others 0.
bool IsRevisionLevelVisible(const RevisionDisplay& display, uint32_t level, uint32_t threshold);

// The position of the category of a breakdown tag (its label and category
// uuid) in the list when the tag is shown: false and -1 when the tag is
// incomplete, its category is unknown, or the category is hidden.
bool FindVisibleTagCategoryIn(const TagCategoryArray& categories, const wxString& label,
                              const wxString& category, int& index);
