// The secured connection between a participant and the relay, both ends in
// memory: the handshake, what each end does with a wrong word, and records
// changed, repeated or reordered on the way.
#include "collab/collabframe.h"
#include "collab/securechannel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kChannelTestWord = "marigold";

const SecureChannel::WordKey& MarigoldKey()
{
    static const SecureChannel::WordKey key = [] {
        SecureChannel::WordKey made;
        EXPECT_TRUE(SecureChannel::MakeWordKey(kChannelTestWord, made));
        return made;
    }();
    return key;
}

// Every frame the end can read now.
std::vector<std::string> Frames(SecureChannel& end, const std::string& bytes)
{
    end.Append(bytes.data(), bytes.size());
    std::vector<std::string> frames;
    std::string text;
    while (end.Next(text) == SecureChannel::Result::Frame)
        frames.push_back(text);
    return frames;
}

// Carries the handshake between the ends; the frames the relay got.
std::vector<std::string> Handshake(SecureChannel& relay, SecureChannel& participant)
{
    std::vector<std::string> got;
    for (int round = 0; round < 3; ++round) {
        Frames(participant, relay.TakeOutput());
        for (const std::string& frame : Frames(relay, participant.TakeOutput()))
            got.push_back(frame);
    }
    return got;
}

TEST(SecureChannelTest, BothEndsProveTheWordAndFramesTravelSealedBothWays)
{
    SecureChannel relay(MarigoldKey());
    SecureChannel participant(kChannelTestWord);
    // Written before the handshake: kept until it is done.
    participant.Write("HOST/1/40200/0/none/QQ==/Qg==/*");
    participant.Write("");
    EXPECT_EQ(Handshake(relay, participant), (std::vector<std::string>{"HOST/1/40200/0/none/QQ==/Qg==/*", ""}));
    EXPECT_TRUE(relay.Established());
    EXPECT_TRUE(participant.Established());

    relay.Write("CONNECTING/p1");
    relay.Write(std::string("DATA/a\0b", 8));
    const std::string sealed = relay.TakeOutput();
    EXPECT_EQ(sealed.find("CONNECTING"), std::string::npos);
    // In pieces of any size.
    std::vector<std::string> got;
    for (size_t at = 0; at < sealed.size(); at += 5) {
        for (const std::string& frame : Frames(participant, sealed.substr(at, 5)))
            got.push_back(frame);
    }
    EXPECT_EQ(got, (std::vector<std::string>{"CONNECTING/p1", std::string("DATA/a\0b", 8)}));
    // The same text sealed twice looks different on the wire.
    participant.Write("PING");
    const std::string first = participant.TakeOutput();
    participant.Write("PING");
    const std::string second = participant.TakeOutput();
    EXPECT_NE(first, second);
    EXPECT_EQ(Frames(relay, first + second), (std::vector<std::string>{"PING", "PING"}));
}

TEST(SecureChannelTest, AWrongWordIsRefusedAndARelayWithoutTheWordGetsNothing)
{
    {
        SecureChannel relay(MarigoldKey());
        SecureChannel participant("marigolds");
        participant.Write("HOST/1/40200/0/none/QQ==/Qg==/*");
        EXPECT_TRUE(Handshake(relay, participant).empty());
        EXPECT_EQ(relay.GetFailure(), SecureChannel::Failure::WrongWord);
        // The participant reads the refusal as the relay's answer.
        SecureChannel again(MarigoldKey());
        SecureChannel guesser("marigolds");
        Frames(guesser, again.TakeOutput());
        EXPECT_TRUE(Frames(again, guesser.TakeOutput()).empty());
        EXPECT_EQ(Frames(guesser, again.TakeOutput()), std::vector<std::string>{"NOAUTH"});
        std::string text;
        EXPECT_EQ(guesser.Next(text), SecureChannel::Result::Failed);
    }
    {
        SecureChannel::WordKey otherKey;
        ASSERT_TRUE(SecureChannel::MakeWordKey("thistle", otherKey));
        SecureChannel relay(otherKey);
        SecureChannel participant(kChannelTestWord);
        participant.Write("HOST/1/40200/0/none/QQ==/Qg==/*");
        Frames(participant, relay.TakeOutput());
        const std::string proof = participant.TakeOutput();
        EXPECT_TRUE(Frames(relay, proof).empty());
        // The relay's refusal is no proof: the participant fails and its
        // opening line never left.
        const std::string answer = relay.TakeOutput();
        std::string text;
        participant.Append(answer.data(), answer.size());
        participant.Next(text);
        EXPECT_EQ(participant.Next(text), SecureChannel::Result::Failed);
        EXPECT_EQ(participant.TakeOutput(), "");
        // A made-up proof of the right size.
        SecureChannel relay2(otherKey);
        SecureChannel participant2(kChannelTestWord);
        Frames(participant2, relay2.TakeOutput());
        participant2.TakeOutput();
        EXPECT_TRUE(Frames(participant2, std::string("\x20\x00\x00\x00", 4) + std::string(32, 'p')).empty());
        EXPECT_EQ(participant2.GetFailure(), SecureChannel::Failure::UnprovenRelay);
    }
    // Not a relay at all.
    SecureChannel participant(kChannelTestWord);
    EXPECT_TRUE(Frames(participant, std::string("\x04\x00\x00\x00PING", 8)).empty());
    EXPECT_EQ(participant.GetFailure(), SecureChannel::Failure::NotARelay);
}

TEST(SecureChannelTest, ChangedRepeatedReorderedOrOverlongRecordsEndTheConnection)
{
    enum class Meddling { FlipCiphertext, FlipLength, Repeat, Reorder, Overlong };
    for (const Meddling meddling :
         {Meddling::FlipCiphertext, Meddling::FlipLength, Meddling::Repeat, Meddling::Reorder, Meddling::Overlong}) {
        SecureChannel relay(MarigoldKey());
        SecureChannel participant(kChannelTestWord);
        Handshake(relay, participant);
        participant.Write("TYPED/0/p1/0/0/0/0/2");
        const std::string one = participant.TakeOutput();
        participant.Write("COMMIT");
        const std::string two = participant.TakeOutput();
        std::string wire = one + two;
        std::vector<std::string> expected;
        switch (meddling) {
        case Meddling::FlipCiphertext:
            wire[8] = static_cast<char>(wire[8] ^ 0x20);
            break;
        case Meddling::FlipLength:
            wire[0] = static_cast<char>(wire[0] - 1);
            break;
        case Meddling::Repeat:
            wire = one + one;
            expected = {"TYPED/0/p1/0/0/0/0/2"};
            break;
        case Meddling::Reorder:
            wire = two + one;
            break;
        case Meddling::Overlong:
            relay.SetMaxLength(8);
            break;
        }
        EXPECT_EQ(Frames(relay, wire), expected) << static_cast<int>(meddling);
        EXPECT_EQ(relay.GetFailure(), meddling == Meddling::Overlong ? SecureChannel::Failure::BadLength
                                                                     : SecureChannel::Failure::Damaged);
        // Nothing is read after a failure.
        relay.Append(two.data(), two.size());
        std::string text;
        EXPECT_EQ(relay.Next(text), SecureChannel::Result::Failed);
    }
    // Before the handshake only the handshake's small records are taken.
    SecureChannel relay(MarigoldKey());
    EXPECT_TRUE(Frames(relay, std::string("\x00\x00\x10\x00", 4)).empty());
    EXPECT_EQ(relay.GetFailure(), SecureChannel::Failure::BadLength);
    EXPECT_EQ(relay.Buffered(), 0u);
}

}  // namespace
