#pragma once

#include <QCoreApplication>
#include <QString>

class QFile;

// Opening a tester data file (".pnq", ".kvdn") that a download reads.
class DataFileOpening
{
    Q_DECLARE_TR_FUNCTIONS(DataFileOpening)
public:
    // Opens the file for reading. When it cannot be, returns false and the text of the warning in
    // `failure`: that no file was chosen, or the file's name and the system's reason.
    static bool openForReading(QFile& file, QString* failure);
    // The text of the warning when no database is open to store what the file holds.
    static QString noDatabaseText();
};
