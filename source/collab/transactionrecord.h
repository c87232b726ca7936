// The transaction record of a shared-editing session: the transactions
// that followed the last snapshot, kept in the document's cache folder so
// that the copy can be rebuilt from the snapshot when it falls out of step.
//
// The file has no header: each transaction is two entries, its header
// fields joined by "/" and then its payload text. An entry is a signed
// 32-bit little-endian byte count followed by that many bytes: a random
// nonce, then the entry's UTF-8 text sealed (XChaCha20-Poly1305) with the
// session's record key and bound to the entry's offset in the file. The key
// never leaves the process, so the record is script text that nobody else
// can read, and an entry that was changed, moved, or sealed by another
// session or run does not open.
#pragma once

#include <wx/ffile.h>
#include <wx/string.h>

#include <cstdint>
#include <string>

// The key that seals one session's record: random, in guarded memory (kept
// out of swap and core dumps, wiped when freed).
class RecordKey {
public:
    RecordKey();
    ~RecordKey();
    RecordKey(const RecordKey&) = delete;
    RecordKey& operator=(const RecordKey&) = delete;

    // False when no guarded memory or no randomness could be had: nothing
    // is sealed or opened with the key then.
    bool IsValid() const { return m_bytes != nullptr; }
    const unsigned char* Bytes() const { return m_bytes; }

private:
    unsigned char* m_bytes = nullptr;
};

// One entry as it is written at `offset` of the file: length, nonce and
// sealed bytes. The bytes are sealed as they are (SealRecordBytes), the text
// as UTF-8 (EncodeRecordEntry). Empty when the key is not valid or the
// entry would not fit its length.
std::string SealRecordBytes(const std::string& bytes, const RecordKey& key, int64_t offset);
std::string EncodeRecordEntry(const wxString& text, const RecordKey& key, int64_t offset);
// Both entries of one transaction as they are appended at `offset`; empty
// when either cannot be sealed.
std::string EncodeRecordPair(const wxString& header, const wxString& payload, const RecordKey& key,
                             int64_t offset);

enum class RecordReadResult { Pair, Damaged };

// Reads the transaction (header and payload) at `offset` of the open file.
// A stated length that runs past the end of the file, a negative length, an
// entry that does not open with the key at its offset, or text that is not
// strict UTF-8 (overlong forms, surrogates, codes past U+10FFFF) or holds a
// NUL make the record damaged. On success the offset moves past the pair and
// becomes -1 when the file's end is reached; otherwise it stays.
RecordReadResult ReadRecordPair(wxFFile& file, int64_t& offset, const RecordKey& key, wxString& header,
                                wxString& payload);
