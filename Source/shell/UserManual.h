#pragma once

#include <QString>

// The user manual beside the program, shown by the desktop's own viewer of PDF files.
class UserManual
{
public:
    // "<program folder>/Docs/Orvalis User Manual.pdf".
    static QString filePath();
    // Hands the manual to the desktop's handler; when none takes it, the warning with message
    // code 6 (no viewer for the manual) is shown and false returned.
    static bool open();
};
