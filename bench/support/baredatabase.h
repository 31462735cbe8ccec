#pragma once
// The bare baseline's own handle on a database: opened and keyed with the raw SQLCipher calls,
// the key checked by a first read, so the key derivation stays outside the timing as the
// program's connection has it.
#include <QString>

struct sqlite3;

namespace benchsupport {

sqlite3 *openKeyedBare(const QString &path, const QString &password);

} // namespace benchsupport
