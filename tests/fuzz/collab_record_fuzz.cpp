// A transaction record file as it may be found in a document's cache
// folder: damaged, cut short or written by anything. The input is read
// twice. As it stands, as a file no session sealed: no pair opens, and the
// reader never moves or reads past the file. Then as the texts of entries
// (a 4-byte little-endian length and that many bytes, any rest left as
// damage at the end), each sealed in its place with the session key, so
// that the reader's checks of the opened texts meet any bytes: every pair
// read must be the very bytes sealed, strict UTF-8 without NUL.
#include "collab/transactionrecord.h"
#include "fuzz_support.h"

#include <wx/filename.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const wxString& CollabRecordFuzzPath()
{
    static const wxString path = wxFileName::CreateTempFileName("orvane-record-fuzz");
    return path;
}

const RecordKey& CollabRecordFuzzKey()
{
    static const RecordKey key;
    return key;
}

void WriteRecordFile(const std::string& bytes)
{
    // A new file, not the old one cut short: the file system writes out a
    // file truncated and written again as it is closed, which costs more
    // than the whole read.
    std::remove(CollabRecordFuzzPath().fn_str());
    wxFFile out(CollabRecordFuzzPath(), "wb");
    if (!bytes.empty())
        out.Write(bytes.data(), bytes.size());
}

// Reads the file pair by pair to its end or its first refusal; the texts
// read, in order.
std::vector<std::string> ReadRecordFile(int64_t size)
{
    wxFFile in(CollabRecordFuzzPath(), "rb");
    std::vector<std::string> texts;
    int64_t offset = 0;
    while (offset != -1) {
        const int64_t before = offset;
        wxString header;
        wxString payload;
        if (ReadRecordPair(in, offset, CollabRecordFuzzKey(), header, payload) != RecordReadResult::Pair) {
            if (offset != before)
                FuzzFail("collab_record", "a refused pair moved the offset");
            break;
        }
        if (offset != -1 && (offset <= before || offset > size))
            FuzzFail("collab_record", "the offset left the file");
        texts.push_back(header.utf8_string());
        texts.push_back(payload.utf8_string());
    }
    return texts;
}

// The input as entries' texts, each sealed at its place; what does not
// make a whole entry goes on the end as it is.
std::string SealEntries(const uint8_t* data, size_t size, std::vector<std::string>& texts)
{
    std::string sealed;
    size_t at = 0;
    while (size - at >= 4) {
        const uint32_t count = static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
                               static_cast<uint32_t>(data[at + 2]) << 16 | static_cast<uint32_t>(data[at + 3]) << 24;
        if (count > size - at - 4)
            break;
        texts.emplace_back(reinterpret_cast<const char*>(data + at + 4), count);
        sealed += SealRecordBytes(texts.back(), CollabRecordFuzzKey(), static_cast<int64_t>(sealed.size()));
        at += 4 + count;
    }
    sealed.append(reinterpret_cast<const char*>(data + at), size - at);
    return sealed;
}

}  // namespace

ORVANE_FUZZ_TARGET(collab_record)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    WriteRecordFile(bytes);
    if (!ReadRecordFile(static_cast<int64_t>(size)).empty())
        FuzzFail("collab_record", "a pair no session sealed was read");

    std::vector<std::string> texts;
    const std::string sealed = SealEntries(data, size, texts);
    WriteRecordFile(sealed);
    const std::vector<std::string> read = ReadRecordFile(static_cast<int64_t>(sealed.size()));
    for (size_t i = 0; i < read.size(); ++i) {
        if (i >= texts.size() || read[i] != texts[i])
            FuzzFail("collab_record", "a text read is not the bytes sealed", std::to_string(i));
        if (std::memchr(read[i].data(), 0, read[i].size()) != nullptr)
            FuzzFail("collab_record", "a text read holds a NUL", std::to_string(i));
    }
    NoteFuzzInputRead(!read.empty());
    return 0;
}
