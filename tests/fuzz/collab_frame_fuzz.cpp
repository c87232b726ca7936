// A byte stream from the collaboration relay, arriving in pieces whose sizes
// the input chooses: the frame reader takes every whole frame of it, exactly
// the bytes that were sent, stops at a length over the bound, and the
// readers of the frames' contents (fields, Base64 names, compressed
// payloads) take whatever the frames hold.
// The input is one byte giving the piece size, then the stream.
#include "collab/collabframe.h"
#include "fuzz_support.h"

namespace {

void ReadContents(const std::string& text)
{
    if (text.compare(0, 6, "ZDATA/") == 0) {
        // Small enough that no stream inflates past a few megabytes.
        if (text.size() < 4096) {
            wxString payload;
            InflatePayload(text.substr(6), payload);
        }
        return;
    }
    const std::string message = text.substr(0, text.find('\0'));
    const wxString wideMessage = wxString::FromUTF8(message.data(), message.size());
    const std::vector<wxString> wide = SplitMessage(wideMessage);
    if (!wideMessage.empty() && wide.size() != SplitFields(message).size()) {
        FuzzFail("collab_frame", "the two field splits disagree");
    }
    for (const wxString& field : wide) {
        DecodeText(field);
    }
}

}  // namespace

ORVANE_FUZZ_TARGET(collab_frame)
{
    if (size == 0) {
        return 0;
    }
    const std::string key = MakeScrambleKey();
    const size_t piece = 1 + data[0] % 64;
    const std::string stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    FrameReader reader(key);
    std::string taken;
    std::string text;
    bool bad = false;
    for (size_t at = 0; at < stream.size() && !bad; at += piece) {
        const std::string bytes = stream.substr(at, piece);
        reader.Append(bytes.data(), bytes.size());
        for (;;) {
            const FrameReader::Result result = reader.Next(text);
            if (result == FrameReader::Result::BadLength) {
                bad = true;
                break;
            }
            if (result == FrameReader::Result::NeedMore) {
                break;
            }
            if (text.size() > kMaxFrameLength) {
                FuzzFail("collab_frame", "a frame over the bound");
            }
            taken += EncodeFrame(text, key);
            ReadContents(text);
        }
    }
    if (stream.compare(0, taken.size(), taken) != 0) {
        FuzzFail("collab_frame", "the frames taken are not the bytes sent");
    }
    if (!bad && taken.size() + reader.Buffered() != stream.size()) {
        FuzzFail("collab_frame", "bytes lost between frames");
    }
    NoteFuzzInputRead(!bad && !taken.empty());
    return 0;
}
