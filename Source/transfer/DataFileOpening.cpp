#include "transfer/DataFileOpening.h"

#include <QDir>
#include <QFile>

bool DataFileOpening::openForReading(QFile& file, QString* failure)
{
    if (file.fileName().isEmpty()) {
        //: Warning when a data file download starts without a file
        *failure = tr("No file was chosen to download from.");
        return false;
    }
    if (file.open(QIODevice::ReadOnly))
        return true;
    QString reason = file.errorString();
    while (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    //: Warning when a data file cannot be opened for a download; %1 is the file, %2 the system's reason
    *failure = tr("The file \"%1\" cannot be opened: %2.").arg(QDir::toNativeSeparators(file.fileName()), reason);
    return false;
}

QString DataFileOpening::noDatabaseText()
{
    //: Warning when a data file download starts while no database is open
    return tr("No database is open to store the data of the file.");
}
