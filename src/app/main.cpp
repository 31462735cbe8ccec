#include "shell/databasechannels.h"
#include "shell/startup.h"

int main(int argc, char **argv)
{
    // The key derivation runs while the application and its window are built.
    shell::startOpeningDatabaseAhead();
    return shell::programEntry(argc, argv);
}
