#include "revisions/scenetext.h"

#include "foundation/charclass.h"
#include "foundation/textutil.h"
#include "model/paragraph.h"
#include "model/screenplay.h"

wxString BuildSceneText(const Paragraph* first, bool blank_lines, wxDC* dc, int width, int height)
{
    const bool measuring = dc != nullptr && width > 0;
    wxString result;
    int used = 0;
    for (const Paragraph* p = first; p != nullptr; p = p->GetNext()) {
        const Screenplay* owner = p->GetOwner();
        const ScriptStyle style = owner != nullptr ? owner->ResolveStyle(p->style) : p->style.get();
        if (p != first && style.IsBuiltinType(kSceneHeading))
            break;
        wxString text = p->GetText();
        if (style.HasEffect(kEffectAllCaps))
            text = UpperCase(text);
        if (style.IsBuiltinType(kParenthetical)) {
            if (!text.StartsWith("("))
                text.Prepend("(");
            if (!text.EndsWith(")"))
                text.Append(")");
        }
        if (used > 0 && style.spacebefore > 0 && blank_lines)
            text.Prepend("\n");
        text.Append("\n");
        if (!measuring) {
            result += text;
            ++used;
            continue;
        }
        int wrapped_height = 0;
        result += WrapTextToWidth(*dc, text, width, height - used, &wrapped_height);
        used += wrapped_height;
        if (used > height)
            break;
    }
    return result;
}
