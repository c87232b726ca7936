// A locale archive of the C library, which start-up reads to learn which
// languages the system has locales of: every name read is whole, not empty
// and lies within the data.
#include "foundation/locale.h"
#include "fuzz_support.h"

#include <string_view>

ORVANE_FUZZ_TARGET(locale_archive)
{
    const std::string_view archive(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> names = LocaleArchiveNames(archive);
    NoteFuzzInputRead(!names.empty());
    for (const std::string& name : names) {
        if (name.empty() || name.size() >= size || name.find('\0') != std::string::npos)
            FuzzFail("locale_archive", "a name that is not whole", name);
    }
    return 0;
}
