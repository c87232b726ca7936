#include "collab/securechannel.h"

#include "collab/collabframe.h"

#include <sodium.h>

#include <cstring>
#include <mutex>

namespace {

constexpr char kGreetingMagic[4] = {'O', 'R', 'V', '1'};
constexpr size_t kNonceBytes = 32;
constexpr size_t kProofBytes = 32;
constexpr size_t kGreetingBytes = sizeof kGreetingMagic + SecureChannel::kSaltBytes + kNonceBytes;
constexpr size_t kProofRecordBytes = kNonceBytes + kProofBytes;
constexpr char kRefusal[] = "NOAUTH";
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

bool StartSodium()
{
    static const bool started = sodium_init() >= 0;
    return started;
}

// Argon2id with two passes over 19 MiB: the smallest cost commonly advised
// for passwords, so that the connection starts without a noticeable wait
// while every guess of a recorded handshake costs as much.
constexpr unsigned long long kPasses = 2;
constexpr size_t kMemoryBytes = 19u * 1024 * 1024;

bool DeriveWordKey(const std::string& word, const unsigned char* salt, unsigned char* key)
{
    static_assert(SecureChannel::kSaltBytes == crypto_pwhash_SALTBYTES);
    return StartSodium()
        && crypto_pwhash(key, SecureChannel::kKeyBytes, word.data(), word.size(), salt,
                         kPasses, kMemoryBytes, crypto_pwhash_ALG_ARGON2ID13)
        == 0;
}

// The word key of the last salt a participant met, so that connections to
// the same relay pay for Argon2id once; kept by a hash of the word, not
// the word.
bool CachedWordKey(const std::string& word, const unsigned char* salt, unsigned char* key)
{
    static std::mutex mutex;
    static bool filled = false;
    static unsigned char lastSalt[SecureChannel::kSaltBytes];
    static unsigned char lastWord[crypto_generichash_BYTES];
    static unsigned char lastKey[SecureChannel::kKeyBytes];
    unsigned char wordHash[crypto_generichash_BYTES];
    if (!StartSodium()
        || crypto_generichash(wordHash, sizeof wordHash, reinterpret_cast<const unsigned char*>(word.data()),
                              word.size(), nullptr, 0)
            != 0) {
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (filled && std::memcmp(lastSalt, salt, sizeof lastSalt) == 0
        && std::memcmp(lastWord, wordHash, sizeof lastWord) == 0) {
        std::memcpy(key, lastKey, sizeof lastKey);
        return true;
    }
    if (!DeriveWordKey(word, salt, key)) {
        return false;
    }
    std::memcpy(lastSalt, salt, sizeof lastSalt);
    std::memcpy(lastWord, wordHash, sizeof lastWord);
    std::memcpy(lastKey, key, sizeof lastKey);
    filled = true;
    return true;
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

bool SecureChannel::MakeWordKey(const std::string& word, WordKey& wordKey)
{
    if (!StartSodium()) {
        return false;
    }
    randombytes_buf(wordKey.salt.data(), wordKey.salt.size());
    return DeriveWordKey(word, wordKey.salt.data(), wordKey.key.data());
}

SecureChannel::SecureChannel(std::string word)
    : m_isRelay(false), m_word(std::move(word)), m_stage(Stage::AwaitGreeting), m_maxLength(kMaxFrameLength)
{
}

SecureChannel::SecureChannel(const WordKey& wordKey)
    : m_isRelay(true), m_stage(Stage::AwaitProof), m_maxLength(kMaxFrameLength), m_salt(wordKey.salt),
      m_wordKey(wordKey.key)
{
    if (!StartSodium()) {
        Fail(Failure::NoCrypto);
        return;
    }
    randombytes_buf(m_relayNonce.data(), m_relayNonce.size());
    std::string greeting(kGreetingMagic, sizeof kGreetingMagic);
    greeting.append(reinterpret_cast<const char*>(m_salt.data()), m_salt.size());
    greeting.append(reinterpret_cast<const char*>(m_relayNonce.data()), m_relayNonce.size());
    PutRecord(greeting.data(), greeting.size());
}

SecureChannel::~SecureChannel()
{
    sodium_memzero(m_wordKey.data(), m_wordKey.size());
    sodium_memzero(m_sendKey.data(), m_sendKey.size());
    sodium_memzero(m_receiveKey.data(), m_receiveKey.size());
    if (!m_word.empty()) {
        sodium_memzero(m_word.data(), m_word.size());
    }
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
            most = kProofBytes;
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
    std::memcpy(m_salt.data(), record.data() + sizeof kGreetingMagic, m_salt.size());
    std::memcpy(m_relayNonce.data(), record.data() + sizeof kGreetingMagic + m_salt.size(), m_relayNonce.size());
    if (!CachedWordKey(m_word, m_salt.data(), m_wordKey.data())) {
        Fail(Failure::NoCrypto);
        return false;
    }
    sodium_memzero(m_word.data(), m_word.size());
    m_word.clear();
    randombytes_buf(m_participantNonce.data(), m_participantNonce.size());
    DeriveSessionKeys();
    std::string proof(reinterpret_cast<const char*>(m_participantNonce.data()), m_participantNonce.size());
    proof.append(reinterpret_cast<const char*>(m_participantProof.data()), m_participantProof.size());
    PutRecord(proof.data(), proof.size());
    m_stage = Stage::AwaitRelayProof;
    return true;
}

bool SecureChannel::OnProof(const std::string& record)
{
    if (record.size() != kProofRecordBytes) {
        PutRecord(kRefusal, sizeof kRefusal - 1);
        Fail(Failure::WrongWord);
        return false;
    }
    std::memcpy(m_participantNonce.data(), record.data(), m_participantNonce.size());
    DeriveSessionKeys();
    if (sodium_memcmp(record.data() + kNonceBytes, m_participantProof.data(), kProofBytes) != 0) {
        PutRecord(kRefusal, sizeof kRefusal - 1);
        Fail(Failure::WrongWord);
        return false;
    }
    PutRecord(m_relayProof.data(), m_relayProof.size());
    m_stage = Stage::Open;
    for (const std::string& text : m_waiting) {
        Seal(text);
    }
    m_waiting.clear();
    return true;
}

bool SecureChannel::OnRelayProof(const std::string& record, std::string& text)
{
    if (record == kRefusal) {
        Fail(Failure::WrongWord);
        text = kRefusal;
        return false;
    }
    if (record.size() != kProofBytes || sodium_memcmp(record.data(), m_relayProof.data(), kProofBytes) != 0) {
        Fail(Failure::UnprovenRelay);
        return false;
    }
    m_stage = Stage::Open;
    for (const std::string& waiting : m_waiting) {
        Seal(waiting);
    }
    m_waiting.clear();
    return true;
}

void SecureChannel::DeriveSessionKeys()
{
    // Every value is bound to this connection by the salt and both nonces.
    const auto derive = [this](const char* label, unsigned char* out) {
        crypto_generichash_state state;
        crypto_generichash_init(&state, m_wordKey.data(), m_wordKey.size(), 32);
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(label), std::strlen(label) + 1);
        crypto_generichash_update(&state, m_salt.data(), m_salt.size());
        crypto_generichash_update(&state, m_relayNonce.data(), m_relayNonce.size());
        crypto_generichash_update(&state, m_participantNonce.data(), m_participantNonce.size());
        crypto_generichash_final(&state, out, 32);
    };
    derive("orvane participant proof", m_participantProof.data());
    derive("orvane relay proof", m_relayProof.data());
    derive(m_isRelay ? "orvane to participant" : "orvane to relay", m_sendKey.data());
    derive(m_isRelay ? "orvane to relay" : "orvane to participant", m_receiveKey.data());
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
                                               nullptr, 0, nullptr, nonce, m_sendKey.data());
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
                                                   record.size(), nullptr, 0, nonce, m_receiveKey.data())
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
