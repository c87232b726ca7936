#include "document_fuzz.h"

#include <wx/mstream.h>
#include <wx/zipstrm.h>

namespace {

// What an input's archive inflates to, counted up to the limit. A few
// bytes deflate to megabytes of one repeated character; the reader's
// bounds on such archives are tested by the document tests, and reading
// them here would spend every run on inflating and parsing blanks.
constexpr size_t kFuzzInflateLimit = size_t(1) << 20;

bool InflatesWithin(const uint8_t* data, size_t size)
{
    wxMemoryInputStream bytes(data, size);
    wxZipInputStream zip(bytes);
    size_t total = 0;
    char block[16384];
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry != nullptr; entry.reset(zip.GetNextEntry())) {
        while (zip.CanRead() && total <= kFuzzInflateLimit) {
            zip.Read(block, sizeof block);
            if (zip.LastRead() == 0)
                break;
            total += zip.LastRead();
        }
        if (total > kFuzzInflateLimit)
            return false;
    }
    return true;
}

}  // namespace

ORVANE_FUZZ_TARGET(native)
{
    if (!InflatesWithin(data, size)) {
        NoteFuzzInputRead(false);
        return 0;
    }
    const wxString path = WriteFuzzInput("input.orvane", data, size);
    return FuzzDocument([&](Document& document) { return document.Load(path, false); });
}
