#include "interchange/highland.h"

#include "foundation/applog.h"

#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <memory>
#include <string>

namespace {

// The most text a Highland document may hold: its Fountain entry is
// unpacked into memory, and a small archive can unpack to far more.
constexpr size_t kMaxHighlandText = 64u * 1024u * 1024u;

// Reads the current entry of the archive whole; false on a read error or
// when it is larger than the limit.
bool ReadZipEntry(wxZipInputStream& zip, std::string& bytes)
{
    char buffer[65536];
    while (true) {
        zip.Read(buffer, sizeof buffer);
        const size_t got = zip.LastRead();
        bytes.append(buffer, got);
        if (bytes.size() > kMaxHighlandText)
            return false;
        if (zip.Eof())
            return true;
        if (!zip.IsOk() || got == 0)
            return false;
    }
}

}  // namespace

bool HighlandImporter::Import()
{
    LogTargetGuard guard;
    wxFFileInputStream file(m_file_name, "rb");
    if (!file.IsOk())
        return false;
    wxZipInputStream zip(file, wxConvLocal);
    if (!zip.IsOk())
        return false;
    // Entry names only pick the entry; they never reach the file system.
    std::unique_ptr<wxZipEntry> entry;
    while (entry.reset(zip.GetNextEntry()), entry != nullptr) {
        if (!entry->GetInternalName().EndsWith("text.fountain"))
            continue;
        std::string bytes;
        if (!ReadZipEntry(zip, bytes))
            return false;
        wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
        if (text.empty() && !bytes.empty())
            text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
        m_lines = SplitTextLines(text);
        ImportLines();
        return true;
    }
    return false;
}
