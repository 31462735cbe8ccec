#pragma once
// What a database made by an older quorvel-initdb lacks, added at every start (a no-op once
// it is there): the tables the program gained since, with the texts they start with, and
// the indexes the searches and the numbering rely on (data/indexes.sql).
#include <QString>

namespace platform {
class DatabaseConnection;
class SqlExecutor;
}

namespace shell {

// Each table created from its own statements of data/schema.sql, together with its starting
// texts in one transaction: the table comes with them or not at all.
void addMissingTables(platform::DatabaseConnection &connection, const QString &databaseFile, const QString &password);
void addMissingIndexes(platform::SqlExecutor &database);

} // namespace shell
