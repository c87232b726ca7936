// Element highlighting: which paragraphs a screenplay's highlighting rules
// tint, read alike by the script view, the printout and PDF output. The
// rules themselves are plain records the screenplay keeps (highlightrule.h).
#pragma once

#include "records/highlightrule.h"

#include <wx/colour.h>

class Paragraph;

// The tint the rules of the paragraph's screenplay give the paragraph
// itself: the first rule that matches decides. A Character rule matches a
// cue (or a style based on Character) whose character name, without
// extensions such as " (V.O.)", equals the rule's text ignoring case; a
// Scene Heading rule matches a heading whose text, trimmed at both ends,
// equals it ignoring case. The rule's colour blended half with white; the
// invalid colour for a null paragraph, no match, or an Other rule. Reads
// no on/off state: the caller decides whether highlighting is wanted.
wxColour GetParagraphHighlightColour(const Paragraph* paragraph);

// What drawing shades a paragraph with: its own tint, or for dialogue and
// parentheticals the tint of the cue they follow, so a highlighted
// character's speech is shaded with the cue.
wxColour GetElementHighlightColour(const Paragraph* paragraph);

// Sort order of rules: by text ascending, ignoring case; true when a sorts
// before b.
bool CompareHighlightRules(const HighlightRule& a, const HighlightRule& b);
