// The frame layer of a collaboration session: what travels between a
// participant and the collaboration relay, with no socket and no session
// state. A frame is one UTF-8 text; a message is "/"-separated fields, the
// first naming its kind. On the wire every frame is sealed by the secured
// connection (securechannel.h). The relay (tools/collabrelay) and the
// session both build on it.
#pragma once

#include "foundation/folders.h"

#include <wx/string.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The relay's port unless a writer sets another. There is no default
// security word: the writer and the relay each must be given one.
inline constexpr int kDefaultServerPort = 2200;
// What the opening line carries where it once carried the security word:
// the word is proven in the secured connection's handshake instead.
inline constexpr const char* kSecurityWordMark = "*";

// The largest frame a reader accepts. The largest legitimate frames are the
// payload blocks (a prefix and 1024 bytes) and headers or chat lines, so
// anything near this bound is damage or hostility.
inline constexpr uint32_t kMaxFrameLength = 1024 * 1024;
// Pieces of a "DATA/" payload (characters) and blocks of a "ZDATA/" payload
// (bytes of the zlib stream).
inline constexpr size_t kDataPieceLength = 1024;
inline constexpr size_t kCompressedBlockLength = 1024;
// The most an inflated payload may hold: the upload limit of a session.
inline constexpr size_t kMaxInflatedLength = 104857600;

// Scrambles or unscrambles bytes in place with the session key: every second
// byte of the first half is swapped with its mirror, then each byte is mixed
// with the scrambling constant and the key, the key index starting at 0 for
// every frame. UnscrambleMessage undoes ScrambleMessage.
void ScrambleMessage(unsigned char* bytes, size_t length, const std::string& key);
void UnscrambleMessage(unsigned char* bytes, size_t length, const std::string& key);

// The 56-digit key every participant and the relay once shared.
std::string MakeScrambleKey();

// The scrambled form of frames, used neither on the wire (which carries
// sealed frames only) nor in the transaction record (sealed with a key of
// its own), kept as the reference a test checks recordings against.
// One frame of the UTF-8 text: its length, then the scrambled bytes. The
// text must not be longer than kMaxFrameLength, or no reader takes it.
std::string EncodeFrame(const std::string& utf8, const std::string& key);

// Takes frames off a byte stream that arrives in pieces of any size.
class FrameReader {
public:
    enum class Result { NeedMore, Frame, BadLength };

    explicit FrameReader(std::string key);

    void Append(const void* data, size_t n);
    // Lowers (or raises back, up to kMaxFrameLength) the longest frame
    // taken; a longer one answers BadLength.
    void SetMaxLength(uint32_t length) { m_maxLength = std::min(length, kMaxFrameLength); }
    // Frame: frameText holds the next frame's unscrambled text (which may
    // hold zero bytes; readers of messages stop at the first). NeedMore: the
    // next frame has not arrived whole. BadLength: the next length exceeds
    // the longest frame taken; nothing was allocated for it, and the stream cannot be
    // read on (every later call answers BadLength again).
    Result Next(std::string& frameText);
    // Bytes received and not yet taken as frames.
    size_t Buffered() const;

private:
    std::string m_key;
    std::string m_buffer;
    size_t m_start = 0;  // first byte of m_buffer not yet taken
    uint32_t m_maxLength = kMaxFrameLength;
};

// The "DATA/" frames' texts of a payload: pieces of at most
// kDataPieceLength characters in UTF-8; none for an empty text.
std::vector<std::string> SplitDataPieces(const wxString& text);

// The "ZDATA/" frames' texts of a payload: the text's UTF-8 bytes compressed
// at the default level with the zlib header, in blocks of at most
// kCompressedBlockLength bytes. False, and no frames, when compression fails.
bool CompressBlocks(const wxString& text, std::vector<std::string>& frames);

// Inflates a zlib or gzip stream to its end and reads the bytes as UTF-8.
// False, with text unchanged, when the stream is damaged or cut short, or
// would inflate to more than kMaxInflatedLength bytes; true with the decoded
// text (empty when the stream held nothing) otherwise.
bool InflatePayload(const std::string& compressed, wxString& text);

// Names travel as Base64 of their UTF-8 bytes (standard alphabet, padded, no
// line breaks). Decoding text that is not strict Base64, or bytes that are
// not UTF-8, gives an empty text.
wxString EncodeText(const wxString& text);
wxString DecodeText(const wxString& base64);

// The "/"-separated fields of a message, counted as the toolkit's tokenizer
// counts them: empty fields between separators count, empty fields at the
// end do not (a message of separators alone is one empty field), an empty
// message has none. SplitFields is the same on UTF-8 bytes.
std::vector<wxString> SplitMessage(const wxString& message);
std::vector<std::string> SplitFields(const std::string& message);

// A DOWNLOAD's file name from the relay must pass IsPlainFileName
// (foundation/folders.h) before it is joined to the cache folder.
