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

// The entry that holds the script's text: "text.fountain", or "text.md"
// as a text bundle may name it; the Fountain entry wins when both are there.
enum class TextEntry { kNone, kMarkdown, kFountain };

TextEntry TextEntryKind(const wxString& name)
{
    if (name.EndsWith("text.fountain"))
        return TextEntry::kFountain;
    if (name.EndsWith("text.md"))
        return TextEntry::kMarkdown;
    return TextEntry::kNone;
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
    std::string bytes;
    TextEntry found = TextEntry::kNone;
    while (found != TextEntry::kFountain && (entry.reset(zip.GetNextEntry()), entry != nullptr)) {
        const TextEntry kind = TextEntryKind(entry->GetInternalName());
        if (kind == TextEntry::kNone || (kind == TextEntry::kMarkdown && found != TextEntry::kNone))
            continue;
        bytes.clear();
        if (!ReadZipEntry(zip, bytes))
            return false;
        found = kind;
    }
    if (found == TextEntry::kNone)
        return false;
    m_lines = SplitTextLines(DecodeTextBytes(bytes));
    ImportLines();
    return true;
}
