#include "documents/filestream.h"

#include "harness/wx_test_environment.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <cstring>
#include <string>

namespace {

const char kSecret[] = "Secret-42";

wxString TestFile(const wxString& name)
{
    return MakeTestFolder() + wxFILE_SEP_PATH + name;
}

void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

// Reads the whole body of the stream in blocks of the given size.
std::string ReadAll(VLFileInputStream& stream, size_t block)
{
    std::string out;
    std::string buffer(block, '\0');
    for (;;) {
        stream.Read(buffer.data(), block);
        out.append(buffer.data(), stream.LastRead());
        if (stream.LastRead() == 0)
            return out;
    }
}

TEST(MD5HexDigest, KnownAnswers)
{
    EXPECT_EQ(MD5HexDigest(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MD5HexDigest("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MD5HexDigest("12345678901234567890123456789012345678901234567890123456789012345678"
                           "901234567890"),
              "57edf4a22be3c955ac49da2e2107b67a");
    EXPECT_EQ(HashDocumentPassword(kSecret), "7bdc490fcced18");
}

// Header and first body bytes for a fixed password, hint, salt and filler,
// computed independently from the header layout, MD5 and RC4.
TEST(VLFileOutputStream, HeaderAndBodyMatchTheKnownAnswer)
{
    const wxString path = TestFile("known.orvane");
    const DocumentSalt salt = {0x9a, 0x01, 0xfe, 0x37};
    HeaderFiller filler;
    for (size_t k = 0; k < filler.size(); ++k)
        filler[k] = static_cast<uint8_t>(100 + k);
    const std::string body = "PK\x03\x04 first body bytes";
    {
        VLFileOutputStream stream(path, wxString(), wxString());
        ASSERT_TRUE(stream.SetEncryptionKey(kSecret, wxString::FromUTF8("Bront\xC3\xAB's caf\xC3\xA9"),
                                            salt, filler));
        // Written in two blocks: the keystream runs on between them.
        stream.Write(body.data(), 5);
        stream.Write(body.data() + 5, body.size() - 5);
    }
    const std::string expected(
        "\x4f\x52\x56\x41\x4e\x45\x2a\x01\x9a\x01\xfe\x37\x0f\xa9\x17\x06"
        "\xad\x13\x6b\x36\xd7\x29\xd8\x1b\xd1\xcf\x7e\x5e\x74\x75\x76\x77"
        "\x78\x79\x7a\x7b\x7c\x7d\x7e\x7f\x80\x81\x82\x83\x84\x85\x86\x87"
        "\x88\x89\x8a\x8b\x8c\x8d\x8e\x8f\x90\x91\x92\x93\x94\x95\x96\x97"
        "\x98\x99\x9a\x9b\x9c\x9d\x9e\x9f\xa0\xa1\xa2\xa3\x4c\xd2\x5f\x7d"
        "\x71\xa2\xc8\x3d\xd5\x56\x7a\xd9\x74\xb7\x1e\xfd\x12\xd1\x23\x84"
        "\x11",
        97);
    EXPECT_EQ(ReadFileBytes(path), expected);

    VLFileInputStream in(path);
    ASSERT_TRUE(in.IsEnciphered());
    EXPECT_EQ(in.GetHint(), wxString::FromUTF8("Bront\xC3\xAB's caf\xC3\xA9"));
    in.SetDecryptionKey(kSecret);
    EXPECT_EQ(ReadAll(in, 7), body);
}

TEST(VLFileStreams, EncipheredBodyReadsBackInBlocksOfAnySize)
{
    const wxString path = TestFile("body.orvane");
    std::string body;
    for (int k = 0; k < 5000; ++k)
        body += static_cast<char>(k * 7 % 251);
    {
        VLFileOutputStream stream(path, kSecret, "hint");
        ASSERT_TRUE(stream.IsEnciphered());
        stream.Write(body.data(), body.size());
    }
    EXPECT_EQ(ReadFileBytes(path).size(), EncryptedDocumentHeader::kSize + body.size());
    for (size_t block : {1u, 13u, 76u, 4096u, 10000u}) {
        VLFileInputStream in(path);
        in.SetDecryptionKey(kSecret);
        EXPECT_EQ(ReadAll(in, block), body) << "block " << block;
    }
    VLFileInputStream wrong(path);
    wrong.SetDecryptionKey("secret-42");
    EXPECT_NE(ReadAll(wrong, 100), body);
}

TEST(VLFileStreams, WithoutPasswordTheBytesPassUnchanged)
{
    const wxString path = TestFile("plain.orvane");
    {
        VLFileOutputStream stream(path, wxString(), "ignored");
        EXPECT_FALSE(stream.IsEnciphered());
        stream.Write("PK\x03\x04", 4);
    }
    EXPECT_EQ(ReadFileBytes(path), std::string("PK\x03\x04", 4));
    VLFileInputStream in(path);
    EXPECT_FALSE(in.IsEnciphered());
    EXPECT_EQ(ReadAll(in, 3), std::string("PK\x03\x04", 4));
}

TEST(VLFileInputStream, OnlyAValidHeaderIsRecognised)
{
    std::string header = "ORVANE";
    header += static_cast<char>(42);
    header += static_cast<char>(1);
    header += std::string(68, 'x');
    header[12] = 3;
    struct Case {
        const char* what;
        size_t offset;
        char value;
        bool recognised;
    } cases[] = {
        {"valid", 0, 'O', true},
        {"version 41", 6, 41, true},
        {"version 127", 6, 127, true},
        {"version 40", 6, 40, false},
        {"version byte read as negative", 6, static_cast<char>(200), false},
        {"flag 0", 7, 0, false},
        {"wrong magic", 0, 'X', false},
    };
    for (const Case& c : cases) {
        std::string bytes = header + "body";
        bytes[c.offset] = c.value;
        const wxString path = TestFile("header.orvane");
        WriteBytes(path, bytes);
        VLFileInputStream in(path);
        EXPECT_EQ(in.IsEnciphered(), c.recognised) << c.what;
        if (!c.recognised) {
            EXPECT_EQ(ReadAll(in, 10), bytes) << c.what;
        }
    }
    const wxString short_path = TestFile("short.orvane");
    WriteBytes(short_path, header.substr(0, 40));
    VLFileInputStream short_file(short_path);
    EXPECT_FALSE(short_file.IsEnciphered());
    EXPECT_EQ(ReadAll(short_file, 16), header.substr(0, 40));
}

TEST(HintBytesForHeader, HintIsCutAtACharacterBoundaryWithin63Bytes)
{
    EXPECT_EQ(HintBytesForHeader(wxString(70, 'a')), std::string(63, 'a'));
    // 62 ASCII bytes and a two-byte letter would need 64: the letter goes.
    const wxString hint = wxString(62, 'a') + wxString::FromUTF8("\xC3\xA9");
    EXPECT_EQ(HintBytesForHeader(hint), std::string(62, 'a'));
    // 21 three-byte characters fill 63 bytes exactly.
    wxString euros;
    for (int k = 0; k < 22; ++k)
        euros += wxString::FromUTF8("\xE2\x82\xAC");
    EXPECT_EQ(HintBytesForHeader(euros).size(), 63u);
    EXPECT_EQ(wxString::FromUTF8(HintBytesForHeader(euros).c_str()).length(), 21u);
    EXPECT_EQ(CountUtf8Bytes(euros), 66u);

    const wxString path = TestFile("hint.orvane");
    {
        VLFileOutputStream stream(path, kSecret, hint);
    }
    VLFileInputStream in(path);
    EXPECT_EQ(in.GetHint(), wxString(62, 'a'));
}

// Another writer cuts a long hint at 63 bytes, possibly inside a character,
// or stores bytes that are no UTF-8 at all: the valid start is the hint.
TEST(VLFileInputStream, HintCutInsideACharacterKeepsItsValidStart)
{
    using H = EncryptedDocumentHeader;
    struct Case {
        const char* what;
        std::string stored;
        std::string expected;
    } cases[] = {
        {"two-byte letter cut", std::string(62, 'a') + "\xC3", std::string(62, 'a')},
        {"three-byte sign cut after two bytes", std::string(61, 'b') + "\xE2\x82",
         std::string(61, 'b')},
        {"four-byte character cut after three", "caf\xC3\xA9 \xF0\x9F\x8E", "caf\xC3\xA9 "},
        {"a stray byte in the middle", "ok\xFFok", "ok"},
        {"a code point beyond U+10FFFF", "x\xF4\x90\x80\x80", "x"},
        {"whole hint", "caf\xC3\xA9", "caf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        std::string header(H::kSize, 'z');
        std::memcpy(header.data(), "ORVANE", H::kMagicSize);
        header[H::kVersionOffset] = 42;
        header[H::kFlagOffset] = 1;
        const uint8_t salt[H::kSaltSize] = {1, 2, 3, 4};
        std::memcpy(header.data() + H::kSaltOffset, salt, sizeof salt);
        header[H::kHintLengthOffset] = static_cast<char>(c.stored.size());
        RC4State rc4;
        RC4SetKey(rc4, salt, sizeof salt);
        RC4Crypt(rc4, reinterpret_cast<const uint8_t*>(c.stored.data()),
                 reinterpret_cast<uint8_t*>(header.data() + H::kHintOffset), c.stored.size());
        const wxString path = TestFile("cut-hint.orvane");
        WriteBytes(path, header + "body");
        VLFileInputStream in(path);
        ASSERT_TRUE(in.IsEnciphered()) << c.what;
        EXPECT_EQ(in.GetHint(), wxString::FromUTF8(c.expected)) << c.what;
    }
}

TEST(VLFileOutputStream, SaltComesFromTheRandomSource)
{
    const wxString first = TestFile("a.orvane");
    const wxString second = TestFile("b.orvane");
    {
        VLFileOutputStream a(first, kSecret, wxString());
        VLFileOutputStream b(second, kSecret, wxString());
    }
    const std::string a = ReadFileBytes(first);
    const std::string b = ReadFileBytes(second);
    ASSERT_EQ(a.size(), EncryptedDocumentHeader::kSize);
    // Two saves within one second still draw different salts and fillers.
    EXPECT_NE(a.substr(8, 4) + a.substr(13), b.substr(8, 4) + b.substr(13));
    EXPECT_EQ(a[12], 0);
}

}  // namespace
