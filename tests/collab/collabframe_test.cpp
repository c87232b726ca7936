#include "collab/collabframe.h"

#include <gtest/gtest.h>
#include <wx/tokenzr.h>

#include <zlib.h>

#include <random>

namespace {

std::string RandomBytes(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(random() & 0xFF);
    }
    return bytes;
}

// Letters that compress poorly, so that a payload spans several blocks.
wxString RandomLetters(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    wxString text;
    for (size_t i = 0; i < n; ++i) {
        text += wxUniChar(static_cast<int>('a' + random() % 26));
    }
    return text;
}

std::string Deflate(const std::string& bytes, int windowBits, int level = Z_DEFAULT_COMPRESSION)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, level, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string Scrambled(std::string bytes, const std::string& key)
{
    ScrambleMessage(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), key);
    return bytes;
}

std::string Unscrambled(std::string bytes, const std::string& key)
{
    UnscrambleMessage(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size(), key);
    return bytes;
}

TEST(CollabFrameTest, KeyIsFiftySixDigits)
{
    const std::string key = MakeScrambleKey();
    EXPECT_EQ(key.size(), 56u);
    EXPECT_EQ(key.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(MakeScrambleKey(), key);
}

TEST(CollabFrameTest, UnscrambleUndoesScrambleAtEveryLength)
{
    const std::string key = MakeScrambleKey();
    for (size_t n : {0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 55u, 56u, 57u, 1030u, 4096u}) {
        const std::string original = RandomBytes(n, static_cast<unsigned>(n));
        const std::string scrambled = Scrambled(original, key);
        if (n > 0) {
            EXPECT_NE(scrambled, original) << n;
        }
        EXPECT_EQ(Unscrambled(scrambled, key), original) << n;
    }
}

// Without a key the mixing is a plain XOR with one constant, so the order of
// the bytes after scrambling shows which places were swapped.
TEST(CollabFrameTest, SwapsEverySecondByteOfTheFirstHalf)
{
    const std::vector<std::vector<int>> orders = {
        {0}, {1, 0}, {2, 1, 0}, {3, 1, 2, 0}, {4, 1, 2, 3, 0}, {5, 1, 3, 2, 4, 0},
    };
    const unsigned char constant = static_cast<unsigned char>(Scrambled(std::string(1, '\0'), "")[0]);
    for (const std::vector<int>& order : orders) {
        std::string bytes;
        for (size_t i = 0; i < order.size(); ++i) {
            bytes += static_cast<char>(i);
        }
        const std::string scrambled = Scrambled(bytes, "");
        std::vector<int> got;
        for (char c : scrambled) {
            got.push_back(static_cast<unsigned char>(c) ^ constant);
        }
        EXPECT_EQ(got, order) << "length " << order.size();
    }
}

TEST(CollabFrameTest, KeyIndexRestartsForEveryFrameAndWrapsAtTheKeyLength)
{
    const std::string key = MakeScrambleKey();
    // Zero bytes are not moved by the swaps: byte i shows key byte i % 56.
    const std::string zeros = Scrambled(std::string(120, '\0'), key);
    EXPECT_EQ(zeros[56], zeros[0]);
    EXPECT_EQ(zeros[113], zeros[1]);
    EXPECT_NE(zeros[0], zeros[1]);
    EXPECT_EQ(EncodeFrame("PING", key), EncodeFrame("PING", key));
    EXPECT_EQ(EncodeFrame("PING", key).substr(4), Scrambled("PING", key));
}

TEST(CollabFrameTest, FrameLengthIsFourBytesLeastSignificantFirst)
{
    const std::string key = MakeScrambleKey();
    EXPECT_EQ(EncodeFrame("", key), std::string(4, '\0'));
    const std::string frame = EncodeFrame(std::string(300, 'x'), key);
    ASSERT_EQ(frame.size(), 304u);
    EXPECT_EQ(frame.substr(0, 4), std::string("\x2c\x01\x00\x00", 4));
}

TEST(CollabFrameTest, ReaderTakesFramesFedOneByteAtATime)
{
    const std::string key = MakeScrambleKey();
    const std::vector<std::string> texts = {"", "HOST/1/40200/0/none/QQ==/Qg==/word",
                                            "ZDATA/" + RandomBytes(1024, 7),
                                            std::string("MSG/a\0b", 7)};
    std::string stream;
    for (const std::string& text : texts) {
        stream += EncodeFrame(text, key);
    }
    FrameReader reader(key);
    std::vector<std::string> got;
    size_t needMore = 0;
    for (char byte : stream) {
        reader.Append(&byte, 1);
        std::string text;
        FrameReader::Result result;
        while ((result = reader.Next(text)) == FrameReader::Result::Frame) {
            got.push_back(text);
        }
        EXPECT_EQ(result, FrameReader::Result::NeedMore);
        ++needMore;
    }
    EXPECT_EQ(got, texts);
    EXPECT_EQ(reader.Buffered(), 0u);
    EXPECT_GT(needMore, texts.size());
}

TEST(CollabFrameTest, ReaderTakesSeveralFramesFromOneRead)
{
    const std::string key = MakeScrambleKey();
    const std::string stream = EncodeFrame("PING", key) + EncodeFrame("COMMIT", key) + EncodeFrame("SYN", key).substr(0, 5);
    FrameReader reader(key);
    reader.Append(stream.data(), stream.size());
    std::string text;
    ASSERT_EQ(reader.Next(text), FrameReader::Result::Frame);
    EXPECT_EQ(text, "PING");
    ASSERT_EQ(reader.Next(text), FrameReader::Result::Frame);
    EXPECT_EQ(text, "COMMIT");
    EXPECT_EQ(reader.Next(text), FrameReader::Result::NeedMore);
    EXPECT_EQ(reader.Buffered(), 5u);
    const std::string rest = EncodeFrame("SYN", key).substr(5);
    reader.Append(rest.data(), rest.size());
    ASSERT_EQ(reader.Next(text), FrameReader::Result::Frame);
    EXPECT_EQ(text, "SYN");
}

TEST(CollabFrameTest, ReaderRefusesALengthOverTheBoundBeforeItsText)
{
    const std::string key = MakeScrambleKey();
    const std::string largest = std::string(kMaxFrameLength, 'x');
    FrameReader reader(key);
    const std::string frame = EncodeFrame(largest, key);
    reader.Append(frame.data(), frame.size());
    std::string text;
    ASSERT_EQ(reader.Next(text), FrameReader::Result::Frame);
    EXPECT_EQ(text, largest);

    for (uint32_t length : {kMaxFrameLength + 1, 0xFFFFFFFFu}) {
        FrameReader bad(key);
        const unsigned char header[4] = {static_cast<unsigned char>(length), static_cast<unsigned char>(length >> 8),
                                         static_cast<unsigned char>(length >> 16),
                                         static_cast<unsigned char>(length >> 24)};
        bad.Append(header, 3);
        EXPECT_EQ(bad.Next(text), FrameReader::Result::NeedMore);
        bad.Append(header + 3, 1);
        EXPECT_EQ(bad.Next(text), FrameReader::Result::BadLength) << length;
        EXPECT_EQ(bad.Buffered(), 4u);
        bad.Append("abc", 3);
        EXPECT_EQ(bad.Next(text), FrameReader::Result::BadLength) << "stays refused";
    }
}

TEST(CollabFrameTest, DataPiecesHoldAtMost1024Characters)
{
    const wxString eAcute = wxString::FromUTF8("\xC3\xA9");
    const struct {
        size_t length;
        std::vector<size_t> pieces;
    } cases[] = {
        {0, {}}, {1, {1}}, {1023, {1023}}, {1024, {1024}}, {1025, {1024, 1}}, {2048, {1024, 1024}}, {2049, {1024, 1024, 1}},
    };
    for (const auto& c : cases) {
        for (const wxString& letter : {wxString("a"), eAcute}) {
            wxString text;
            for (size_t i = 0; i < c.length; ++i) {
                text += letter;
            }
            const std::vector<std::string> frames = SplitDataPieces(text);
            ASSERT_EQ(frames.size(), c.pieces.size()) << c.length;
            wxString joined;
            for (size_t i = 0; i < frames.size(); ++i) {
                ASSERT_EQ(frames[i].compare(0, 5, "DATA/"), 0);
                const wxString piece = wxString::FromUTF8(frames[i].substr(5));
                EXPECT_EQ(piece.length(), c.pieces[i]) << c.length;
                joined += piece;
            }
            EXPECT_EQ(joined, text);
        }
    }
}

TEST(CollabFrameTest, CompressedBlocksHoldAtMost1024BytesAndInflateBack)
{
    for (size_t length : {0u, 10u, 1000u, 1500u, 1800u, 5000u}) {
        const wxString text = RandomLetters(length, static_cast<unsigned>(length)) + wxString::FromUTF8(" \xE2\x80\x94 Zo\xC3\xAB");
        std::vector<std::string> frames;
        ASSERT_TRUE(CompressBlocks(text, frames));
        ASSERT_FALSE(frames.empty());
        std::string stream;
        for (size_t i = 0; i < frames.size(); ++i) {
            ASSERT_EQ(frames[i].compare(0, 6, "ZDATA/"), 0);
            if (i + 1 < frames.size()) {
                EXPECT_EQ(frames[i].size(), 1030u) << length;
            } else {
                EXPECT_LE(frames[i].size(), 1030u);
                EXPECT_GT(frames[i].size(), 6u);
            }
            stream += frames[i].substr(6);
        }
        EXPECT_EQ(static_cast<unsigned char>(stream[0]), 0x78) << "zlib header";
        EXPECT_EQ(stream, Deflate(std::string(text.utf8_str()), 15)) << "default level";
        wxString back;
        ASSERT_TRUE(InflatePayload(stream, back));
        EXPECT_EQ(back, text);
    }
}

TEST(CollabFrameTest, CompressedStreamsOfExactlyOneBlockAndOneByteMore)
{
    // Letters from one seed: each text is a prefix of the next, and each
    // letter adds less than a byte to the stream, so some length compresses
    // to every stream size around the block size.
    const wxString letters = RandomLetters(2400, 99);
    for (size_t streamSize : {kCompressedBlockLength, kCompressedBlockLength + 1}) {
        bool found = false;
        for (size_t n = 1200; n <= letters.length() && !found; ++n) {
            const wxString text = letters.Left(n);
            if (Deflate(std::string(text.utf8_str()), 15).size() != streamSize) {
                continue;
            }
            found = true;
            std::vector<std::string> frames;
            ASSERT_TRUE(CompressBlocks(text, frames));
            const std::vector<size_t> expected =
                streamSize == kCompressedBlockLength ? std::vector<size_t>{1030} : std::vector<size_t>{1030, 7};
            std::vector<size_t> sizes;
            for (const std::string& frame : frames) {
                sizes.push_back(frame.size());
            }
            EXPECT_EQ(sizes, expected);
        }
        EXPECT_TRUE(found) << streamSize;
    }
}

TEST(CollabFrameTest, InflateReadsGzipAndWholeBlocksToTheEnd)
{
    // 4096 bytes come out in whole 1024-byte blocks: reading stops at the
    // end of the stream, not at the first short block.
    const std::string text = std::string(RandomLetters(4096, 3).utf8_str());
    for (int windowBits : {15, 31}) {
        wxString back;
        ASSERT_TRUE(InflatePayload(Deflate(text, windowBits), back)) << windowBits;
        EXPECT_EQ(back, wxString::FromUTF8(text));
    }
}

TEST(CollabFrameTest, InflateRefusesDamagedShortAndOversizedStreams)
{
    const std::string stream = Deflate(std::string(RandomLetters(3000, 4).utf8_str()), 15);
    std::string damaged = stream;
    damaged[10] = static_cast<char>(damaged[10] ^ 0x55);
    const std::string oversized = Deflate(std::string(kMaxInflatedLength + 1, '\0'), 15, 1);
    for (const std::string& bad : {stream.substr(0, stream.size() / 2), damaged, std::string("not zlib"), std::string(),
                                   oversized}) {
        wxString text = "unchanged";
        EXPECT_FALSE(InflatePayload(bad, text)) << bad.size();
        EXPECT_EQ(text, "unchanged");
    }
    wxString text;
    EXPECT_TRUE(InflatePayload(Deflate(std::string(kMaxInflatedLength, '\0'), 15, 1), text)) << "at the bound";
    EXPECT_EQ(text.length(), kMaxInflatedLength);
}

TEST(CollabFrameTest, NamesTravelAsBase64OfUtf8)
{
    const struct {
        const char* utf8;
        const char* base64;
    } cases[] = {
        {"", ""}, {"Anna", "QW5uYQ=="}, {"Zo\xC3\xAB \xC3\x85ngstr\xC3\xB6m", "Wm/DqyDDhW5nc3Ryw7Zt"},
        {"\xE6\xBC\xA2\xF0\x9F\x8E\xAC", "5ryi8J+OrA=="},
    };
    for (const auto& c : cases) {
        const wxString text = wxString::FromUTF8(c.utf8);
        EXPECT_EQ(EncodeText(text), c.base64) << c.utf8;
        EXPECT_EQ(DecodeText(c.base64), text) << c.base64;
    }
    for (const wxString& bad : {wxString("abc"), wxString("QW5u YQ=="), wxString::FromUTF8("QW5u\xC3\xA9Q=="), wxString("/w==")}) {
        EXPECT_EQ(DecodeText(bad), "") << bad;
    }
}

TEST(CollabFrameTest, MessagesSplitAtEverySlashLikeTheToolkitTokenizer)
{
    const struct {
        const char* message;
        std::vector<const char*> fields;
    } cases[] = {
        {"HOST/1/40200/0/none/QQ==/Qg==/word", {"HOST", "1", "40200", "0", "none", "QQ==", "Qg==", "word"}},
        {"JOIN/1/40200/0/123/QQ==//word", {"JOIN", "1", "40200", "0", "123", "QQ==", "", "word"}},
        {"JOINED/QQ==/", {"JOINED", "QQ=="}},
        {"a//", {"a"}},
        {"a//b", {"a", "", "b"}},
        {"/a", {"", "a"}},
        {"/", {""}},
        {"//", {""}},
        {"PING", {"PING"}},
        {"", {}},
        {"MSG/p1/and/or", {"MSG", "p1", "and", "or"}},
    };
    for (const auto& c : cases) {
        const std::vector<wxString> fields = SplitMessage(c.message);
        const wxArrayString tokens = wxStringTokenize(c.message, "/");
        ASSERT_EQ(fields.size(), c.fields.size()) << c.message;
        ASSERT_EQ(tokens.size(), c.fields.size()) << c.message;
        for (size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i], c.fields[i]) << c.message;
            EXPECT_EQ(tokens[i], c.fields[i]) << c.message;
            EXPECT_EQ(SplitFields(c.message)[i], c.fields[i]);
        }
    }
    const std::vector<wxString> named = SplitMessage(wxString::FromUTF8("MSG/p1/Zo\xC3\xAB"));
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[2], wxString::FromUTF8("Zo\xC3\xAB"));
}

}  // namespace
