#include "certificates/CertificateFormRecord.h"

#include "support/BoundedStreamReads.h"

#include <QDataStream>

QByteArray CertificateFormRecord::write(const QStringList& strings)
{
    QByteArray record;
    QDataStream stream(&record, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    for (int i = 0; i < StringCount; ++i)
        stream << strings.value(i);
    return record;
}

QStringList CertificateFormRecord::read(const QByteArray& record)
{
    QDataStream stream(record);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    QStringList strings;
    for (int i = 0; i < StringCount; ++i) {
        QString value;
        if (stream.status() == QDataStream::Ok)
            Zv::readString(stream, value);
        strings << (stream.status() == QDataStream::Ok ? value : QString());
    }
    return strings;
}
