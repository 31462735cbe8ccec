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

// The columns every reader of a drug table reads (the prescription pane, the drug windows).
const QStringList &drugTableColumns();

// A drug table the settings name ([kindText] 对应表名=named) as a reader may use it: the name
// when that table exists with every column of drugTableColumns(); otherwise no name (so
// nothing is read from it or written to it) and, when a table is named at all, problem
// says which setting names what. A quoted name that matches no column is read as a text
// by the engine, so without this check a foreign table lists the column's name as drugs.
struct DrugTable {
    QString name;
    QString problem;
};
DrugTable usableDrugTable(DatabaseConnection &connection, const QString &kindText, const QString &named);

} // namespace platform
