#include "collab/securechannel.h"

#include "collab/collabframe.h"

#include <sodium.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace {

constexpr char kGreetingMagic[4] = {'O', 'R', 'V', '2'};
constexpr size_t kConfirmationBytes = SecureChannel::kKeyBytes;
constexpr size_t kGreetingBytes = sizeof kGreetingMagic + SecureChannel::kSessionIdBytes + SecureChannel::kPointBytes;
constexpr size_t kProofRecordBytes = SecureChannel::kPointBytes + kConfirmationBytes;
constexpr char kRefusal[] = "NOAUTH";
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES] = {'o', 'r', 'v', 'c', 'p', 'a', 'c', 'e'};

static_assert(SecureChannel::kPointBytes == crypto_core_ristretto255_BYTES);
static_assert(SecureChannel::kScalarBytes == crypto_core_ristretto255_SCALARBYTES);
static_assert(SecureChannel::kKeyBytes == crypto_kdf_KEYBYTES);

bool StartSodium()
{
    static const bool started = sodium_init() >= 0;
    return started;
}

struct Piece {
    const void* data;
    size_t size;
};

// BLAKE2b of the pieces, each with its length first, so that no two
// different lists of pieces hash alike.
void HashPieces(unsigned char* out, size_t outBytes, std::initializer_list<Piece> pieces)
{
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, outBytes);
    for (const Piece& piece : pieces) {
        unsigned char length[8];
        for (int i = 0; i < 8; ++i) {
            length[i] = static_cast<unsigned char>(static_cast<uint64_t>(piece.size) >> (8 * i));
        }
        crypto_generichash_update(&state, length, sizeof length);
        crypto_generichash_update(&state, static_cast<const unsigned char*>(piece.data), piece.size);
    }
    crypto_generichash_final(&state, out, outBytes);
    sodium_memzero(&state, sizeof state);
}

void PutLength(std::string& out, size_t n)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((n >> shift) & 0xFF);
    }
}

void MakeNonce(uint64_t counter, unsigned char* nonce)
{
    std::memset(nonce, 0, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    for (int i = 0; i < 8; ++i) {
        nonce[i] = static_cast<unsigned char>(counter >> (8 * i));
    }
}

}  // namespace

SecretBytes::SecretBytes(size_t size)
{
    if (StartSodium()) {
        // One byte at least, so that an empty secret still has its own room.
        m_data = static_cast<unsigned char*>(sodium_malloc(std::max<size_t>(size, 1)));
        m_size = m_data != nullptr ? size : 0;
    }
}

SecretBytes::SecretBytes(std::string_view bytes) : SecretBytes(bytes.size())
{
    if (m_size == bytes.size() && !bytes.empty()) {
        std::memcpy(m_data, bytes.data(), bytes.size());
    }
}

SecretBytes::~SecretBytes()
{
    Clear();
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept : m_data(other.m_data), m_size(other.m_size)
{
    other.m_data = nullptr;
    other.m_size = 0;
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept
{
    if (this != &other) {
        Clear();
        m_data = other.m_data;
        m_size = other.m_size;
        other.m_data = nullptr;
        other.m_size = 0;
    }
    return *this;
}

void SecretBytes::Shorten(size_t size)
{
    if (size < m_size) {
        sodium_memzero(m_data + size, m_size - size);
        m_size = size;
    }
}

void SecretBytes::Clear()
{
    if (m_data != nullptr) {
        // sodium_free wipes the whole allocation.
        sodium_free(m_data);
    }
    m_data = nullptr;
    m_size = 0;
}

SecureChannel::Keys::~Keys()
{
    sodium_memzero(this, sizeof *this);
}

bool SecureChannel::MakeGenerator(std::string_view word, const unsigned char* sessionId, unsigned char* generator)
{
    if (!StartSodium()) {
        return false;
    }
    static constexpr char kLabel[] = "orvane cpace generator";
    unsigned char hash[crypto_core_ristretto255_HASHBYTES];
    HashPieces(hash, sizeof hash,
               {{kLabel, sizeof kLabel - 1}, {word.data(), word.size()}, {sessionId, kSessionIdBytes}});
    crypto_core_ristretto255_from_hash(generator, hash);
    sodium_memzero(hash, sizeof hash);
    return true;
}

bool SecureChannel::MakeShare(const unsigned char* generator, unsigned char* scalar, unsigned char* share)
{
    if (!StartSodium()) {
        return false;
    }
    crypto_core_ristretto255_scalar_random(scalar);
    return crypto_scalarmult_ristretto255(share, scalar, generator) == 0;
}

bool SecureChannel::DeriveKeys(const unsigned char* scalar, const unsigned char* otherShare,
                               const unsigned char* sessionId, const unsigned char* relayShare,
                               const unsigned char* participantShare, Keys& keys)
{
    unsigned char point[crypto_core_ristretto255_BYTES];
    // Fails for a share that is no point of the group and for one that
    // makes the identity, which would give a key known to anyone.
    if (!StartSodium() || crypto_scalarmult_ristretto255(point, scalar, otherShare) != 0) {
        return false;
    }
    static constexpr char kLabel[] = "orvane cpace session key";
    unsigned char sessionKey[crypto_kdf_KEYBYTES];
    HashPieces(sessionKey, sizeof sessionKey,
               {{kLabel, sizeof kLabel - 1},
                {sessionId, kSessionIdBytes},
                {point, sizeof point},
                {relayShare, kPointBytes},
                {participantShare, kPointBytes}});
    sodium_memzero(point, sizeof point);
    crypto_kdf_derive_from_key(keys.participantConfirmation.data(), kKeyBytes, 1, kKdfContext, sessionKey);
    crypto_kdf_derive_from_key(keys.relayConfirmation.data(), kKeyBytes, 2, kKdfContext, sessionKey);
    crypto_kdf_derive_from_key(keys.toRelay.data(), kKeyBytes, 3, kKdfContext, sessionKey);
    crypto_kdf_derive_from_key(keys.toParticipant.data(), kKeyBytes, 4, kKdfContext, sessionKey);
    sodium_memzero(sessionKey, sizeof sessionKey);
    return true;
}

SecureChannel::SecureChannel(std::string_view word)
    : m_isRelay(false), m_word(word), m_stage(Stage::AwaitGreeting), m_maxLength(kMaxFrameLength)
{
    if (word.empty() || m_word.Size() != word.size()) {
        Fail(Failure::NoCrypto);
    }
}

SecureChannel::SecureChannel(RelayEnd, std::string_view word)
    : m_isRelay(true), m_stage(Stage::AwaitProof), m_maxLength(kMaxFrameLength)
{
    unsigned char generator[kPointBytes];
    if (word.empty() || !StartSodium()) {
        Fail(Failure::NoCrypto);
        return;
    }
    randombytes_buf(m_sessionId.data(), m_sessionId.size());
    const bool made = MakeGenerator(word, m_sessionId.data(), generator)
        && MakeShare(generator, m_scalar.data(), m_relayShare.data());
    sodium_memzero(generator, sizeof generator);
    if (!made) {
        Fail(Failure::NoCrypto);
        return;
    }
    std::string greeting(kGreetingMagic, sizeof kGreetingMagic);
    greeting.append(reinterpret_cast<const char*>(m_sessionId.data()), m_sessionId.size());
    greeting.append(reinterpret_cast<const char*>(m_relayShare.data()), m_relayShare.size());
    PutRecord(greeting.data(), greeting.size());
}

SecureChannel::~SecureChannel()
{
    sodium_memzero(m_scalar.data(), m_scalar.size());
}

void SecureChannel::SetMaxLength(uint32_t length)
{
    m_maxLength = std::min(length, kMaxFrameLength);
}

void SecureChannel::Append(const void* data, size_t n)
{
    if (m_stage == Stage::Failed) {
        return;
    }
    if (m_start > 0) {
        m_buffer.erase(0, m_start);
        m_start = 0;
    }
    m_buffer.append(static_cast<const char*>(data), n);
}

SecureChannel::Result SecureChannel::Fail(Failure failure)
{
    if (m_stage != Stage::Failed) {
        m_failure = failure;
        m_stage = Stage::Failed;
        m_buffer.clear();
        m_start = 0;
        m_waiting.clear();
    }
    return Result::Failed;
}

SecureChannel::Result SecureChannel::TakeRecord(size_t most, std::string& record)
{
    if (Buffered() < 4) {
        return Result::NeedMore;
    }
    const auto* b = reinterpret_cast<const unsigned char*>(m_buffer.data() + m_start);
    const size_t length = static_cast<size_t>(b[0]) | (static_cast<size_t>(b[1]) << 8)
        | (static_cast<size_t>(b[2]) << 16) | (static_cast<size_t>(b[3]) << 24);
    if (length > most) {
        return Fail(Failure::BadLength);
    }
    if (Buffered() - 4 < length) {
        return Result::NeedMore;
    }
    record.assign(m_buffer, m_start + 4, length);
    m_start += 4 + length;
    return Result::Frame;
}

SecureChannel::Result SecureChannel::Next(std::string& text)
{
    std::string record;
    while (m_stage != Stage::Failed) {
        size_t most = kGreetingBytes;
        if (m_stage == Stage::AwaitProof) {
            most = kProofRecordBytes;
        } else if (m_stage == Stage::AwaitRelayProof) {
            most = kConfirmationBytes;
        } else if (m_stage == Stage::Open) {
            most = static_cast<size_t>(m_maxLength) + kTagBytes;
        }
        const Result taken = TakeRecord(most, record);
        if (taken != Result::Frame) {
            return taken;
        }
        switch (m_stage) {
        case Stage::AwaitGreeting:
            if (!OnGreeting(record)) {
                return Result::Failed;
            }
            break;
        case Stage::AwaitProof:
            if (!OnProof(record)) {
                return Result::Failed;
            }
            break;
        case Stage::AwaitRelayProof:
            if (!OnRelayProof(record, text)) {
                // A refusal is read as the relay's answer to the opening line.
                return m_failure == Failure::WrongWord ? Result::Frame : Result::Failed;
            }
            break;
        case Stage::Open:
            if (!Open(record, text)) {
                return Fail(Failure::Damaged);
            }
            return Result::Frame;
        case Stage::Failed:
            break;
        }
    }
    return Result::Failed;
}

bool SecureChannel::OnGreeting(const std::string& record)
{
    if (record.size() != kGreetingBytes || std::memcmp(record.data(), kGreetingMagic, sizeof kGreetingMagic) != 0) {
        Fail(Failure::NotARelay);
        return false;
    }
    const auto* at = reinterpret_cast<const unsigned char*>(record.data()) + sizeof kGreetingMagic;
    std::memcpy(m_sessionId.data(), at, m_sessionId.size());
    std::memcpy(m_relayShare.data(), at + m_sessionId.size(), m_relayShare.size());
    unsigned char generator[kPointBytes];
    unsigned char share[kPointBytes];
    const bool made = MakeGenerator(m_word.View(), m_sessionId.data(), generator)
        && MakeShare(generator, m_scalar.data(), share);
    m_word.Clear();
    sodium_memzero(generator, sizeof generator);
    if (!made) {
        Fail(Failure::NoCrypto);
        return false;
    }
    // A relay's share that is no point of the group, or the identity, is no
    // relay's greeting.
    const bool derived = DeriveKeys(m_scalar.data(), m_relayShare.data(), m_sessionId.data(), m_relayShare.data(),
                                    share, m_keys);
    sodium_memzero(m_scalar.data(), m_scalar.size());
    if (!derived) {
        Fail(Failure::NotARelay);
        return false;
    }
    std::string answer(reinterpret_cast<const char*>(share), sizeof share);
    answer.append(reinterpret_cast<const char*>(m_keys.participantConfirmation.data()), kConfirmationBytes);
    PutRecord(answer.data(), answer.size());
    m_stage = Stage::AwaitRelayProof;
    return true;
}

bool SecureChannel::OnProof(const std::string& record)
{
    // Whatever is wrong with the answer, the participant learns the same:
    // one refusal, and nothing to check a guess against.
    const auto* share = reinterpret_cast<const unsigned char*>(record.data());
    const bool proven = record.size() == kProofRecordBytes
        && DeriveKeys(m_scalar.data(), share, m_sessionId.data(), m_relayShare.data(), share, m_keys)
        && sodium_memcmp(share + kPointBytes, m_keys.participantConfirmation.data(), kConfirmationBytes) == 0;
    sodium_memzero(m_scalar.data(), m_scalar.size());
    if (!proven) {
        PutRecord(kRefusal, sizeof kRefusal - 1);
        Fail(Failure::WrongWord);
        return false;
    }
    PutRecord(m_keys.relayConfirmation.data(), kConfirmationBytes);
    OpenChannel();
    return true;
}

bool SecureChannel::OnRelayProof(const std::string& record, std::string& text)
{
    if (record == kRefusal) {
        Fail(Failure::WrongWord);
        text = kRefusal;
        return false;
    }
    if (record.size() != kConfirmationBytes
        || sodium_memcmp(record.data(), m_keys.relayConfirmation.data(), kConfirmationBytes) != 0) {
        Fail(Failure::UnprovenRelay);
        return false;
    }
    OpenChannel();
    return true;
}

void SecureChannel::OpenChannel()
{
    sodium_memzero(m_keys.participantConfirmation.data(), kConfirmationBytes);
    sodium_memzero(m_keys.relayConfirmation.data(), kConfirmationBytes);
    m_stage = Stage::Open;
    for (const std::string& waiting : m_waiting) {
        Seal(waiting);
    }
    m_waiting.clear();
}

void SecureChannel::Write(const std::string& text)
{
    if (m_stage == Stage::Failed) {
        return;
    }
    if (m_stage != Stage::Open) {
        m_waiting.push_back(text);
        return;
    }
    Seal(text);
}

void SecureChannel::Seal(const std::string& text)
{
    unsigned char nonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES];
    MakeNonce(m_sent++, nonce);
    const size_t sealedSize = text.size() + kTagBytes;
    PutLength(m_output, sealedSize);
    const size_t at = m_output.size();
    m_output.resize(at + sealedSize);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(m_output.data() + at), &written,
                                               reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                               nullptr, 0, nullptr, nonce,
                                               m_isRelay ? m_keys.toParticipant.data() : m_keys.toRelay.data());
}

bool SecureChannel::Open(const std::string& record, std::string& text)
{
    if (record.size() < kTagBytes) {
        return false;
    }
    unsigned char nonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES];
    MakeNonce(m_received, nonce);
    text.resize(record.size() - kTagBytes);
    unsigned long long opened = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(text.data()), &opened, nullptr,
                                                   reinterpret_cast<const unsigned char*>(record.data()),
                                                   record.size(), nullptr, 0, nonce,
                                                   m_isRelay ? m_keys.toRelay.data() : m_keys.toParticipant.data())
        != 0) {
        text.clear();
        return false;
    }
    ++m_received;
    return true;
}

void SecureChannel::PutRecord(const void* data, size_t n)
{
    PutLength(m_output, n);
    m_output.append(static_cast<const char*>(data), n);
}

std::string SecureChannel::TakeOutput()
{
    std::string output;
    output.swap(m_output);
    return output;
}
