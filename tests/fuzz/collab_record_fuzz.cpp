// A transaction record file as it may be found in a document's cache
// folder: damaged, cut short or written by anything. Reading it pair by
// pair either stops at its end or refuses it, never reads past the file,
// and every pair read goes back out as the same bytes.
#include "collab/collabframe.h"
#include "collab/transactionrecord.h"
#include "fuzz_support.h"

#include <wx/filename.h>

#include <cstdio>
#include <cstdlib>

namespace {

const wxString& CollabRecordFuzzPath()
{
    static const wxString path = wxFileName::CreateTempFileName("orvane-record-fuzz");
    return path;
}

}  // namespace

ORVANE_FUZZ_TARGET(collab_record)
{
    const std::string key = MakeScrambleKey();
    {
        wxFFile out(CollabRecordFuzzPath(), "wb");
        if (size > 0)
            out.Write(data, size);
    }
    wxFFile in(CollabRecordFuzzPath(), "rb");
    int64_t offset = 0;
    std::string again;
    while (offset != -1) {
        const int64_t before = offset;
        wxString header;
        wxString payload;
        if (ReadRecordPair(in, offset, key, header, payload) != RecordReadResult::Pair) {
            if (offset != before) {
                std::fprintf(stderr, "collab_record: a refused pair moved the offset\n");
                std::abort();
            }
            break;
        }
        if (offset != -1 && (offset <= before || offset > static_cast<int64_t>(size))) {
            std::fprintf(stderr, "collab_record: the offset left the file\n");
            std::abort();
        }
        again += EncodeRecordEntry(header, key) + EncodeRecordEntry(payload, key);
    }
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (bytes.compare(0, again.size(), again) != 0) {
        std::fprintf(stderr, "collab_record: the pairs read are not the bytes stored\n");
        std::abort();
    }
    NoteFuzzInputRead(!again.empty());
    return 0;
}
