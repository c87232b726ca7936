#include "collab/transactionrecord.h"

#include "foundation/textutil.h"

#include <sodium.h>

#include <cstring>
#include <limits>

namespace {

constexpr size_t kRecordKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t kRecordNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kRecordTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// What an entry adds to its text: the nonce before it, the tag after it.
constexpr size_t kRecordSealBytes = kRecordNonceBytes + kRecordTagBytes;

// The additional data of an entry: its offset, so that an entry moved to
// another place of the record (or a header taken for a payload) does not
// open.
struct EntryPlace {
    explicit EntryPlace(int64_t offset)
    {
        const auto value = static_cast<uint64_t>(offset);
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    }
    unsigned char bytes[8];
};

void PutEntryLength(std::string& entry, uint32_t count)
{
    for (int shift = 0; shift < 32; shift += 8)
        entry.push_back(static_cast<char>((count >> shift) & 0xFF));
}

std::string Utf8Of(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

// The record's texts are strict UTF-8 without NUL: a lenient decoder turns
// an overlong form into a character (E0 80 80 into NUL) that no encoder
// writes back as the same bytes.
bool IsRecordText(const std::string& bytes)
{
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    return ValidUtf8PrefixLength(data, bytes.size()) == bytes.size() &&
           std::memchr(data, 0, bytes.size()) == nullptr;
}

bool ReadRecordEntryAt(wxFFile& file, int64_t length, int64_t& offset, const RecordKey& key, wxString& text)
{
    if (!key.IsValid() || offset < 0 || length - offset < 4 || !file.Seek(offset))
        return false;
    unsigned char size[4];
    if (file.Read(size, 4) != 4)
        return false;
    const int32_t count = static_cast<int32_t>(static_cast<uint32_t>(size[0]) | static_cast<uint32_t>(size[1]) << 8 |
                                               static_cast<uint32_t>(size[2]) << 16 |
                                               static_cast<uint32_t>(size[3]) << 24);
    // The stated length is believed only as far as the file reaches.
    if (count < static_cast<int32_t>(kRecordSealBytes) || count > length - offset - 4)
        return false;
    std::string sealed(static_cast<size_t>(count), '\0');
    if (file.Read(sealed.data(), sealed.size()) != sealed.size())
        return false;
    const EntryPlace place(offset);
    std::string bytes(sealed.size() - kRecordSealBytes, '\0');
    unsigned long long opened = 0;
    const auto* nonce = reinterpret_cast<const unsigned char*>(sealed.data());
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(bytes.data()), &opened, nullptr,
                                                   nonce + kRecordNonceBytes, sealed.size() - kRecordNonceBytes, place.bytes,
                                                   sizeof place.bytes, nonce, key.Bytes()) != 0 ||
        opened != bytes.size() || !IsRecordText(bytes))
        return false;
    text = wxString::FromUTF8(bytes.data(), bytes.size());
    offset += static_cast<int64_t>(count) + 4;
    return true;
}

}  // namespace

RecordKey::RecordKey()
{
    if (sodium_init() < 0)
        return;
    m_bytes = static_cast<unsigned char*>(sodium_malloc(kRecordKeyBytes));
    if (m_bytes != nullptr)
        crypto_aead_xchacha20poly1305_ietf_keygen(m_bytes);
}

RecordKey::~RecordKey()
{
    sodium_free(m_bytes);
}

std::string SealRecordBytes(const std::string& bytes, const RecordKey& key, int64_t offset)
{
    if (!key.IsValid() || offset < 0 ||
        bytes.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()) - kRecordSealBytes)
        return std::string();
    std::string entry;
    entry.reserve(4 + kRecordSealBytes + bytes.size());
    PutEntryLength(entry, static_cast<uint32_t>(kRecordSealBytes + bytes.size()));
    entry.resize(4 + kRecordSealBytes + bytes.size());
    auto* nonce = reinterpret_cast<unsigned char*>(entry.data() + 4);
    randombytes_buf(nonce, kRecordNonceBytes);
    const EntryPlace place(offset);
    unsigned long long sealed = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kRecordNonceBytes, &sealed,
                                               reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                               place.bytes, sizeof place.bytes, nullptr, nonce, key.Bytes());
    return entry;
}

std::string EncodeRecordEntry(const wxString& text, const RecordKey& key, int64_t offset)
{
    return SealRecordBytes(Utf8Of(text), key, offset);
}

std::string EncodeRecordPair(const wxString& header, const wxString& payload, const RecordKey& key,
                             int64_t offset)
{
    const std::string first = EncodeRecordEntry(header, key, offset);
    if (first.empty())
        return std::string();
    const std::string second = EncodeRecordEntry(payload, key, offset + static_cast<int64_t>(first.size()));
    return second.empty() ? std::string() : first + second;
}

RecordReadResult ReadRecordPair(wxFFile& file, int64_t& offset, const RecordKey& key, wxString& header,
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
