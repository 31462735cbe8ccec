/*
 * Passes connecting, running and releasing on to the sqlite helpers, while each object keeps its
 * own error text and row count.
 */
#include "platform/database/databaseconnection.h"

#include <sqlite3.h>

#include "platform/database/sharedhandle.h"
#include "platform/database/sqlitehandle.h"

namespace platform {

DatabaseConnection::~DatabaseConnection()
{
    disconnect();
}

bool DatabaseConnection::connect(const QString &filePath, const QString &password)
{
    // The old share is given back first, so a failed connect leaves the object disconnected.
    disconnect();
    db_ = sqlite::acquireShared(filePath, password, &lastError_);
    return db_ != nullptr;
}

bool DatabaseConnection::execute(const QString &statement, const QVariantList &values)
{
    const bool ok = sqlite::run(db_, statement, values, &lastError_);
    // After a failure sqlite3_changes could still give an earlier statement's count.
    changedRows_ = ok ? sqlite3_changes(db_) : 0;
    return ok;
}

void DatabaseConnection::disconnect()
{
    sqlite::releaseShared(db_);
    db_ = nullptr;
}

} // namespace platform
