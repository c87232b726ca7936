// Finding text in the script.

#include "foundation/applog.h"
#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"
#include "records/findspec.h"

namespace {

constexpr int64_t kFindBudget = 25000000;

// The paragraph's text as the search compares it: straight quotes, lower
// case without match case, capitals where an all-caps element shows them.
wxString SearchableText(const Paragraph* p, bool match_case)
{
    wxString text = StraightenQuotes(p->GetText());
    if (!match_case)
        MakeLowerCase(text);
    else if (p->style->HasEffect(kEffectAllCaps))
        MakeUpperCase(text);
    return text;
}

bool MatchesAt(const wxString& text, const wxString& wanted, int32_t offset, bool whole_words)
{
    if (offset < 0 || static_cast<size_t>(offset) + wanted.length() > text.length())
        return false;
    if (text[static_cast<size_t>(offset)] != wanted[0])
        return false;
    if (text.compare(static_cast<size_t>(offset), wanted.length(), wanted) != 0)
        return false;
    return !whole_words || IsWholeWordAt(text, static_cast<size_t>(offset), wanted.length());
}

bool Step(ScriptPosition& position, bool forward)
{
    return forward ? position.Next() : position.Previous();
}

}  // namespace

bool Screenplay::Find(const FindSpec& spec, ScriptPosition& position)
{
    wxString wanted = StraightenQuotes(spec.text);
    if (!spec.match_case)
        MakeLowerCase(wanted);
    if (wanted.empty() || position.paragraph == nullptr)
        return false;
    // An open typing run ends before searching; the typing commands that
    // hold one are not part of the model yet.
    int64_t budget = kFindBudget;
    bool wrapped = false;
    const Paragraph* text_of = nullptr;
    wxString text;
    while (true) {
        if (position.paragraph != text_of) {
            text_of = position.paragraph;
            text = SearchableText(text_of, spec.match_case);
        }
        if (MatchesAt(text, wanted, position.offset, spec.whole_words) &&
            (spec.element.empty() || spec.element == position.paragraph->style->basestyle))
            return true;
        if (--budget <= 0) {
            AppLog(wxString::Format(wxS("Screenplay::Find(): sanity_check failed finding %zu characters"),
                                    spec.text.length()));
            return false;
        }
        if (Step(position, spec.forward))
            continue;
        if (wrapped)
            return false;
        wrapped = true;
        // The end of the last page is the end of the chain's last paragraph.
        const ScriptPosition wrap = spec.forward ? ScriptPosition(root, 0)
                                                 : ScriptPosition(GetLastParagraph(), GetLastParagraph()->GetLength());
        if (wrap == position)
            return false;
        position = wrap;
    }
}

bool Screenplay::FindText(const wxString& text, ScriptPosition& position)
{
    FindSpec spec;
    spec.text = text;
    return Find(spec, position);
}
