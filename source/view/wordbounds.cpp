#include "view/wordbounds.h"

#include "foundation/charclass.h"
#include "foundation/textutil.h"

#include <algorithm>

bool IsApostrophe(wxUniChar c)
{
    return c == '\'' || c == wxUniChar(0x2019);
}

bool IsWordCharacter(wxUniChar c)
{
    return !IsApostrophe(c) && !IsWordSeparator(c);
}

bool IsSeparatorAt(const wxString& text, int offset)
{
    return offset >= 0 && offset < static_cast<int>(text.length()) &&
           !IsWordCharacter(text[static_cast<size_t>(offset)]);
}

int WordStartIn(const wxString& text, int offset)
{
    const int length = static_cast<int>(text.length());
    int o = std::clamp(offset, 0, length);
    if (IsSeparatorAt(text, o))
        return o;
    while (o > 0) {
        const wxUniChar before = text[static_cast<size_t>(o) - 1];
        if (IsWordCharacter(before) ||
            (IsApostrophe(before) && o >= 2 && IsAlphanumeric(text[static_cast<size_t>(o) - 2])))
            --o;
        else
            break;
    }
    return o;
}

int WordEndIn(const wxString& text, int offset)
{
    const int length = static_cast<int>(text.length());
    const int o = std::clamp(offset, 0, length);
    if (IsSeparatorAt(text, o))
        return o + 1;
    int e = o + 1;
    while (e < length) {
        const wxUniChar c = text[static_cast<size_t>(e)];
        if (IsWordCharacter(c) ||
            (IsApostrophe(c) && e + 1 < length && IsAlphanumeric(text[static_cast<size_t>(e) + 1])))
            ++e;
        else
            break;
    }
    return std::min(e, length);
}
