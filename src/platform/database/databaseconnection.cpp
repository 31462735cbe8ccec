/*
 * Owns at most one keyed SQLite handle; connect replaces it, execute runs one bound statement on
 * it, and the destructor closes it.
 */
#include "platform/database/databaseconnection.h"

#include "platform/database/sqlitehandle.h"

namespace platform {

DatabaseConnection::~DatabaseConnection()
{
    disconnect();
}

bool DatabaseConnection::connect(const QString &filePath, const QString &password)
{
    // The old handle goes first, so a failed connect leaves none open.
    disconnect();
    db_ = sqlite::openKeyed(filePath, password, &lastError_);
    return db_ != nullptr;
}

bool DatabaseConnection::execute(const QString &statement, const QVariantList &values)
{
    return sqlite::run(db_, statement, values, &lastError_);
}

void DatabaseConnection::disconnect()
{
    sqlite::closeHandle(db_);
    db_ = nullptr;
}

} // namespace platform
