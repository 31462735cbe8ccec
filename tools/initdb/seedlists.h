#pragma once
// The reference lists a new database starts with: plain tab-separated UTF-8 files, one per
// table, named after it ("疾病名称.tsv"). The first line names the columns; each further line
// is one row with exactly one field per column.
#include <QByteArray>
#include <QList>
#include <QString>

namespace platform {
class SqlExecutor;
}

namespace initdb {

struct ListFile {
    QString table;    // the table it fills: the file name without ".tsv"
    QString fileName; // for messages
    QByteArray bytes;
};

// The list files built into the tool, in file-name order.
QList<ListFile> builtInLists();

// Inserts the rows of every list in one transaction: all of them, or none when a line is
// malformed (a field count that differs from the header's, an empty line, a value of an
// INTEGER or REAL column that is not a number) or an insert fails. Numbers are stored as
// numbers, every other field as text. error names the file and the line.
bool insertLists(platform::SqlExecutor &db, const QList<ListFile> &lists, QString *error);

} // namespace initdb
