#include "foundation/locale.h"

#include "foundation/applog.h"

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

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

// Where the C library keeps its compiled locales: one archive file, and a
// folder of its own for each locale compiled outside it.
constexpr char kLocaleFolder[] = "/usr/lib/locale";
constexpr char kLocaleArchive[] = "/usr/lib/locale/locale-archive";

// The archive's header: its magic number, then, as offsets from the start
// of the file, used counts and sizes, the name table and the others.
constexpr uint32_t kArchiveMagic = 0xde020109;
constexpr size_t kArchiveHeaderWords = 14;
constexpr size_t kNameTableOffsetWord = 2;
constexpr size_t kNameTableSizeWord = 4;
// Each name table entry: hash value, name offset, locale record offset
// (zero in an unused entry).
constexpr size_t kNameEntryWords = 3;

// A word of the archive, in the byte order of the library that wrote it
// (this machine's).
uint32_t ArchiveWord(std::string_view archive, size_t offset)
{
    uint32_t word = 0;
    std::memcpy(&word, archive.data() + offset, sizeof word);
    return word;
}

// "en" of "en_US.utf8", "sr" of "sr_RS@latin".
std::string_view LanguagePart(std::string_view name)
{
    return name.substr(0, name.find_first_of("_.@"));
}

// The names of the locale archive, read through a mapping so that only the
// pages of its name table are read; empty when there is none.
std::vector<std::string> InstalledArchiveNames()
{
    const int fd = open(kLocaleArchive, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::vector<std::string> names;
    struct stat info {};
    if (fstat(fd, &info) == 0 && info.st_size > 0) {
        const size_t size = static_cast<size_t>(info.st_size);
        void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            names = LocaleArchiveNames(std::string_view(static_cast<const char*>(mapped), size));
            munmap(mapped, size);
        }
    }
    close(fd);
    return names;
}

// The compiled locales the C library can open, or nothing when it may also
// look elsewhere (LOCPATH) or its folder cannot be read.
std::optional<std::vector<std::string>> InstalledLocaleNames()
{
    if (std::getenv("LOCPATH") != nullptr)
        return std::nullopt;
    DIR* folder = opendir(kLocaleFolder);
    if (folder == nullptr)
        return std::nullopt;
    std::vector<std::string> names = InstalledArchiveNames();
    while (const dirent* entry = readdir(folder)) {
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name);
    }
    closedir(folder);
    return names;
}

// Whether the C library may have a locale of the language of the toolkit's
// locale name `canonical` ("en_US", "sr_RS@latin"): the toolkit looks for
// one under every region of that language, and under the older codes of a
// few languages. False only when the installed locales show there is none.
bool MayHaveLocaleOfLanguage(const std::string& canonical)
{
    const std::optional<std::vector<std::string>> installed = InstalledLocaleNames();
    if (!installed)
        return true;
    const std::string_view language = LanguagePart(canonical);
    std::string_view older;
    if (language == "he")
        older = "iw";
    else if (language == "id")
        older = "in";
    else if (language == "yi")
        older = "ji";
    else if (language == "nb" || language == "nn")
        older = "no";
    for (const std::string& name : *installed) {
        const std::string_view part = LanguagePart(name);
        if (part == language || (!older.empty() && part == older))
            return true;
    }
    return false;
}

// The translations this module set up itself, in place of a locale object's
// own; null when there are none.
wxTranslations* gOwnTranslations = nullptr;

void DropOwnTranslations()
{
    if (gOwnTranslations != nullptr && wxTranslations::Get() == gOwnTranslations)
        wxTranslations::Set(nullptr);
    gOwnTranslations = nullptr;
}

// For a language of which the system has no locale, a locale object would
// try some two hundred names, each a search of the C library's files,
// before it set up the language's translations only, keeping the process
// locale, or for English taking the C library's own UTF-8 locale. That is
// done directly; false when the system may have a locale of the language,
// which a locale object must then look for.
bool UseTranslationsOnly(const wxString& canonical)
{
    if (MayHaveLocaleOfLanguage(canonical.utf8_string()))
        return false;
    if (LanguagePart(canonical.utf8_string()) == "en")
        setlocale(LC_ALL, "C.UTF-8");
    auto* translations = new wxTranslations;
    translations->SetLanguage(canonical);
    translations->AddStdCatalog();
    wxTranslations::Set(translations);
    gOwnTranslations = translations;
    return true;
}

// A locale under which the runtime library's clock reads the year 1969 is
// broken: dates taken from it would all be wrong.
bool ClockReadsYear1969()
{
    const wxDateTime now(time(nullptr));
    return now.GetTm(wxDateTime::Local).year == 1969;
}

}  // namespace

void ResetLocale()
{
    gLocale.reset();
    DropOwnTranslations();
}

void InitializeLocale()
{
    InitializeLocaleForLanguage(wxLocale::GetSystemLanguage());
}

void InitializeLocaleForLanguage(int language)
{
    // Messages about missing catalogues go to the log, not on screen.
    LogTargetGuard guard;
    ResetLocale();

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

    const wxLanguageInfo* info = specific ? wxLocale::GetLanguageInfo(chosen) : nullptr;
    if (info != nullptr && UseTranslationsOnly(info->GetCanonicalWithRegion())) {
        name += wxString::Format(" (%s)", info->GetCanonicalWithRegion());
    } else {
        gLocale = std::make_unique<wxLocale>(chosen, wxLOCALE_LOAD_DEFAULT);
        if (specific)
            name += wxString::Format(" (%s)", gLocale->GetName());
    }

    if (ClockReadsYear1969()) {
        gLocale.reset();
        DropOwnTranslations();
        AppLog("Invalid locale for: " + name);
    }
    AppLog("Setting locale to: " + name);
}

std::vector<std::string> LocaleArchiveNames(std::string_view archive)
{
    std::vector<std::string> names;
    const size_t word = sizeof(uint32_t);
    if (archive.size() < kArchiveHeaderWords * word || ArchiveWord(archive, 0) != kArchiveMagic)
        return names;
    const size_t table = ArchiveWord(archive, kNameTableOffsetWord * word);
    const size_t entries = ArchiveWord(archive, kNameTableSizeWord * word);
    const size_t entry_bytes = kNameEntryWords * word;
    if (table > archive.size() || entries > (archive.size() - table) / entry_bytes)
        return names;
    for (size_t n = 0; n < entries; ++n) {
        const size_t entry = table + n * entry_bytes;
        const size_t name = ArchiveWord(archive, entry + word);
        if (ArchiveWord(archive, entry + 2 * word) == 0 || name == 0 || name >= archive.size())
            continue;
        const size_t end = archive.find('\0', name);
        if (end == std::string_view::npos || end == name)
            continue;
        names.emplace_back(archive.substr(name, end - name));
    }
    return names;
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
