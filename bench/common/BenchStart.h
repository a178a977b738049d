#pragma once

#include "BenchEnvironment.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

// What every benchmark's main() starts with: its surroundings (in the base folder named by one
// of its arguments, when given), the application object (with widgets drawn offscreen, or
// without widgets), the program's log, and the arguments read as numbers.
class BenchStart
{
public:
    enum Kind { Console, Widgets };

    // folderArgument is the position of the argument naming the base folder (0 when none).
    BenchStart(int& argc, char** argv, Kind kind, int folderArgument = 0);

    // False, with the reason printed, when the surroundings or the log could not be made.
    bool isReady() const;
    BenchEnvironment& environment();

    // The argument at the position as a whole number; the fallback when it is missing.
    int intArgument(int position, int fallback) const;

    // The sqlite3 command-line tool; empty, with a message printed, when it is not installed.
    static QString sqliteTool();

private:
    BenchEnvironment m_environment;
    std::unique_ptr<QCoreApplication> m_application;
    bool m_ready;
};
