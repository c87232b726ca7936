#include "view/keyrules.h"

#include "foundation/textutil.h"

#include <wx/defs.h>

uint32_t NewWordCount = 0;

int NormaliseKeyCode(int key, int modifiers)
{
    if (modifiers == kKeyCtrl && key == 10)
        return WXK_RETURN;
    switch (key) {
    case WXK_NUMPAD_ENTER:
        return WXK_RETURN;
    case WXK_NUMPAD_DELETE:
        return WXK_DELETE;
    case WXK_NUMPAD_LEFT:
        return WXK_LEFT;
    case WXK_NUMPAD_RIGHT:
        return WXK_RIGHT;
    case WXK_NUMPAD_UP:
        return WXK_UP;
    case WXK_NUMPAD_DOWN:
        return WXK_DOWN;
    case WXK_NUMPAD_HOME:
        return WXK_HOME;
    case WXK_NUMPAD_END:
        return WXK_END;
    case WXK_NUMPAD_PAGEUP:
        return WXK_PAGEUP;
    case WXK_NUMPAD_PAGEDOWN:
        return WXK_PAGEDOWN;
    case WXK_NUMPAD_TAB:
        return WXK_TAB;
    default:
        return key;
    }
}

wxUniChar AccentForKey(int key, bool shift)
{
    switch (key) {
    case '\'':
        return '\'';
    case ',':
        return ',';
    case ':':
        return ':';
    case '^':
        return '^';
    case '6':
        return shift ? wxUniChar('^') : wxUniChar(0);
    case ';':
        return shift ? wxUniChar(':') : wxUniChar(0);
    case '`':
    case '~':
        return shift ? wxUniChar('~') : wxUniChar('`');
    default:
        return 0;
    }
}

namespace {

struct AccentRow {
    char accent;
    const char* letters;
    const wchar_t* composed;
};

const AccentRow kAccents[] = {
    {'\'', "AEIOUYaeiouy", L"\u00C1\u00C9\u00CD\u00D3\u00DA\u00DD\u00E1\u00E9\u00ED\u00F3\u00FA\u00FD"},
    {'`', "AEIOUaeiou", L"\u00C0\u00C8\u00CC\u00D2\u00D9\u00E0\u00E8\u00EC\u00F2\u00F9"},
    {'^', "AEIOUaeiou", L"\u00C2\u00CA\u00CE\u00D4\u00DB\u00E2\u00EA\u00EE\u00F4\u00FB"},
    {'~', "ANOano", L"\u00C3\u00D1\u00D5\u00E3\u00F1\u00F5"},
    {':', "AEIOUaeiouy", L"\u00C4\u00CB\u00CF\u00D6\u00DC\u00E4\u00EB\u00EF\u00F6\u00FC\u00FF"},
    {',', "Cc", L"\u00C7\u00E7"},
};

}  // namespace

wxUniChar ComposeAccent(wxUniChar accent, wxUniChar letter)
{
    for (const AccentRow& row : kAccents) {
        if (accent != wxUniChar(row.accent))
            continue;
        for (size_t i = 0; row.letters[i] != '\0'; ++i) {
            if (letter == wxUniChar(row.letters[i]))
                return row.composed[i];
        }
        return 0;
    }
    return 0;
}

bool SentenceStartAfter(bool before, wxUniChar ch, const wxString& text, int n)
{
    if (before || n <= 1) {
        if (n == 1 || (n > 1 && ch != ' '))
            return false;
        return before;
    }
    if (ch == '!' || ch == '?')
        return true;
    if (ch != '.')
        return false;
    if (n > 2 && n <= static_cast<int>(text.length())) {
        const wxUniChar previous = text[static_cast<size_t>(n) - 2];
        if (previous == '.')
            return false;
        // "a.m." and "p.m.": a dot after an "m" that follows a dot.
        if ((previous == 'm' || previous == 'M') && text[static_cast<size_t>(n) - 3] == '.')
            return false;
    }
    return true;
}

bool SceneTimeCompletion(const wxString& text, int caret, const wxString& separator,
                         const wxArrayString& scene_times, wxString& typed)
{
    typed.clear();
    for (const wxString& time : scene_times) {
        if (!time.empty() && text.length() >= time.length() &&
            CompareText(text.Right(time.length()), time, false) == 0)
            return false;
    }
    const int space = text.Find(' ');
    if (space == wxNOT_FOUND || space == caret - 1 || separator.empty())
        return false;
    // A heading that already ends with the whole separator gets nothing
    // more, not a second one.
    if (text.EndsWith(separator))
        return true;
    for (size_t k = separator.length() - 1; k >= 1; --k) {
        if (text.length() >= k && text.Right(k) == separator.Left(k)) {
            typed = separator.Mid(k);
            return true;
        }
    }
    typed = separator;
    return true;
}
