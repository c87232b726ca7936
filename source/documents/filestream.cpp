#include "documents/filestream.h"

#include "foundation/textutil.h"
#include "foundation/version.h"

#include <wx/debug.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

const char kMagic[] = "ORVANE";

// ---- MD5 (RFC 1321)

uint32_t RotateLeft(uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}

const int kShifts[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                         5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                         4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                         6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

const uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613,
    0xfd469501, 0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193,
    0xa679438e, 0x49b40821, 0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d,
    0x02441453, 0xd8a1e681, 0xe7d3fbc8, 0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a, 0xfffa3942, 0x8771f681, 0x6d9d6122,
    0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70, 0x289b7ec6, 0xeaa127fa,
    0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665, 0xf4292244,
    0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb,
    0xeb86d391};

void MD5Block(uint32_t state[4], const uint8_t* block)
{
    uint32_t m[16];
    for (int k = 0; k < 16; ++k)
        m[k] = uint32_t(block[k * 4]) | uint32_t(block[k * 4 + 1]) << 8 |
               uint32_t(block[k * 4 + 2]) << 16 | uint32_t(block[k * 4 + 3]) << 24;
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int k = 0; k < 64; ++k) {
        uint32_t f;
        int g;
        if (k < 16) {
            f = (b & c) | (~b & d);
            g = k;
        } else if (k < 32) {
            f = (d & b) | (~d & c);
            g = (5 * k + 1) % 16;
        } else if (k < 48) {
            f = b ^ c ^ d;
            g = (3 * k + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * k) % 16;
        }
        const uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kSines[k] + m[g], kShifts[k]);
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

std::string ToUtf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

// The length of the UTF-8 sequence that starts with the byte, 1 for a
// byte that starts none (so a damaged text still moves on).
size_t Utf8SequenceLength(uint8_t lead)
{
    if (lead >= 0xF0)
        return 4;
    if (lead >= 0xE0)
        return 3;
    if (lead >= 0xC0)
        return 2;
    return 1;
}

}  // namespace

void RC4SetKey(RC4State& state, const uint8_t* key, size_t length)
{
    for (int k = 0; k < 256; ++k)
        state.s[k] = static_cast<uint8_t>(k);
    uint8_t j = 0;
    for (int k = 0; k < 256; ++k) {
        j = static_cast<uint8_t>(j + state.s[k] + key[k % length]);
        std::swap(state.s[k], state.s[j]);
    }
    state.i = 0;
    state.j = 0;
}

void RC4Crypt(RC4State& state, const uint8_t* input, uint8_t* output, size_t length)
{
    uint8_t i = state.i;
    uint8_t j = state.j;
    for (size_t n = 0; n < length; ++n) {
        i = static_cast<uint8_t>(i + 1);
        j = static_cast<uint8_t>(j + state.s[i]);
        std::swap(state.s[i], state.s[j]);
        output[n] = input[n] ^ state.s[static_cast<uint8_t>(state.s[i] + state.s[j])];
    }
    state.i = i;
    state.j = j;
}

std::string MD5HexDigest(const std::string& bytes)
{
    uint32_t state[4] = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    std::vector<uint8_t> message(bytes.begin(), bytes.end());
    const uint64_t bit_length = uint64_t(bytes.size()) * 8;
    message.push_back(0x80);
    while (message.size() % 64 != 56)
        message.push_back(0);
    for (int k = 0; k < 8; ++k)
        message.push_back(static_cast<uint8_t>(bit_length >> (8 * k)));
    for (size_t at = 0; at < message.size(); at += 64)
        MD5Block(state, message.data() + at);

    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    for (uint32_t word : state) {
        for (int k = 0; k < 4; ++k) {
            const uint8_t byte = static_cast<uint8_t>(word >> (8 * k));
            hex += kHex[byte >> 4];
            hex += kHex[byte & 15];
        }
    }
    return hex;
}

std::string HashDocumentPassword(const wxString& password)
{
    return MD5HexDigest(ToUtf8(password)).substr(0, 14);
}

size_t CountUtf8Bytes(const wxString& text)
{
    return text.utf8_str().length();
}

std::string HintBytesForHeader(const wxString& hint)
{
    const std::string bytes = ToUtf8(hint);
    size_t kept = 0;
    while (kept < bytes.size()) {
        const size_t next = kept + Utf8SequenceLength(static_cast<uint8_t>(bytes[kept]));
        if (next > EncryptedDocumentHeader::kMaxHintBytes)
            break;
        kept = next;
    }
    return bytes.substr(0, std::min(kept, bytes.size()));
}

void FillRandomBytes(uint8_t* bytes, size_t count)
{
    std::random_device source;
    std::uniform_int_distribution<int> byte(0, 255);
    for (size_t k = 0; k < count; ++k)
        bytes[k] = static_cast<uint8_t>(byte(source));
}

// ---- VLFileOutputStream

VLFileOutputStream::VLFileOutputStream(const wxString& file_name, const wxString& password,
                                       const wxString& hint)
    : wxFileOutputStream(file_name)
{
    if (!password.empty())
        SetEncryptionKey(password, hint);
}

VLFileOutputStream::VLFileOutputStream(int fd, const wxString& password, const wxString& hint)
    : wxFileOutputStream(fd)
{
    if (!password.empty())
        SetEncryptionKey(password, hint);
}

bool VLFileOutputStream::SetEncryptionKey(const wxString& password, const wxString& hint)
{
    DocumentSalt salt;
    HeaderFiller filler;
    FillRandomBytes(salt.data(), salt.size());
    FillRandomBytes(filler.data(), filler.size());
    return SetEncryptionKey(password, hint, salt, filler);
}

bool VLFileOutputStream::SetEncryptionKey(const wxString& password, const wxString& hint,
                                          const DocumentSalt& salt, const HeaderFiller& filler)
{
    using H = EncryptedDocumentHeader;
    wxCHECK_MSG(IsOk(), false, "VLFileOutputStream::IsOk() failed");
    const wxFileOffset position = TellO();
    wxCHECK_MSG(position == wxInvalidOffset || position <= 0, false,
                "SetEncryption() failed: stream not at 0");
    const std::string key_text = HashDocumentPassword(password);
    if (password.empty() || key_text.empty())
        return true;

    uint8_t header[H::kSize];
    std::memcpy(header, kMagic, H::kMagicSize);
    header[H::kVersionOffset] = static_cast<uint8_t>(GetFileFormatVersion());
    header[H::kFlagOffset] = 1;
    std::memcpy(header + H::kSaltOffset, salt.data(), salt.size());
    std::memcpy(header + H::kHintLengthOffset, filler.data(), filler.size());
    const std::string hint_bytes = HintBytesForHeader(hint);
    header[H::kHintLengthOffset] = static_cast<uint8_t>(hint_bytes.size());
    std::memcpy(header + H::kHintOffset, hint_bytes.data(), hint_bytes.size());
    RC4SetKey(m_rc4, salt.data(), salt.size());
    RC4Crypt(m_rc4, header + H::kHintOffset, header + H::kHintOffset, hint_bytes.size());
    Write(header, H::kSize);
    if (LastWrite() != H::kSize)
        return false;

    std::string body_key = key_text;
    body_key.append(reinterpret_cast<const char*>(salt.data()), salt.size());
    RC4SetKey(m_rc4, reinterpret_cast<const uint8_t*>(body_key.data()), body_key.size());
    m_enciphered = true;
    return true;
}

size_t VLFileOutputStream::OnSysWrite(const void* buffer, size_t size)
{
    if (!m_enciphered)
        return wxFileOutputStream::OnSysWrite(buffer, size);
    std::vector<uint8_t> copy(size);
    RC4Crypt(m_rc4, static_cast<const uint8_t*>(buffer), copy.data(), size);
    return wxFileOutputStream::OnSysWrite(copy.data(), size);
}

// ---- VLFileInputStream

VLFileInputStream::VLFileInputStream(const wxString& file_name) : wxFileInputStream(file_name)
{
    if (IsOk())
        CheckForEncryption();
}

void VLFileInputStream::CheckForEncryption()
{
    using H = EncryptedDocumentHeader;
    if (m_enciphered)
        return;
    wxCHECK_RET(IsOk(), "VLFileInputStream::IsOk() failed");
    wxCHECK_RET(TellI() == 0, "CheckForEncryption() failed: stream not at 0");
    uint8_t header[H::kSize];
    Read(header, H::kSize);
    const bool recognised = LastRead() == H::kSize &&
                            std::memcmp(header, kMagic, H::kMagicSize) == 0 &&
                            static_cast<int8_t>(header[H::kVersionOffset]) >= H::kLowestVersion &&
                            header[H::kFlagOffset] == 1;
    if (!recognised) {
        // A short file leaves the end-of-file state behind; start afresh.
        Reset();
        SeekI(0);
        return;
    }
    std::memcpy(m_salt.data(), header + H::kSaltOffset, m_salt.size());
    const size_t hint_length = std::min<size_t>(header[H::kHintLengthOffset], H::kMaxHintBytes);
    RC4SetKey(m_rc4, m_salt.data(), m_salt.size());
    RC4Crypt(m_rc4, header + H::kHintOffset, header + H::kHintOffset, hint_length);
    // Another writer may have cut a long hint inside a character: its
    // valid start is kept.
    const uint8_t* hint = header + H::kHintOffset;
    const size_t valid = ValidUtf8PrefixLength(hint, hint_length);
    if (valid > 0)
        m_hint = wxString::FromUTF8Unchecked(reinterpret_cast<const char*>(hint), valid);
    m_enciphered = true;
}

void VLFileInputStream::SetDecryptionKey(const wxString& password)
{
    std::string key = HashDocumentPassword(password);
    key.append(reinterpret_cast<const char*>(m_salt.data()), m_salt.size());
    RC4SetKey(m_rc4, reinterpret_cast<const uint8_t*>(key.data()), key.size());
}

size_t VLFileInputStream::OnSysRead(void* buffer, size_t size)
{
    const size_t count = wxFileInputStream::OnSysRead(buffer, size);
    if (m_enciphered && count > 0)
        RC4Crypt(m_rc4, static_cast<uint8_t*>(buffer), static_cast<uint8_t*>(buffer), count);
    return count;
}
