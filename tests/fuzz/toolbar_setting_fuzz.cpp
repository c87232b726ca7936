// The toolbar setting as the settings file may hold it, split into the
// tools' names: every token is a piece of the text between "/" characters,
// and joining the tokens with "/" gives the text back without its trailing
// "/" characters.
#include "chrome/toolbar.h"
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

ORVANE_FUZZ_TARGET(toolbar_setting)
{
    const wxString text = wxString::FromUTF8(reinterpret_cast<const char*>(data), size);
    const std::vector<wxString> tokens = SplitToolSetting(text);
    NoteFuzzInputRead(!tokens.empty());
    wxString joined;
    for (size_t n = 0; n < tokens.size(); ++n) {
        if (tokens[n].find('/') != wxString::npos) {
            std::fprintf(stderr, "toolbar_setting: a token holds a slash\n");
            std::abort();
        }
        joined += (n == 0 ? wxString() : wxString("/")) + tokens[n];
    }
    wxString trimmed = text;
    while (trimmed.EndsWith("/"))
        trimmed.RemoveLast();
    if (joined != trimmed) {
        std::fprintf(stderr, "toolbar_setting: the tokens do not give the text back\n");
        std::abort();
    }
    return 0;
}
