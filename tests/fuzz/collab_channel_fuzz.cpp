// The secured connection between a participant and the relay, from either
// end, as a hostile peer or a meddler on the network would feed it. The
// first byte picks the case:
//   0: the relay's end gets the input as a participant's bytes;
//   1: a participant's end gets the relay's real greeting and then the
//      input (confirmations, refusals, sealed records of any shape);
//   3: a participant's end gets the input from the start (greetings with
//      any session id and share, points off the group);
//   2: an established pair; the input is a list of steps (one byte of kind,
//      one of length, the text) that seal a frame, change a byte of what is
//      on the wire, drop or repeat a record, or cut the bytes anywhere. The
//      receiving end must give back exactly the frames sealed, in order,
//      until it fails; never a frame that was not sent.
// Every call must stay whole and bounded, and in cases 0, 1 and 3 no end
// may finish the handshake: the input does not know the word.
#include "collab/securechannel.h"
#include "fuzz_support.h"

#include <deque>
#include <memory>
#include <string>

namespace {

const char* const kChannelWord = "channelword";

void DrainAll(SecureChannel& channel)
{
    std::string text;
    for (int i = 0; i < 100000 && channel.Next(text) == SecureChannel::Result::Frame; ++i) {
    }
}

void Established(std::unique_ptr<SecureChannel>& relay, std::unique_ptr<SecureChannel>& participant)
{
    relay = std::make_unique<SecureChannel>(SecureChannel::kRelayEnd, kChannelWord);
    participant = std::make_unique<SecureChannel>(kChannelWord);
    std::string text;
    for (int round = 0; round < 4; ++round) {
        const std::string toParticipant = relay->TakeOutput();
        participant->Append(toParticipant.data(), toParticipant.size());
        participant->Next(text);
        const std::string toRelay = participant->TakeOutput();
        relay->Append(toRelay.data(), toRelay.size());
        relay->Next(text);
    }
    if (!relay->Established() || !participant->Established()) {
        FuzzFail("collab_channel", "the handshake did not complete");
    }
}

void Meddle(const uint8_t* data, size_t size)
{
    std::unique_ptr<SecureChannel> relay;
    std::unique_ptr<SecureChannel> participant;
    Established(relay, participant);
    std::deque<std::string> sent;
    std::string wire;
    std::string lastRecord;
    size_t at = 0;
    while (at + 2 <= size) {
        const uint8_t kind = data[at] % 5;
        const size_t length = data[at + 1];
        at += 2;
        const std::string text(reinterpret_cast<const char*>(data) + at, std::min(length, size - at));
        at += text.size();
        switch (kind) {
        case 0:
            participant->Write(text);
            lastRecord = participant->TakeOutput();
            wire += lastRecord;
            sent.push_back(text);
            break;
        case 1:
            if (!wire.empty()) {
                wire[length % wire.size()] = static_cast<char>(wire[length % wire.size()] ^ (1 + text.size() % 255));
            }
            break;
        case 2:
            if (!lastRecord.empty() && wire.size() >= lastRecord.size()) {
                wire.resize(wire.size() - lastRecord.size());
            }
            break;
        case 3:
            wire += lastRecord;
            break;
        default: {
            const size_t cut = std::min(wire.size(), length);
            relay->Append(wire.data(), cut);
            wire.erase(0, cut);
            std::string got;
            SecureChannel::Result result;
            // Every frame that opens is the next one sealed: none changed,
            // repeated, skipped or out of order.
            while ((result = relay->Next(got)) == SecureChannel::Result::Frame) {
                if (sent.empty() || got != sent.front()) {
                    FuzzFail("collab_channel", "a frame came out that was not sealed in that place");
                }
                sent.pop_front();
            }
            break;
        }
        }
    }
}

// An end that the input alone brought through the handshake.
void RequireUnproven(const SecureChannel& channel)
{
    if (channel.Established()) {
        FuzzFail("collab_channel", "an end finished the handshake with a peer that does not know the word");
    }
}

}  // namespace

ORVANE_FUZZ_TARGET(collab_channel)
{
    if (size == 0) {
        return 0;
    }
    const uint8_t mode = data[0] % 4;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (mode == 0) {
        SecureChannel relay(SecureChannel::kRelayEnd, kChannelWord);
        relay.SetMaxLength(4096);
        relay.Append(input.data(), input.size());
        DrainAll(relay);
        RequireUnproven(relay);
        relay.Write("PING");
        relay.TakeOutput();
    } else if (mode == 1 || mode == 3) {
        SecureChannel participant(kChannelWord);
        participant.Write("HOST/1/40200/0/none/QQ==/Qg==/*");
        if (mode == 1) {
            SecureChannel source(SecureChannel::kRelayEnd, kChannelWord);
            const std::string greeting = source.TakeOutput();
            participant.Append(greeting.data(), greeting.size());
            DrainAll(participant);
        }
        participant.Append(input.data(), input.size());
        DrainAll(participant);
        RequireUnproven(participant);
        participant.TakeOutput();
    } else {
        Meddle(data + 1, size - 1);
    }
    NoteFuzzInputRead(true);  // refusals are among what each case drives the channel through
    return 0;
}
