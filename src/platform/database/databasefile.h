#pragma once
// Making a new encrypted database file (the set-up tool's job; the program never does).
#include <QString>

namespace platform {

// Creates a new, empty database at path, keyed with password, readable and writable by its
// owner only (0600). Refuses an existing file.
bool createEncryptedDatabase(const QString &path, const QString &password, QString *error);

// Runs a script of several statements that has no values (the schema), in one transaction.
// Only for text that ships with the program, never for anything a user typed.
bool executeTrustedScript(const QString &path, const QString &password, const QString &script,
                          QString *error);

} // namespace platform
