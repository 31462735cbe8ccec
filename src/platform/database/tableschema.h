#pragma once
// What the database holds: tables and their columns, for checks made before a table whose
// name comes from elsewhere (the settings, the file itself) is read.
#include <QString>
#include <QStringList>

namespace platform {

class DatabaseConnection;

// The names of the columns the table (or view) lacks, in the order given; every name when
// there is no such table. A column matches without regard to the case of ASCII letters,
// as the engine matches it.
QStringList missingColumns(DatabaseConnection &connection, const QString &table, const QStringList &columns);
// The names of the tables the database lacks, in the order given.
QStringList missingTables(DatabaseConnection &connection, const QStringList &tables);

} // namespace platform
