#include "collab/collabframe.h"

#include <wx/base64.h>

#include <zlib.h>

#include <cstring>
#include <utility>

namespace {

// Mixed into every byte of a frame with the key.
constexpr unsigned char kScrambleConstant = 0xA7;

// Every second byte of the first half swaps with its mirror; the swap is its
// own inverse.
void SwapHalves(unsigned char* bytes, size_t length)
{
    for (size_t i = 0; i < length / 2; i += 2) {
        std::swap(bytes[i], bytes[length - 1 - i]);
    }
}

unsigned char KeyByte(const std::string& key, size_t& j)
{
    if (key.empty()) {
        return 0;
    }
    const unsigned char byte = static_cast<unsigned char>(key[j]);
    j = (j + 1) % key.size();
    return byte;
}

uint32_t ReadLength(const char* bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8)
        | (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}

std::string ToUtf8(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

wxString FromUtf8(const std::string& bytes)
{
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

}  // namespace

void ScrambleMessage(unsigned char* bytes, size_t length, const std::string& key)
{
    SwapHalves(bytes, length);
    size_t j = 0;
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<unsigned char>((bytes[i] ^ kScrambleConstant) + KeyByte(key, j));
    }
}

void UnscrambleMessage(unsigned char* bytes, size_t length, const std::string& key)
{
    size_t j = 0;
    for (size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<unsigned char>((bytes[i] - KeyByte(key, j)) ^ kScrambleConstant);
    }
    SwapHalves(bytes, length);
}

std::string MakeScrambleKey()
{
    static constexpr int kKeyParts[8] = {4817263, 9035172, 2764918, 6183540,
                                         3592017, 8241693, 5370426, 7926351};
    std::string key;
    for (int part : kKeyParts) {
        key += std::to_string(part);
    }
    return key;
}

std::string EncodeFrame(const std::string& utf8, const std::string& key)
{
    const auto n = static_cast<uint32_t>(utf8.size());
    std::string frame;
    frame.reserve(4 + utf8.size());
    for (int shift = 0; shift < 32; shift += 8) {
        frame += static_cast<char>((n >> shift) & 0xFF);
    }
    frame += utf8;
    ScrambleMessage(reinterpret_cast<unsigned char*>(frame.data() + 4), utf8.size(), key);
    return frame;
}

FrameReader::FrameReader(std::string key) : m_key(std::move(key)) {}

void FrameReader::Append(const void* data, size_t n)
{
    if (m_start > 0) {
        m_buffer.erase(0, m_start);
        m_start = 0;
    }
    m_buffer.append(static_cast<const char*>(data), n);
}

FrameReader::Result FrameReader::Next(std::string& frameText)
{
    if (Buffered() < 4) {
        return Result::NeedMore;
    }
    const uint32_t length = ReadLength(m_buffer.data() + m_start);
    if (length > m_maxLength) {
        return Result::BadLength;
    }
    if (Buffered() - 4 < length) {
        return Result::NeedMore;
    }
    frameText.assign(m_buffer, m_start + 4, length);
    UnscrambleMessage(reinterpret_cast<unsigned char*>(frameText.data()), length, m_key);
    m_start += 4 + length;
    return Result::Frame;
}

size_t FrameReader::Buffered() const
{
    return m_buffer.size() - m_start;
}

std::vector<std::string> SplitDataPieces(const wxString& text)
{
    std::vector<std::string> frames;
    for (size_t start = 0; start < text.length(); start += kDataPieceLength) {
        frames.push_back("DATA/" + ToUtf8(text.Mid(start, kDataPieceLength)));
    }
    return frames;
}

bool CompressBlocks(const wxString& text, std::vector<std::string>& frames)
{
    const std::string bytes = ToUtf8(text);
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::string compressed(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
                  reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uLong>(bytes.size()),
                  Z_DEFAULT_COMPRESSION)
        != Z_OK) {
        return false;
    }
    compressed.resize(size);
    frames.clear();
    for (size_t start = 0; start < compressed.size(); start += kCompressedBlockLength) {
        frames.push_back("ZDATA/" + compressed.substr(start, kCompressedBlockLength));
    }
    return true;
}

bool InflatePayload(const std::string& compressed, wxString& text)
{
    z_stream stream{};
    // 15 window bits, plus 32: a zlib or a gzip header, whichever is there.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        return false;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());
    std::string out;
    char block[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(block);
        stream.avail_out = sizeof block;
        status = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = sizeof block - stream.avail_out;
        if (out.size() + produced > kMaxInflatedLength) {
            status = Z_MEM_ERROR;
            break;
        }
        out.append(block, produced);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END) {
        return false;
    }
    text = FromUtf8(out);
    return true;
}

wxString EncodeText(const wxString& text)
{
    const std::string bytes = ToUtf8(text);
    return wxBase64Encode(bytes.data(), bytes.size());
}

wxString DecodeText(const wxString& base64)
{
    wxString ascii(base64);
    for (auto it = ascii.begin(); it != ascii.end(); ++it) {
        if (static_cast<wxUniChar>(*it).GetValue() > 0x7F) {
            *it = '_';
        }
    }
    size_t errorAt = 0;
    const wxMemoryBuffer bytes = wxBase64Decode(ascii, wxBase64DecodeMode_Strict, &errorAt);
    if (bytes.IsEmpty()) {
        return wxString();
    }
    return wxString::FromUTF8(static_cast<const char*>(bytes.GetData()), bytes.GetDataLen());
}

std::vector<std::string> SplitFields(const std::string& message)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t slash = message.find('/', start);
        fields.push_back(message.substr(start, slash == std::string::npos ? slash : slash - start));
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    // As the toolkit's tokenizer counts: empty fields at the end do not
    // count, though a message of separators alone is one empty field.
    while (!fields.empty() && fields.back().empty()) {
        fields.pop_back();
    }
    if (fields.empty() && !message.empty()) {
        fields.emplace_back();
    }
    return fields;
}

std::vector<wxString> SplitMessage(const wxString& message)
{
    std::vector<wxString> fields;
    for (const std::string& field : SplitFields(ToUtf8(message))) {
        fields.push_back(FromUtf8(field));
    }
    return fields;
}
