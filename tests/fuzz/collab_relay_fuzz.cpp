// Messages from participants of a shared session, as the relay gets them:
// a host and an approved joiner are in a session, a third connection has
// said nothing yet, and the input sends them any frames. The relay must
// stay whole and answer only with well-formed frames.
// The input is a list of steps: one byte naming the connection (its value
// modulo 3; 0x80 set closes that connection instead), one byte giving the
// text's length, then the text. "$S" in a text stands for the session ID,
// "$W" for the security word. Each connection's frames go through its
// secured channel, as a participant's would.
#include "fuzz_support.h"
#include "relay.h"

#include <memory>

namespace {

const char* const kWord = "fuzzword";

std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// One participant's channel to the relay.
struct Peer {
    CollabRelay::ConnectionId id = 0;
    std::unique_ptr<SecureChannel> channel;
};

// Every frame the relay sent on the connection, with the channel's
// handshake carried both ways; aborts on a record that does not open.
std::vector<std::string> Drain(CollabRelay& relay, Peer& peer)
{
    std::vector<std::string> frames;
    for (;;) {
        const std::string bytes = relay.TakeOutput(peer.id);
        peer.channel->Append(bytes.data(), bytes.size());
        std::string text;
        SecureChannel::Result result;
        while ((result = peer.channel->Next(text)) == SecureChannel::Result::Frame) {
            frames.push_back(text);
        }
        if (result == SecureChannel::Result::Failed && peer.channel->GetFailure() != SecureChannel::Failure::WrongWord) {
            FuzzFail("collab_relay", "the relay sent a malformed frame");
        }
        const std::string answer = peer.channel->TakeOutput();
        if (bytes.empty() && answer.empty()) {
            return frames;
        }
        relay.Receive(peer.id, answer.data(), answer.size());
    }
}

std::vector<std::string> Send(CollabRelay& relay, Peer& peer, const std::string& text)
{
    peer.channel->Write(text);
    return Drain(relay, peer);
}

}  // namespace

ORVANE_FUZZ_TARGET(collab_relay)
{
    CollabRelay relay(kWord);
    Peer peers[3];
    for (Peer& peer : peers) {
        peer.id = relay.Open();
        peer.channel = std::make_unique<SecureChannel>(kWord);
    }
    peers[0].channel->Write(std::string("HOST/1/40200/0/none/SG9zdA==/U2NyaXB0/") + kSecurityWordMark);
    const std::vector<std::string> hosted = Drain(relay, peers[0]);
    if (hosted.size() != 2 || hosted[1].compare(0, 7, "HOSTED/") != 0) {
        FuzzFail("collab_relay", "no session hosted");
    }
    const std::string session = hosted[1].substr(7);
    for (const char* text : {"UPLOAD", "DATA/doc", "UPLOADED", "SYNCSENT"}) {
        Send(relay, peers[0], text);
    }
    Send(relay, peers[1], "JOIN/1/40200/0/" + session + "/Sm9l//" + kSecurityWordMark);
    Send(relay, peers[0], "APPROVE/p2");

    // The input is read when the relay answers any of its frames.
    size_t answers = 0;
    size_t at = 0;
    while (at + 2 <= size) {
        const uint8_t target = data[at];
        const size_t length = data[at + 1];
        at += 2;
        const size_t available = std::min(length, size - at);
        std::string text(reinterpret_cast<const char*>(data) + at, available);
        at += available;
        Peer& peer = peers[(target & 0x7F) % 3];
        if (target & 0x80) {
            relay.Close(peer.id);
            continue;
        }
        answers += Send(relay, peer, Replace(Replace(text, "$S", session), "$W", kWord)).size();
        for (Peer& each : peers) {
            answers += Drain(relay, each).size();
        }
    }
    NoteFuzzInputRead(answers > 0);
    for (Peer& each : peers) {
        relay.Close(each.id);
    }
    return 0;
}
