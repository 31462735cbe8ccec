// quorvel-initdb: prepares a program folder with a new, empty database.
#include <QGuiApplication>
#include <cstdio>

#include "newdatabase.h"
#include "platform/paths.h"

int main(int argc, char **argv)
{
    // Importing the format templates lays text out, which needs a GUI application; the
    // offscreen platform lets the tool run on a machine without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    initdb::NewDatabase made;
    QString error;
    if (!initdb::createProgramDatabase(platform::programFolder(), &made, &error)) {
        std::fprintf(stderr, "quorvel-initdb: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("new database: %s\n", qPrintable(made.databasePath));
    std::printf("%s key file: %s\n", made.keyFileCreated ? "new" : "existing", qPrintable(made.keyFilePath));
    return 0;
}
