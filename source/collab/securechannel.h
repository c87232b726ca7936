// The secured connection between a participant and the collaboration
// relay: what goes on the wire under the frames of collabframe.h. Both ends
// know the session's security word; it never crosses the wire, and nothing
// that does lets anyone test a guess of it without asking a real end once
// per guess.
//
// Every record is a 4-byte little-endian length and that many bytes. First
// a password-authenticated key exchange in the clear (CPace over
// ristretto255):
//   relay -> participant  "ORV2", a fresh session id (16 bytes), the
//                         relay's share (32)
//   participant -> relay  the participant's share (32), its confirmation (32)
//   relay -> participant  the relay's confirmation (32), or "NOAUTH" when
//                         the participant's confirmation is wrong
// Each end maps the word and the session id to a point G (BLAKE2b-512, then
// ristretto255's hash-to-group), draws a secret scalar y and sends y*G. Both
// reach the same point y_relay*y_participant*G only with the same word; its
// BLAKE2b with the session id and both shares is the key from which the
// confirmations and both directions' keys come (crypto_kdf). An end that
// guessed the word learns one yes or no per connection; a listener learns
// nothing it can check a guess against. Then every record is one frame's
// text sealed with XChaCha20-Poly1305 (IETF AEAD) under a key for its
// direction, with a counter as the nonce: a listener learns frame sizes only,
// and a changed, dropped, repeated or reordered record ends the connection.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Bytes kept out of the ordinary heap: in sodium_malloc memory (guarded,
// kept out of swap where the system allows) and wiped when freed. For the
// security word and what is derived from it.
class SecretBytes {
public:
    SecretBytes() = default;
    // Room for size bytes, to be filled through Data().
    explicit SecretBytes(size_t size);
    explicit SecretBytes(std::string_view bytes);
    ~SecretBytes();
    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    unsigned char* Data() { return m_data; }
    const unsigned char* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    std::string_view View() const { return {reinterpret_cast<const char*>(m_data), m_size}; }
    // Keeps the first size bytes (at most the current size).
    void Shorten(size_t size);
    // Wipes and frees the bytes.
    void Clear();

private:
    unsigned char* m_data = nullptr;
    size_t m_size = 0;
};

class SecureChannel {
public:
    static constexpr size_t kSessionIdBytes = 16;
    static constexpr size_t kPointBytes = 32;
    static constexpr size_t kScalarBytes = 32;
    static constexpr size_t kKeyBytes = 32;

    // What one exchange yields: the confirmations each end sends and the
    // keys of both directions.
    struct Keys {
        std::array<unsigned char, kKeyBytes> participantConfirmation{};
        std::array<unsigned char, kKeyBytes> relayConfirmation{};
        std::array<unsigned char, kKeyBytes> toRelay{};
        std::array<unsigned char, kKeyBytes> toParticipant{};
        ~Keys();
    };

    // The exchange's arithmetic, the same at both ends. The word and the
    // session id's point; false when the library cannot start.
    static bool MakeGenerator(std::string_view word, const unsigned char* sessionId, unsigned char* generator);
    // A new secret scalar and its share scalar*generator.
    static bool MakeShare(const unsigned char* generator, unsigned char* scalar, unsigned char* share);
    // The keys from the own scalar and the other end's share, bound to the
    // session id and both shares; false when the other share is no valid
    // point of the group (or gives the identity).
    static bool DeriveKeys(const unsigned char* scalar, const unsigned char* otherShare,
                           const unsigned char* sessionId, const unsigned char* relayShare,
                           const unsigned char* participantShare, Keys& keys);

    enum class Result { NeedMore, Frame, Failed };
    enum class Failure {
        None,
        BadLength,     // a record longer than the stage allows
        NotARelay,     // the first record is no relay's greeting
        WrongWord,     // (relay) the participant does not know the word
        UnprovenRelay, // (participant) the relay does not know the word
        Damaged,       // a sealed record that does not open
        NoCrypto,      // no word, or the library could not start
    };

    struct RelayEnd {};
    static constexpr RelayEnd kRelayEnd{};

    // A participant knowing the word; it keeps a copy (in SecretBytes)
    // until the relay's greeting arrives.
    explicit SecureChannel(std::string_view word);
    // The relay, knowing the word; its greeting is output at once and the
    // word is not kept.
    SecureChannel(RelayEnd, std::string_view word);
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
    // The handshake is done: frames written meanwhile go out sealed.
    void OpenChannel();
    void Seal(const std::string& text);
    bool Open(const std::string& record, std::string& text);
    void PutRecord(const void* data, size_t n);

    bool m_isRelay;
    SecretBytes m_word;  // a participant's, until the greeting
    Stage m_stage;
    Failure m_failure = Failure::None;
    std::string m_buffer;
    size_t m_start = 0;
    std::string m_output;
    std::vector<std::string> m_waiting;  // frames written before the handshake
    uint32_t m_maxLength;
    std::array<unsigned char, kSessionIdBytes> m_sessionId{};
    std::array<unsigned char, kScalarBytes> m_scalar{};  // the relay's, until the answer
    std::array<unsigned char, kPointBytes> m_relayShare{};
    Keys m_keys;
    uint64_t m_sent = 0;
    uint64_t m_received = 0;
};
