#pragma once

#include "testerdata/PnqRecord.h"

#include <QCoreApplication>
#include <QDataStream>

class QIODevice;

namespace Zv {

// Reads tester data records one after another from a file or a packet's payload, checking each
// frame before its fields are read: the start byte, a length whose bytes are all there, and the
// block lengths of test and sequence records. A record that fails is refused with a reason and
// nothing after it is read. A checksum that does not match is logged as a warning and reported
// with the record, which is read all the same (the instruments are the reference for this
// format). A well-framed record of an unknown type is passed over with a warning.
class PnqRecordReader
{
    Q_DECLARE_TR_FUNCTIONS(Zv::PnqRecordReader)
public:
    enum Outcome {
        RecordRead,
        ChecksumMismatch,
        UnknownTypeSkipped,
        EndOfData,
        Refused
    };

    explicit PnqRecordReader(QIODevice* device);

    Outcome readNext(PnqRecord& record);

    // Why the last record was refused; empty while none was.
    QString refusalReason() const { return m_reason; }

private:
    Outcome refuse(const QString& reason);

    QDataStream m_stream;
    QString m_reason;
};

} // namespace Zv
