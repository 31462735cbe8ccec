#pragma once
// How the package's maintenance windows reach the database: they are given the password
// and the database kind, and open the program's database file themselves.
#include <QString>

namespace platform {
class DatabaseConnection;
}

// Connects to <program folder>/data/data.mdb when the kind is "access" (our database).
// Another kind, a missing file or a failed connection is told in a message box; then false.
bool openPackageDatabase(const QString &password, const QString &databaseKind, platform::DatabaseConnection &connection);
