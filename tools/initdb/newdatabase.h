#pragma once
// Making a new program database: the file, its key, every table, the reference lists and the format templates.
#include <QList>
#include <QString>

#include "seedlists.h"

namespace initdb {

struct NewDatabase {
    QString databasePath;
    QString keyFilePath;
    bool keyFileCreated = false;
};

// What a new database is filled with besides the format templates.
struct DatabaseContent {
    QString schema;        // every table and index (data/schema.sql, then data/indexes.sql)
    QList<ListFile> lists; // the reference lists
};
// The content built into the tool.
bool builtInContent(DatabaseContent *content, QString *error);

// Creates programFolder/data/data.mdb with every table, the reference lists and the format
// templates. The key is taken from the key file when one exists; otherwise a new random key
// is written to it (mode 0600). The database is built under a temporary name in the data
// folder (0700) and renamed into place only when it is complete (mode 0600), so a failed
// run leaves no database file behind. An existing database is never overwritten, nor an
// existing key file that cannot be read. Returns false with error set on failure.
bool createProgramDatabase(const QString &programFolder, NewDatabase *result, QString *error);
bool createProgramDatabase(const QString &programFolder, const DatabaseContent &content, NewDatabase *result,
                           QString *error);

} // namespace initdb
