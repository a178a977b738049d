#pragma once

#include <QString>

// The user manual beside the program, shown by the desktop's own viewer of PDF files.
class UserManual
{
public:
    // "<program folder>/Docs/Orvalis User Manual.pdf".
    static QString filePath();
    // The folder filePath() takes in place of the program's folder; empty restores the program's
    // folder (tests).
    static void setProgramFolder(const QString& folder);
    // Hands the manual to the desktop's handler. When the file is not there, the warning with
    // message code 14 (the manual is not installed) is shown with the path it was looked for at;
    // when no handler takes it, the warning with code 6 (no viewer for the manual). False after
    // either warning.
    static bool open();
};
