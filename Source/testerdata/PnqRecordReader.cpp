#include "testerdata/PnqRecordReader.h"

#include "testerdata/PnqRecords.h"

#include <QDebug>
#include <QIODevice>

namespace Zv {

namespace {
const int HeaderSize = 8;

QString hexByte(quint8 b)
{
    return QStringLiteral("0x") + QString::number(b, 16).rightJustified(2, QLatin1Char('0')).toUpper();
}
} // namespace

PnqRecordReader::PnqRecordReader(QIODevice* device)
    : m_stream(device)
{
    m_stream.setVersion(QDataStream::Qt_4_8);
    m_stream.setByteOrder(QDataStream::LittleEndian);
}

PnqRecordReader::Outcome PnqRecordReader::refuse(const QString& reason)
{
    m_reason = reason;
    return Refused;
}

PnqRecordReader::Outcome PnqRecordReader::readNext(PnqRecord& record)
{
    if (!m_reason.isEmpty())
        return Refused;
    if (m_stream.atEnd())
        return EndOfData;

    record = PnqRecord();
    const QByteArray head = readRawBytes(m_stream, HeaderSize);
    if (head.size() < HeaderSize)
        //: Error report detail when a tester data file or packet cannot be read: the data ends inside a record header;
        //: %1 is the number of bytes present
        return refuse(tr("The record header is cut short: %1 of its 8 bytes are present.").arg(head.size()));
    {
        QDataStream h(head);
        h.setVersion(QDataStream::Qt_4_8);
        h.setByteOrder(QDataStream::LittleEndian);
        readRecordHeader(h, record.header);
    }
    const PnqRecordHeader& header = record.header;
    if (header.startByte != PnqRecordHeader::StartByte)
        //: Error report detail when a tester data file or packet cannot be read: a record does not begin with its start
        //: byte; %1 is the byte found
        return refuse(tr("The record starts with the byte %1 where 0x60 is expected.").arg(hexByte(header.startByte)));
    if (header.length < 1)
        //: Error report detail when a tester data file or packet cannot be read: a record's length field is zero
        return refuse(tr("The record announces a length of 0, which leaves no room for its type."));
    const int bodySize = header.length - 1;
    const QByteArray body = readRawBytes(m_stream, bodySize);
    if (body.size() < bodySize)
        //: Error report detail when a tester data file or packet cannot be read: the data ends inside a record; %1 is
        //: the announced and %2 the present number of bytes
        return refuse(tr("The record announces %1 bytes after its header, but only %2 are present.").arg(bodySize).arg(body.size()));

    record.computedChecksum = pnqChecksum(header.type, body);
    Outcome outcome = RecordRead;
    if (!record.checksumMatches()) {
        qWarning().noquote() << QStringLiteral("Tester data record of type %1: checksum %2 in the header, %3 computed")
                                    .arg(hexByte(header.type))
                                    .arg(header.checksum)
                                    .arg(record.computedChecksum);
        outcome = ChecksumMismatch;
    }

    QDataStream s(body);
    s.setVersion(QDataStream::Qt_4_8);
    s.setByteOrder(QDataStream::LittleEndian);
    switch (header.type) {
    case PnqRecordHeader::TypeInfo:
        static_cast<PnqRecordHeader&>(record.info) = header;
        if (!readInfoRecord(s, record.info))
            //: Error report detail when a tester data file or packet cannot be read: an info record is too short
            return refuse(tr("The info record's body ends before its fields."));
        break;
    case PnqRecordHeader::TypeTest:
        static_cast<PnqRecordHeader&>(record.test) = header;
        if (!readTestRecord(s, record.test)) {
            if (s.status() == QDataStream::ReadCorruptData)
                //: Error report detail when a tester data file or packet cannot be read: a test record has invalid
                //: block lengths
                return refuse(tr("The test record's block lengths are out of range (block A at least 2, block B at least 31)."));
            //: Error report detail when a tester data file or packet cannot be read: a test record is shorter than its
            //: blocks
            return refuse(tr("The test record's blocks do not fit in the record."));
        }
        break;
    case PnqRecordHeader::TypeSequence:
        static_cast<PnqRecordHeader&>(record.sequence) = header;
        if (!readSequenceRecord(s, record.sequence)) {
            if (s.status() == QDataStream::ReadCorruptData)
                //: Error report detail when a tester data file or packet cannot be read: a sequence record has an
                //: invalid length field
                return refuse(tr("The sequence record's length field is below 31."));
            //: Error report detail when a tester data file or packet cannot be read: a sequence record is shorter than
            //: its elements
            return refuse(tr("The sequence record's elements do not fit in the record."));
        }
        break;
    case PnqRecordHeader::TypeEnd:
        if (body.isEmpty())
            //: Error report detail when a tester data file or packet cannot be read: the end record is empty
            return refuse(tr("The end record has no body."));
        break;
    default:
        qWarning().noquote() << QStringLiteral("Tester data record of unknown type %1 (%2 bytes) passed over")
                                    .arg(hexByte(header.type))
                                    .arg(bodySize);
        return UnknownTypeSkipped;
    }
    return outcome;
}

} // namespace Zv
