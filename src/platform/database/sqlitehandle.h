#pragma once
// Internal to the database layer: the raw SQLCipher calls shared by the connection,
// its record sets and the SQL executor. Nothing outside src/platform/database includes this.
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

namespace platform::sqlite {

// Opens an existing database file and keys it. A wrong key, a file that is not a database
// or a truncated one fails here, and nothing is written to the file.
sqlite3 *openKeyed(const QString &path, const QString &password, QString *error);
void closeHandle(sqlite3 *db);

// Prepares one statement and binds the values in order. nullptr on failure.
sqlite3_stmt *prepare(sqlite3 *db, const QString &sql, const QVariantList &params, QString *error);
// Binds a value of a Qt type to the 1-based parameter index.
bool bindValue(sqlite3_stmt *stmt, int index, const QVariant &value);
// Runs a statement that returns no rows of interest. True when it ran to its end.
bool run(sqlite3 *db, const QString &sql, const QVariantList &params, QString *error);

// The column's value of the current row as text (null for NULL).
QString columnText(sqlite3_stmt *stmt, int column);

QString errorText(sqlite3 *db);

} // namespace platform::sqlite
