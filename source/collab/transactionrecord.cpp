#include "collab/transactionrecord.h"

#include "collab/collabframe.h"
#include "foundation/textutil.h"

namespace {

bool ReadRecordEntryAt(wxFFile& file, int64_t length, int64_t& offset, const std::string& key, wxString& text)
{
    if (offset < 0 || length - offset < 4 || !file.Seek(offset))
        return false;
    unsigned char size[4];
    if (file.Read(size, 4) != 4)
        return false;
    const int32_t count = static_cast<int32_t>(static_cast<uint32_t>(size[0]) | static_cast<uint32_t>(size[1]) << 8 |
                                               static_cast<uint32_t>(size[2]) << 16 |
                                               static_cast<uint32_t>(size[3]) << 24);
    // The stated length is believed only as far as the file reaches.
    if (count < 0 || count > length - offset - 4)
        return false;
    std::string bytes(static_cast<size_t>(count), '\0');
    if (count > 0 && file.Read(bytes.data(), bytes.size()) != bytes.size())
        return false;
    UnscrambleMessage(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), key);
    text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty())
        return false;
    // The decoder lets surrogates and codes past U+10FFFF through; no entry
    // the record writes holds one, and none would go back out as UTF-8.
    if (ReplaceInvalidCharacters(text) != text)
        return false;
    offset += static_cast<int64_t>(count) + 4;
    return true;
}

}  // namespace

std::string EncodeRecordEntry(const wxString& text, const std::string& key)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    std::string bytes(utf8.data(), utf8.length());
    ScrambleMessage(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), key);
    const auto count = static_cast<uint32_t>(bytes.size());
    std::string entry;
    entry.reserve(bytes.size() + 4);
    for (int shift = 0; shift < 32; shift += 8)
        entry.push_back(static_cast<char>((count >> shift) & 0xFF));
    return entry + bytes;
}

RecordReadResult ReadRecordPair(wxFFile& file, int64_t& offset, const std::string& key, wxString& header,
                                wxString& payload)
{
    const wxFileOffset length = file.Length();
    int64_t at = offset;
    if (length < 0 || !ReadRecordEntryAt(file, length, at, key, header) ||
        !ReadRecordEntryAt(file, length, at, key, payload))
        return RecordReadResult::Damaged;
    offset = at >= length ? -1 : at;
    return RecordReadResult::Pair;
}
