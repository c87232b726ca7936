// Messages from participants of a shared session, as the relay gets them:
// a host and an approved joiner are in a session, a third connection has
// said nothing yet, and the input sends them any frames. The relay must
// stay whole and answer only with well-formed frames.
// The input is a list of steps: one byte naming the connection (its value
// modulo 3; 0x80 set closes that connection instead), one byte giving the
// text's length, then the text. "$S" in a text stands for the session ID,
// "$W" for the security word.
#include "fuzz_support.h"
#include "relay.h"

namespace {

const char* const kWord = "fuzzword";

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Every frame the relay sent on the connection; aborts on a malformed one.
std::vector<std::string> Drain(CollabRelay& relay, CollabRelay::ConnectionId id)
{
    const std::string bytes = relay.TakeOutput(id);
    FrameReader reader(MakeScrambleKey());
    reader.Append(bytes.data(), bytes.size());
    std::vector<std::string> frames;
    std::string text;
    FrameReader::Result result;
    while ((result = reader.Next(text)) == FrameReader::Result::Frame) {
        frames.push_back(text);
    }
    if (result != FrameReader::Result::NeedMore || reader.Buffered() != 0) {
        FuzzFail("collab_relay", "the relay sent a malformed frame");
    }
    return frames;
}

void Send(CollabRelay& relay, CollabRelay::ConnectionId id, const std::string& text)
{
    const std::string frame = EncodeFrame(text, MakeScrambleKey());
    relay.Receive(id, frame.data(), frame.size());
}

}  // namespace

ORVANE_FUZZ_TARGET(collab_relay)
{
    CollabRelay relay(kWord);
    const CollabRelay::ConnectionId ids[3] = {relay.Open(), relay.Open(), relay.Open()};
    Send(relay, ids[0], std::string("HOST/1/40200/0/none/SG9zdA==/U2NyaXB0/") + kWord);
    const std::vector<std::string> hosted = Drain(relay, ids[0]);
    if (hosted.size() != 2 || hosted[1].compare(0, 7, "HOSTED/") != 0) {
        FuzzFail("collab_relay", "no session hosted");
    }
    const std::string session = hosted[1].substr(7);
    for (const char* text : {"UPLOAD", "DATA/doc", "UPLOADED", "SYNCSENT"}) {
        Send(relay, ids[0], text);
    }
    Send(relay, ids[1], "JOIN/1/40200/0/" + session + "/Sm9l//" + kWord);
    Send(relay, ids[0], "APPROVE/p2");

    size_t at = 0;
    while (at + 2 <= size) {
        const uint8_t target = data[at];
        const size_t length = data[at + 1];
        at += 2;
        const size_t available = std::min(length, size - at);
        std::string text(reinterpret_cast<const char*>(data) + at, available);
        at += available;
        const CollabRelay::ConnectionId id = ids[(target & 0x7F) % 3];
        if (target & 0x80) {
            relay.Close(id);
            continue;
        }
        Send(relay, id, Replace(Replace(text, "$S", session), "$W", kWord));
        for (CollabRelay::ConnectionId each : ids) {
            Drain(relay, each);
        }
    }
    for (CollabRelay::ConnectionId each : ids) {
        relay.Close(each);
    }
    return 0;
}
