#pragma once
// The database connection: a keyed handle on the encrypted database file that executes
// statements and carries the record sets bound to it. Every channel of the process on the
// same file and password shares one handle (see sharedhandle.h).
#include <QString>
#include <QStringList>
#include <QVariantList>

struct sqlite3;

namespace platform {

class DatabaseConnection {
public:
    DatabaseConnection() = default;
    ~DatabaseConnection();
    DatabaseConnection(const DatabaseConnection &) = delete;
    DatabaseConnection &operator=(const DatabaseConnection &) = delete;

    // Opens the existing file with the password. False for a missing file, a wrong
    // password, a file that is not a database or a truncated one.
    bool connect(const QString &filePath, const QString &password);
    // Runs one statement; every value is bound to a "?" in order. True when it ran.
    bool execute(const QString &statement, const QVariantList &values = {});
    // Rows inserted, updated or deleted by the last execute (0 after a failed one): a change
    // that touched no row is not reported as done.
    qint64 changedRows() const { return changedRows_; }
    void disconnect();

    bool isConnected() const { return db_ != nullptr; }
    QString lastError() const { return lastError_; }

private:
    friend class RecordSet;
    friend QStringList missingColumns(DatabaseConnection &, const QString &, const QStringList &);
    friend QStringList missingTables(DatabaseConnection &, const QStringList &);
    sqlite3 *db_ = nullptr;
    QString lastError_;
    qint64 changedRows_ = 0;
};

} // namespace platform
