#pragma once

class QWidget;

// Asks the updater beside the program whether an update exists and, when the user agrees,
// starts it again to install the update and ends the program with exit code 1. The check
// that runs at start-up (manual false) runs only when the user switched it on. Message boxes
// have the given parent. Always false: the program ends instead of returning when an update
// is installed.
bool checkForUpdates(QWidget* parent, bool manual);
