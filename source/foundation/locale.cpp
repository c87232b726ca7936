#include "foundation/locale.h"

#include "foundation/applog.h"

#include <wx/datetime.h>
#include <wx/intl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <locale.h>
#include <string>
#include <string_view>

std::unique_ptr<wxLocale> gLocale;

namespace {

// The "C" locale's numbers are those of English (U.S.) without grouping:
// a full stop as the decimal separator. It is opened once and only ever
// made current for the calling thread, so the process locale stays as it
// is and no other thread sees the switch.
locale_t NumberLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return locale;
}

class ScopedNumberLocale {
public:
    ScopedNumberLocale() : m_previous(uselocale(NumberLocale())) {}
    ~ScopedNumberLocale() { uselocale(m_previous); }
    ScopedNumberLocale(const ScopedNumberLocale&) = delete;
    ScopedNumberLocale& operator=(const ScopedNumberLocale&) = delete;

private:
    locale_t m_previous;
};

// Whether the format holds exactly one conversion and that one takes a
// double ("%%" aside), so that formatting one value is well defined.
bool IsSingleDoubleFormat(const std::string& format)
{
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        ++i;
        if (i < format.size() && format[i] == '%')
            continue;
        while (i < format.size() && std::string_view("-+ #0").find(format[i]) != std::string::npos)
            ++i;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9')
                ++i;
        }
        if (i >= format.size() || std::string_view("aAeEfFgG").find(format[i]) == std::string::npos)
            return false;
        ++conversions;
    }
    return conversions == 1;
}

bool IsRightToLeft(int language)
{
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(language);
    return info != nullptr && info->LayoutDirection == wxLayout_RightToLeft;
}

// A locale under which the runtime library's clock reads the year 1969 is
// broken: dates taken from it would all be wrong.
bool ClockReadsYear1969()
{
    const wxDateTime now(time(nullptr));
    return now.GetTm(wxDateTime::Local).year == 1969;
}

}  // namespace

void InitializeLocale()
{
    InitializeLocaleForLanguage(wxLocale::GetSystemLanguage());
}

void InitializeLocaleForLanguage(int language)
{
    // Messages about missing catalogues go to the log, not on screen.
    LogTargetGuard guard;
    gLocale.reset();

    int chosen = language;
    wxString name;
    if (language == wxLANGUAGE_DEFAULT) {
        name = "wxLANGUAGE_DEFAULT";
    } else if (language == wxLANGUAGE_UNKNOWN) {
        chosen = wxLANGUAGE_DEFAULT;
        name = "wxLANGUAGE_DEFAULT (was wxLANGUAGE_UNKNOWN)";
    } else {
        name = wxLocale::GetLanguageName(language);
    }

    const bool specific = chosen != wxLANGUAGE_DEFAULT && chosen != wxLANGUAGE_UNKNOWN;
    if (specific && IsRightToLeft(chosen)) {
        AppLog("Not setting locale to: " + name);
        return;
    }

    gLocale = std::make_unique<wxLocale>(chosen, wxLOCALE_LOAD_DEFAULT);
    if (specific)
        name += wxString::Format(" (%s)", gLocale->GetName());

    if (ClockReadsYear1969()) {
        gLocale.reset();
        AppLog("Invalid locale for: " + name);
    }
    AppLog("Setting locale to: " + name);
}

wxString GetDefaultLocaleName()
{
    return "en_US";
}

wxString FormatEnglishNumber(const wxString& format, double value)
{
    const std::string narrow = format.utf8_string();
    if (!IsSingleDoubleFormat(narrow))
        return wxString();
    ScopedNumberLocale english;
    const int length = std::snprintf(nullptr, 0, narrow.c_str(), value);
    if (length <= 0)
        return wxString();
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), narrow.c_str(), value);
    text.resize(static_cast<size_t>(length));
    return wxString::FromUTF8(text);
}

double ParseEnglishNumber(const wxString& text)
{
    const std::string narrow = text.utf8_string();
    return strtod_l(narrow.c_str(), nullptr, NumberLocale());
}
