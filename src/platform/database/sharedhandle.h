#pragma once
// Internal to the database layer: the one keyed handle per database file that every channel
// of the process shares (the connection with its record sets, the SQL executor, the
// companion library's windows).
//
// Why one handle: keying a handle runs the cipher's key derivation, which is slow on purpose;
// sharing derives the key once per process. And with one handle the file can stay in
// rollback-journal mode, where every committed write is in the database file itself (a copy
// of that one file is a complete backup), while a record set left standing on a row never
// blocks a write: a read statement of a handle holds no lock against the same handle.
// The price: a record set sees the writes made through any channel while it is open.
#include <QString>

struct sqlite3;

namespace platform::sqlite {

// The shared handle on the existing file for this password, opened and keyed on first use.
// nullptr with error set for a missing file, a wrong password or a file that is not a database.
sqlite3 *acquireShared(const QString &path, const QString &password, QString *error);
// Gives back one use; the last one closes the handle.
void releaseShared(sqlite3 *db);

} // namespace platform::sqlite
