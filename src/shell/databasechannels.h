#pragma once
// Opening the main window's database channels at start-up.
#include <QString>

#include "platform/paths.h"

class MainWindow;

namespace shell {

// The program's database file in the data folder.
QString databaseFilePath();

// As soon as the program folder and the key file are known: starts keying the database file
// on a worker thread while the window is built (see platform/database/openahead.h). Shows
// nothing and ends nothing; without a readable key file or a database file it starts nothing,
// and openDatabaseChannels reports as always.
void startOpeningDatabaseAhead();

// Connects 数据库连接1 and opens 外部数据库1 on the database file with the key of the key
// file (both share one keyed handle). Ends the process with exit code 0 and the message
// that says why when the key file cannot be read, the key is wrong or the file is not this
// program's database; reports a key file that other accounts may read, and goes on.
void openDatabaseChannels(MainWindow &window, const QString &databaseFile, const platform::KeyFileContents &key);

// The tables the program reads under their own names: a file without them is not its database.
const QStringList &programTables();

} // namespace shell
