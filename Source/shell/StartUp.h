#pragma once

#include <functional>

// The program: installs the framework message handler, creates the application, its
// identity and translator, then builds main windows until one closes without asking for a
// restart. Returns the process exit code.
int runApplication(int& argc, char** argv);

// Shows the splash and builds, shows and runs a new main window, again after every restart.
// Registers the services the database layer calls on higher layers.
void installDatabaseServices();

void runRestartLoop();

// Runs the body; an exception escaping it is logged at critical level and gives exit code
// 1, otherwise 0.
int runGuarded(const std::function<void()>& body);
