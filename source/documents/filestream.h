// The file streams through which every native document is read and written.
// Without a password they pass bytes through unchanged. With one, the file
// starts with a 76-byte header (magic, version, flag, salt, hint) and every
// later byte is enciphered with RC4 under a key made from the password and
// the salt. The scheme keeps casual readers out; it is no strong encryption.
// Both streams declare themselves not seekable, so the zip reader and writer
// above them work in one pass and the keystream runs in file order.
#pragma once

#include <wx/string.h>
#include <wx/wfstream.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The layout of the header of a password-protected document.
struct EncryptedDocumentHeader {
    static constexpr size_t kSize = 76;
    static constexpr size_t kMagicSize = 6;
    static constexpr size_t kVersionOffset = 6;
    static constexpr size_t kFlagOffset = 7;
    static constexpr size_t kSaltOffset = 8;
    static constexpr size_t kSaltSize = 4;
    static constexpr size_t kHintLengthOffset = 12;
    static constexpr size_t kHintOffset = 13;
    static constexpr size_t kMaxHintBytes = 63;
    // The lowest version byte a reader takes as a header.
    static constexpr int kLowestVersion = 41;
};

using DocumentSalt = std::array<uint8_t, EncryptedDocumentHeader::kSaltSize>;
// The random bytes of a header after the salt (hint field and its filler).
using HeaderFiller = std::array<uint8_t, EncryptedDocumentHeader::kSize - 12>;

struct RC4State {
    uint8_t s[256];
    uint8_t i = 0;
    uint8_t j = 0;
};

// The standard RC4 key schedule; i and j start at 0.
void RC4SetKey(RC4State& state, const uint8_t* key, size_t length);
// Combines the running keystream with input into output (may be the same
// buffer); the state runs on.
void RC4Crypt(RC4State& state, const uint8_t* input, uint8_t* output, size_t length);

// The MD5 digest (RFC 1321) of the bytes as 32 lowercase hex digits.
std::string MD5HexDigest(const std::string& bytes);
// The first 14 hex digits of the MD5 digest of the password's UTF-8 bytes.
std::string HashDocumentPassword(const wxString& password);

// The hint's UTF-8 bytes cut at a character boundary so that they fit the
// header's 63 bytes.
std::string HintBytesForHeader(const wxString& hint);
// The number of UTF-8 bytes of a text, as the header counts a hint.
size_t CountUtf8Bytes(const wxString& text);

// Bytes from the system's random source.
void FillRandomBytes(uint8_t* bytes, size_t count);

class VLFileOutputStream : public wxFileOutputStream {
public:
    // Creates or truncates the file; with a password writes the header.
    VLFileOutputStream(const wxString& file_name, const wxString& password,
                       const wxString& hint);
    // Takes over an open file descriptor (a file created exclusively).
    VLFileOutputStream(int fd, const wxString& password, const wxString& hint);

    bool IsSeekable() const override { return false; }
    bool IsEnciphered() const { return m_enciphered; }

    // Writes the header with a fresh random salt and keys the body cipher.
    // False when the stream is not open or not at its start. An empty
    // password leaves the stream plain.
    bool SetEncryptionKey(const wxString& password, const wxString& hint);
    // The same with the salt and the header's random bytes given.
    bool SetEncryptionKey(const wxString& password, const wxString& hint,
                          const DocumentSalt& salt, const HeaderFiller& filler);

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override;

private:
    bool m_enciphered = false;
    RC4State m_rc4{};
};

class VLFileInputStream : public wxFileInputStream {
public:
    // Opens the file and recognises the header of a protected document.
    explicit VLFileInputStream(const wxString& file_name);

    bool IsSeekable() const override { return false; }
    bool IsEnciphered() const { return m_enciphered; }
    // The stored hint of a protected document (empty otherwise).
    const wxString& GetHint() const { return m_hint; }

    // Reads the header when the file starts with one; otherwise the stream
    // stays at its first byte and reads plainly.
    void CheckForEncryption();
    // Keys the body cipher; call before the first read of a protected file.
    void SetDecryptionKey(const wxString& password);

protected:
    size_t OnSysRead(void* buffer, size_t size) override;

private:
    bool m_enciphered = false;
    RC4State m_rc4{};
    DocumentSalt m_salt{};
    wxString m_hint;
};
