#pragma once

#include <QString>

// The program's version "major.minor.patch" ("2.6.2"), shown in window titles, the version
// box and the about box.
QString applicationVersion();

// The build number; shown with at least four digits ("0000").
int applicationBuildNumber();
