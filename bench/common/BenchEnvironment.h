#pragma once

#include <QString>

#include "Samples.h"


// The surroundings of one benchmark run: made before the application object, it points home,
// settings, data and the program's data folder into a temporary folder of their own, so that
// nothing of the user's is read or written. The data folder is made, as the program makes it at
// start, so that the program's log opens there, empty. Widgets are drawn offscreen. The folder is
// removed at the process's end, after the program's log has let go of its file and lock.
class BenchEnvironment
{
public:
    // The temporary folder is made in the base folder (/dev/shm when there is one, else the
    // system's temporary folder, when none is given).
    explicit BenchEnvironment(const QString& base = QString());

    bool isValid() const;
    QString filePath(const QString& name) const;

    // After the application object: the program's log opened in the data folder, with trace and
    // debug logging as the program sets them at start from the user's log settings (off, as the
    // fresh settings here give no other value). False when the log could not be opened.
    static bool applyProgramLogging();

private:
    QString m_root;
};
