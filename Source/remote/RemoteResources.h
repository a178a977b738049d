#pragma once

#include <QIcon>

// The pictures of the infusion analyser's remote control, built into its static library.
namespace RemoteResources {

// Registers them with the resource system (once; needed before first use).
void init();

// Test tab icons by kind: 0 not run, 1 running, 2 passed, 3 failed.
QIcon testTabIcon(int kind);

} // namespace RemoteResources
