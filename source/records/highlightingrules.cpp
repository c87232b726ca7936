#include "records/highlightingrules.h"

#include "foundation/colours.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

namespace {

bool RuleMatches(const HighlightRule& rule, const Paragraph& p, const Screenplay& s)
{
    if (rule.type == HighlightRule::kCharacterCues)
        return p.style->IsBuiltinType(kCharacter) &&
               CompareText(s.GetCharacterName(p.GetText()), rule.text, false) == 0;
    if (rule.type == HighlightRule::kSceneHeadings)
        return p.style->IsBuiltinType(kSceneHeading) &&
               CompareText(TrimText(p.GetText(), true), rule.text, false) == 0;
    return false;
}

bool IsSpeech(const Paragraph& p)
{
    return p.style->IsBuiltinType(kDialogue) || p.style->IsBuiltinType(kParenthetical);
}

}  // namespace

wxColour GetParagraphHighlightColour(const Paragraph* paragraph)
{
    if (paragraph == nullptr || paragraph->GetOwner() == nullptr)
        return wxColour();
    const Screenplay& s = *paragraph->GetOwner();
    for (const HighlightRule& rule : s.highlight_rules) {
        if (RuleMatches(rule, *paragraph, s))
            return BlendColours(rule.colour, *wxWHITE, 0.5);
    }
    return wxColour();
}

wxColour GetElementHighlightColour(const Paragraph* paragraph)
{
    if (paragraph == nullptr || paragraph->GetOwner() == nullptr ||
        paragraph->GetOwner()->highlight_rules.empty())
        return wxColour();
    const Paragraph* p = paragraph;
    while (IsSpeech(*p) && p->GetPrevious() != nullptr)
        p = p->GetPrevious();
    if (p != paragraph && !p->style->IsBuiltinType(kCharacter))
        return wxColour();
    return GetParagraphHighlightColour(p);
}

bool CompareHighlightRules(const HighlightRule& a, const HighlightRule& b)
{
    return CompareText(a.text, b.text, false) < 0;
}
