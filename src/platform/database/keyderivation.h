#pragma once
// The cipher key of an existing database file, derived from its password outside the engine.
#include <QByteArray>
#include <QString>

namespace platform::sqlite {

// The key the engine derives from `password` for the file at `path` with its default cipher
// settings (PBKDF2-HMAC-SHA1, 64,000 rounds, a 32-byte key, the file's first 16 bytes as
// salt), as the engine's raw-key form "x'<64 hex digits>'". The key's two hash blocks are
// derived on two threads at once, which halves the wait the derivation costs at start.
// Empty for a file that has no first page yet (its salt is not written).
QByteArray rawDatabaseKey(const QString &path, const QByteArray &password);

// PBKDF2-HMAC-SHA1, each 20-byte block on a thread of its own.
QByteArray pbkdf2Sha1(const QByteArray &password, const QByteArray &salt, int rounds, int length);

} // namespace platform::sqlite
