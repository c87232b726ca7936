// The transaction record of a shared-editing session: the transactions
// that followed the last snapshot, kept in the document's cache folder so
// that the copy can be rebuilt from the snapshot when it falls out of step.
//
// The file has no header: each transaction is two entries, its header
// fields joined by "/" and then its payload text. An entry is a signed
// 32-bit little-endian byte count followed by that many bytes of UTF-8,
// scrambled like an outgoing frame.
#pragma once

#include <wx/ffile.h>
#include <wx/string.h>

#include <cstdint>
#include <string>

// One entry as it is written: length and scrambled bytes.
std::string EncodeRecordEntry(const wxString& text, const std::string& key);

enum class RecordReadResult { Pair, Damaged };

// Reads the transaction (header and payload) at `offset` of the open file.
// A stated length that runs past the end of the file, a negative length,
// or bytes that are not UTF-8 make the record damaged. On success the
// offset moves past the pair and becomes -1 when the file's end is reached.
RecordReadResult ReadRecordPair(wxFFile& file, int64_t& offset, const std::string& key, wxString& header,
                                wxString& payload);
