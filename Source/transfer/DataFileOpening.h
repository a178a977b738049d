#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

class QFile;
class QIODevice;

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

    // What a data file holds, told from its first bytes: a tester data file (".pnq") begins with
    // a record framed whole, an infusion analyser's data file (".kvdn") with its version, 1, and
    // its mode, 0 or 1, as 16-bit numbers.
    enum Kind { TesterData, InfusionData, Unknown };
    // Peeks at the file's start without reading it. For tester data whose first record is the
    // header, `testerName` receives the tester the header names (empty otherwise).
    static Kind kindOf(QIODevice& file, QString* testerName = nullptr);
    // The one message for a file chosen for an instrument that does not read files of its kind:
    // what the file is (of which tester, where its header names one) and which instrument type
    // to choose to download it. Nothing of it was stored.
    static QString wrongChoiceText(const QString& fileName, Kind kind, const QString& testerName = QString());
    // The message for a file of tester records that does not begin with the header naming its
    // tester (as a file holding only an end record): nothing of it can be filed.
    static QString headerMissingText(const QString& fileName);
    // The message for a file whose first bytes are no tester record and no infusion analyser's
    // data: why its first record was refused.
    static QString notTesterDataText(const QString& fileName, const QString& reason);
};
