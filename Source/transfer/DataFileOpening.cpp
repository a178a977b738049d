#include "transfer/DataFileOpening.h"

#include "testerdata/InstrumentTypeString.h"
#include "testerdata/PnqRecordReader.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>

namespace {
// Enough of a file's start for the longest tester record (a 16-bit length after its header).
const qint64 TesterRecordPeek = 7 + 0xFFFF;
const int InfusionDataVersion = 1;
const int InfusionAnalyser = 512;
// The instrument types whose download reads tester data files.
const int TesterFileInstruments[] = {64, 128};
const quint8 HeaderRecordType = 0x55;
} // namespace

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

DataFileOpening::Kind DataFileOpening::kindOf(QIODevice& file, QString* testerName)
{
    if (testerName)
        testerName->clear();
    QByteArray head = file.peek(TesterRecordPeek);
    QBuffer buffer(&head);
    if (!buffer.open(QIODevice::ReadOnly))
        return Unknown;
    Zv::PnqRecordReader reader(&buffer);
    Zv::PnqRecord record;
    const Zv::PnqRecordReader::Outcome outcome = reader.readNext(record);
    if (outcome == Zv::PnqRecordReader::RecordRead || outcome == Zv::PnqRecordReader::ChecksumMismatch) {
        if (testerName && record.header.type == HeaderRecordType)
            *testerName = record.info.instrumentName.trimmed();
        return TesterData;
    }
    QDataStream stream(head);
    stream.setByteOrder(QDataStream::LittleEndian);
    quint16 version = 0;
    quint16 mode = 0;
    stream >> version >> mode;
    if (stream.status() == QDataStream::Ok && version == InfusionDataVersion && mode <= 1)
        return InfusionData;
    return Unknown;
}

QString DataFileOpening::wrongChoiceText(const QString& fileName, Kind kind, const QString& testerName)
{
    const QString file = QDir::toNativeSeparators(fileName);
    if (kind == InfusionData)
        //: The message when an infusion analyser's data file is chosen for a tester's download; %1 the
        //: file, %2 the instrument type that reads it
        return tr("The file \"%1\" is an infusion analyser's data file (.kvdn), not a tester data file (.pnq). "
                  "Choose %2 as the instrument type to download it. Nothing was stored.")
            .arg(file, Zv::InstrumentTypeString::toString(InfusionAnalyser));
    const QString first = Zv::InstrumentTypeString::toString(TesterFileInstruments[0]);
    const QString second = Zv::InstrumentTypeString::toString(TesterFileInstruments[1]);
    if (!testerName.isEmpty())
        //: The message when a tester data file is chosen for the infusion analyser; %1 the file, %2 the tester
        //: its header names, %3 and %4 the instrument types whose download reads tester data files
        return tr("The file \"%1\" is a tester data file (.pnq) of a %2, not an infusion analyser's data file "
                  "(.kvdn). Choose %3 or %4 as the instrument type to download it. Nothing was stored.")
            .arg(file, testerName, first, second);
    //: The message when a tester data file is chosen for the infusion analyser; %1 the file, %2 and %3 the
    //: instrument types whose download reads tester data files
    return tr("The file \"%1\" is a tester data file (.pnq), not an infusion analyser's data file (.kvdn). Choose "
              "%2 or %3 as the instrument type to download it. Nothing was stored.")
        .arg(file, first, second);
}

QString DataFileOpening::headerMissingText(const QString& fileName)
{
    //: The message when a tester data file does not begin with the header that names its tester; %1 the file
    return tr("The file \"%1\" does not begin with the header that names its tester, so nothing in it can be "
              "filed under a tester: it is not a whole tester data file. Nothing was stored.")
        .arg(QDir::toNativeSeparators(fileName));
}

QString DataFileOpening::notTesterDataText(const QString& fileName, const QString& reason)
{
    //: The message when a file chosen for a tester's download holds no tester data; %1 the file, %2 why its
    //: first record cannot be read
    return tr("The file \"%1\" is not a tester data file (.pnq): %2 Nothing was stored.")
        .arg(QDir::toNativeSeparators(fileName), reason);
}
