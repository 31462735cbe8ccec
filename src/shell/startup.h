#pragma once
// The process frame: entry, start-up, and the shut-down of the database channels.

class MainWindow;
void handleMainWindowDestroying(MainWindow &window);

namespace shell {

// The process entry; ends with exit code 0.
int programEntry(int argc, char **argv);
int runPreStartup();
void emptyPreStartupStep();
// Sets the version, loads the companion library, runs the main window until it closes
// and releases the library again.
int startUp();
void emptyStartupStep();
// The main window's creation handler: data folder, settings, database channels and the
// start-up calls of every subsystem. Ends the process when the database cannot be used.
void onMainWindowCreated();
// The main window's "about to be destroyed" handler: closes the database channels.
void onMainWindowDestroying();
void emptyShutdownStep();

} // namespace shell
