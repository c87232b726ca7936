// The secured connection between a participant and the collaboration
// relay: what goes on the wire under the frames of collabframe.h. Both ends
// know the session's security word; it never crosses the wire.
//
// Every record is a 4-byte little-endian length and that many bytes. First
// a handshake in the clear:
//   relay -> participant  "ORV1", a salt (16 bytes), the relay's nonce (32)
//   participant -> relay  the participant's nonce (32), its proof (32)
//   relay -> participant  the relay's proof (32), or "NOAUTH" when the
//                         participant's proof is wrong
// The word key is Argon2id (libsodium's crypto_pwhash) of the word with the
// salt, which the relay draws once when it starts. Each proof is a keyed
// BLAKE2b of the word key over a label and the salt and both nonces, so it
// is new for every connection and tells a listener nothing it can check a
// guess against without the Argon2id work per guess. Each side checks the
// other's proof: a relay without the word admits no one, and a participant
// does not talk to it. Then every record is one frame's text sealed with
// XChaCha20-Poly1305 (IETF AEAD) under a key for its direction, derived
// from the word key and both nonces, with a counter as the nonce: a
// listener learns frame sizes only, and a changed, dropped, repeated or
// reordered record ends the connection.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SecureChannel {
public:
    static constexpr size_t kSaltBytes = 16;
    static constexpr size_t kKeyBytes = 32;

    // The relay's side of the word: the salt it hands out and the key.
    struct WordKey {
        std::array<unsigned char, kSaltBytes> salt{};
        std::array<unsigned char, kKeyBytes> key{};
    };

    enum class Result { NeedMore, Frame, Failed };
    enum class Failure {
        None,
        BadLength,     // a record longer than the stage allows
        NotARelay,     // the first record is no relay's greeting
        WrongWord,     // (relay) the participant does not know the word
        UnprovenRelay, // (participant) the relay does not know the word
        Damaged,       // a sealed record that does not open
        NoCrypto,      // the library could not start or derive the key
    };

    // Derives the word key under a new random salt (slow: Argon2id); false
    // when the library cannot.
    static bool MakeWordKey(const std::string& word, WordKey& wordKey);

    // A participant knowing the word.
    explicit SecureChannel(std::string word);
    // The relay, knowing the word key; its greeting is output at once.
    explicit SecureChannel(const WordKey& wordKey);
    ~SecureChannel();
    SecureChannel(const SecureChannel&) = delete;
    SecureChannel& operator=(const SecureChannel&) = delete;

    // Bytes that arrived.
    void Append(const void* data, size_t n);
    // Frame: text holds the next frame's text. NeedMore: nothing whole has
    // arrived (a handshake step may have left output). Failed: the
    // connection cannot go on (GetFailure says why); every later call
    // answers Failed again. A participant refused for its word gets the
    // frame "NOAUTH" first, as from a relay that read its opening line.
    Result Next(std::string& text);
    // Seals one frame's text; frames written before the handshake is done
    // wait for it.
    void Write(const std::string& text);
    // The bytes to send, taken out of the channel.
    std::string TakeOutput();

    bool Established() const { return m_stage == Stage::Open; }
    Failure GetFailure() const { return m_failure; }
    // Bytes received and not yet taken as records.
    size_t Buffered() const { return m_buffer.size() - m_start; }
    // The longest frame text taken once the handshake is done (at most
    // kMaxFrameLength); a longer one fails with BadLength.
    void SetMaxLength(uint32_t length);

private:
    enum class Stage { AwaitGreeting, AwaitProof, AwaitRelayProof, Open, Failed };

    // The next whole record of at most most bytes, or NeedMore / Failed.
    Result TakeRecord(size_t most, std::string& record);
    Result Fail(Failure failure);
    bool OnGreeting(const std::string& record);
    bool OnProof(const std::string& record);
    bool OnRelayProof(const std::string& record, std::string& text);
    // Both directions' keys and the proofs, from the word key and nonces.
    void DeriveSessionKeys();
    void Seal(const std::string& text);
    bool Open(const std::string& record, std::string& text);
    void PutRecord(const void* data, size_t n);

    bool m_isRelay;
    std::string m_word;  // a participant's, until its key is derived
    Stage m_stage;
    Failure m_failure = Failure::None;
    std::string m_buffer;
    size_t m_start = 0;
    std::string m_output;
    std::vector<std::string> m_waiting;  // frames written before the handshake
    uint32_t m_maxLength;
    std::array<unsigned char, kSaltBytes> m_salt{};
    std::array<unsigned char, kKeyBytes> m_wordKey{};
    std::array<unsigned char, 32> m_relayNonce{};
    std::array<unsigned char, 32> m_participantNonce{};
    std::array<unsigned char, 32> m_participantProof{};
    std::array<unsigned char, 32> m_relayProof{};
    std::array<unsigned char, kKeyBytes> m_sendKey{};
    std::array<unsigned char, kKeyBytes> m_receiveKey{};
    uint64_t m_sent = 0;
    uint64_t m_received = 0;
};
