// The secured connection between a participant and the relay, both ends in
// memory: the handshake, what each end does with a wrong word, and records
// changed, repeated or reordered on the way.
#include "collab/collabframe.h"
#include "collab/securechannel.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* const kChannelTestWord = "marigold";

constexpr SecureChannel::RelayEnd kRelay = SecureChannel::kRelayEnd;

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
    SecureChannel relay(kRelay, kChannelTestWord);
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
        SecureChannel relay(kRelay, kChannelTestWord);
        SecureChannel participant("marigolds");
        participant.Write("HOST/1/40200/0/none/QQ==/Qg==/*");
        EXPECT_TRUE(Handshake(relay, participant).empty());
        EXPECT_EQ(relay.GetFailure(), SecureChannel::Failure::WrongWord);
        // The participant reads the refusal as the relay's answer.
        SecureChannel again(kRelay, kChannelTestWord);
        SecureChannel guesser("marigolds");
        Frames(guesser, again.TakeOutput());
        EXPECT_TRUE(Frames(again, guesser.TakeOutput()).empty());
        EXPECT_EQ(Frames(guesser, again.TakeOutput()), std::vector<std::string>{"NOAUTH"});
        std::string text;
        EXPECT_EQ(guesser.Next(text), SecureChannel::Result::Failed);
    }
    {
        SecureChannel relay(kRelay, "thistle");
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
        SecureChannel relay2(kRelay, "thistle");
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
        SecureChannel relay(kRelay, kChannelTestWord);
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
    SecureChannel relay(kRelay, kChannelTestWord);
    EXPECT_TRUE(Frames(relay, std::string("\x00\x00\x10\x00", 4)).empty());
    EXPECT_EQ(relay.GetFailure(), SecureChannel::Failure::BadLength);
    EXPECT_EQ(relay.Buffered(), 0u);
}

// One handshake record as it travels.
std::string Record(const std::string& bytes)
{
    std::string record;
    for (int shift = 0; shift < 32; shift += 8)
        record += static_cast<char>((bytes.size() >> shift) & 0xFF);
    return record + bytes;
}

std::string Bytes(const unsigned char* data, size_t n)
{
    return std::string(reinterpret_cast<const char*>(data), n);
}

const auto* Raw(const std::string& bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// What an attacker who plays one end holds after a connection: the session
// id, its own secret scalar and both shares. It cannot take the discrete
// logarithm of a share, so the best it can do with a guess is to make the
// share it would have sent under that guess with its scalar and derive the
// keys from that. True when those keys give the recorded confirmation.
struct Attacker {
    std::array<unsigned char, SecureChannel::kSessionIdBytes> sessionId{};
    std::array<unsigned char, SecureChannel::kScalarBytes> scalar{};

    // The fake end's share under a guess it commits to.
    std::string Share(const std::string& guess) const
    {
        unsigned char generator[SecureChannel::kPointBytes];
        unsigned char share[SecureChannel::kPointBytes];
        EXPECT_TRUE(SecureChannel::MakeGenerator(guess, sessionId.data(), generator));
        EXPECT_EQ(crypto_scalarmult_ristretto255(share, scalar.data(), generator), 0);
        return Bytes(share, sizeof share);
    }

    bool ConfirmsParticipant(const std::string& guess, const std::string& participantShare,
                             const std::string& confirmation) const
    {
        SecureChannel::Keys keys;
        return SecureChannel::DeriveKeys(scalar.data(), Raw(participantShare), sessionId.data(),
                                         Raw(Share(guess)), Raw(participantShare), keys)
            && Bytes(keys.participantConfirmation.data(), keys.participantConfirmation.size()) == confirmation;
    }
};

const std::vector<std::string> kGuesses = {"lantern", "correct horse", "thistle", kChannelTestWord, "marigolds",
                                           "password"};

// A fake relay that does not know the word sends the same session id every
// time and records what the real participant answers. Trying every guess
// against the record confirms at most the one guess its share was made
// from: the right word among the others is not told apart, and each guess
// costs a connection to a writer.
TEST(SecureChannelTest, AFakeRelayWithAFixedSessionIdConfirmsNoGuessOfAList)
{
    for (const std::string committed : {"lantern", "thistle", kChannelTestWord}) {
        Attacker relay;  // the session id stays all zero
        crypto_core_ristretto255_scalar_random(relay.scalar.data());
        const std::string greeting = Record("ORV2" + Bytes(relay.sessionId.data(), relay.sessionId.size())
                                            + relay.Share(committed));
        std::vector<std::string> answers;
        std::vector<std::string> confirmed;
        for (int connection = 0; connection < 2; ++connection) {
            SecureChannel participant(kChannelTestWord);
            participant.Write("HOST/1/40200/0/none/QQ==/Qg==/*");
            EXPECT_TRUE(Frames(participant, greeting).empty());
            const std::string answer = participant.TakeOutput();
            ASSERT_EQ(answer.size(), 4u + 64u);
            // The opening line waits for the relay's confirmation.
            EXPECT_FALSE(participant.Established());
            answers.push_back(answer);
            for (const std::string& guess : kGuesses) {
                if (relay.ConfirmsParticipant(guess, answer.substr(4, 32), answer.substr(36, 32)))
                    confirmed.push_back(guess);
            }
        }
        // The same greeting gets a new answer every time: nothing can be
        // worked out once for all connections.
        EXPECT_NE(answers[0], answers[1]);
        const std::vector<std::string> expected =
            committed == kChannelTestWord ? std::vector<std::string>{committed, committed} : std::vector<std::string>{};
        EXPECT_EQ(confirmed, expected) << committed;
    }
}

// A fake writer that answers the real relay under a guess gets the same six
// bytes of refusal whatever it guessed and whatever it sent, and no
// confirmation of the relay to try guesses against; only the right word is
// let in.
TEST(SecureChannelTest, AFakeWriterLearnsOnlyTheSameRefusalForEveryWrongGuess)
{
    const std::string refusal = Record("NOAUTH");
    for (const std::string& guess : kGuesses) {
        SecureChannel relay(kRelay, kChannelTestWord);
        const std::string greeting = relay.TakeOutput();
        ASSERT_EQ(greeting.size(), 4u + 4u + 16u + 32u);
        Attacker writer;
        std::memcpy(writer.sessionId.data(), greeting.data() + 8, writer.sessionId.size());
        crypto_core_ristretto255_scalar_random(writer.scalar.data());
        const std::string share = writer.Share(guess);
        const std::string relayShare = greeting.substr(24, 32);
        SecureChannel::Keys keys;
        ASSERT_TRUE(SecureChannel::DeriveKeys(writer.scalar.data(), Raw(relayShare), writer.sessionId.data(),
                                              Raw(relayShare), Raw(share), keys));
        Frames(relay, Record(share + Bytes(keys.participantConfirmation.data(), 32)));
        const std::string answer = relay.TakeOutput();
        if (guess == kChannelTestWord) {
            EXPECT_TRUE(relay.Established());
            EXPECT_EQ(answer, Record(Bytes(keys.relayConfirmation.data(), 32)));
        } else {
            EXPECT_EQ(answer, refusal) << guess;
            EXPECT_EQ(relay.GetFailure(), SecureChannel::Failure::WrongWord);
        }
    }
    // Shares that are no point of the group, or the identity, are refused
    // the same way, and a greeting holding one is no relay's.
    for (const std::string& share : {std::string(32, '\0'), std::string(32, '\xff')}) {
        SecureChannel relay(kRelay, kChannelTestWord);
        relay.TakeOutput();
        Frames(relay, Record(share + std::string(32, 'c')));
        EXPECT_EQ(relay.TakeOutput(), refusal);
        SecureChannel participant(kChannelTestWord);
        EXPECT_TRUE(Frames(participant, Record("ORV2" + std::string(16, '\0') + share)).empty());
        EXPECT_EQ(participant.GetFailure(), SecureChannel::Failure::NotARelay);
        EXPECT_EQ(participant.TakeOutput(), "");
    }
}

// Without a word neither end starts: there is no word to fall back on.
TEST(SecureChannelTest, NeitherEndStartsWithoutAWord)
{
    SecureChannel relay(kRelay, "");
    EXPECT_EQ(relay.GetFailure(), SecureChannel::Failure::NoCrypto);
    EXPECT_EQ(relay.TakeOutput(), "");
    SecureChannel participant("");
    EXPECT_EQ(participant.GetFailure(), SecureChannel::Failure::NoCrypto);
    SecureChannel real(kRelay, kChannelTestWord);
    EXPECT_TRUE(Frames(participant, real.TakeOutput()).empty());
    EXPECT_EQ(participant.TakeOutput(), "");
}

}  // namespace
