/*
 * Turns a password and the salt at the head of a database file into the engine's raw key. The
 * password is absorbed once into two keyed hash states; the block derivations, one per thread,
 * only read and copy these, and their results are joined and cut to the wanted length.
 */
#include "platform/database/keyderivation.h"

#include <QFile>
#include <cstring>
#include <thread>
#include <vector>

// The one-block hash interface keeps the two HMAC pads as plain states that are copied per
// round, as the engine's own derivation does.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/sha.h>

namespace platform::sqlite {
namespace {

constexpr int kSaltSize = 16;
constexpr int kFirstPageSize = 1024;
constexpr int kDefaultRounds = 64000;
constexpr int kKeySize = 32;

struct HmacSha1 {
    SHA_CTX inner, outer;

    explicit HmacSha1(const QByteArray &key)
    {
        unsigned char block[SHA_CBLOCK] = {};
        // A key over 64 bytes is replaced by its 20-byte hash; a shorter one is filled up with
        // zeros, and one of exactly 64 is used as it is.
        if (key.size() > SHA_CBLOCK)
            SHA1(reinterpret_cast<const unsigned char *>(key.constData()), size_t(key.size()), block);
        else
            std::memcpy(block, key.constData(), size_t(key.size()));
        unsigned char pad[SHA_CBLOCK];
        for (int i = 0; i < SHA_CBLOCK; ++i)
            pad[i] = block[i] ^ 0x36;
        SHA1_Init(&inner);
        SHA1_Update(&inner, pad, sizeof pad);
        for (int i = 0; i < SHA_CBLOCK; ++i)
            pad[i] = block[i] ^ 0x5c;
        SHA1_Init(&outer);
        SHA1_Update(&outer, pad, sizeof pad);
        std::memset(block, 0, sizeof block);
        std::memset(pad, 0, sizeof pad);
    }

    void mac(const unsigned char *data, size_t size, unsigned char out[SHA_DIGEST_LENGTH]) const
    {
        // Working on copies leaves the keyed states unchanged, so one object serves all rounds and
        // several threads at once.
        SHA_CTX ctx = inner;
        SHA1_Update(&ctx, data, size);
        SHA1_Final(out, &ctx);
        ctx = outer;
        SHA1_Update(&ctx, out, SHA_DIGEST_LENGTH);
        SHA1_Final(out, &ctx);
    }
};

// Block `index` (from 1) of the derived key.
void deriveBlock(const HmacSha1 &hmac, const QByteArray &salt, int rounds, quint32 index,
                 unsigned char out[SHA_DIGEST_LENGTH])
{
    QByteArray first = salt;
    // The block number follows the salt as four bytes, highest first: block 1 adds 00 00 00 01.
    first.append(char(index >> 24)).append(char(index >> 16)).append(char(index >> 8)).append(char(index));
    unsigned char u[SHA_DIGEST_LENGTH];
    hmac.mac(reinterpret_cast<const unsigned char *>(first.constData()), size_t(first.size()), u);
    std::memcpy(out, u, SHA_DIGEST_LENGTH);
    // The call above was round one, so 64,000 rounds mean 63,999 turns here, each hashing the
    // previous result and folding it into the block by XOR.
    for (int r = 1; r < rounds; ++r) {
        hmac.mac(u, SHA_DIGEST_LENGTH, u);
        for (int i = 0; i < SHA_DIGEST_LENGTH; ++i)
            out[i] ^= u[i];
    }
    std::memset(u, 0, sizeof u);
}

} // namespace

QByteArray pbkdf2Sha1(const QByteArray &password, const QByteArray &salt, int rounds, int length)
{
    if (length <= 0 || rounds <= 0)
        return {};
    const HmacSha1 hmac(password);
    // Rounded up: 32 bytes need (32 + 19) / 20 = 2 blocks, and the last 8 of the 40 derived bytes
    // are dropped.
    const int blocks = (length + SHA_DIGEST_LENGTH - 1) / SHA_DIGEST_LENGTH;
    std::vector<unsigned char> derived(size_t(blocks) * SHA_DIGEST_LENGTH);
    std::vector<std::thread> others;
    // The block number is captured by value because the loop goes on changing it. Each thread
    // writes only its own 20 bytes, so no lock is needed; block 1 runs on the calling thread.
    for (int b = 1; b < blocks; ++b)
        others.emplace_back([&, b] { deriveBlock(hmac, salt, rounds, quint32(b + 1), derived.data() + b * SHA_DIGEST_LENGTH); });
    deriveBlock(hmac, salt, rounds, 1, derived.data());
    // All threads must end before the result is read and before the locals they refer to go away.
    for (std::thread &t : others)
        t.join();
    QByteArray key(reinterpret_cast<const char *>(derived.data()), length);
    std::memset(derived.data(), 0, derived.size());
    return key;
}

QByteArray rawDatabaseKey(const QString &path, const QByteArray &password)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kFirstPageSize)
        return {};
    const QByteArray salt = file.read(kSaltSize);
    if (salt.size() != kSaltSize)
        return {};
    QByteArray key = pbkdf2Sha1(password, salt, kDefaultRounds, kKeySize);
    QByteArray raw = "x'" + key.toHex() + "'";
    key.fill(0);
    return raw;
}

} // namespace platform::sqlite
