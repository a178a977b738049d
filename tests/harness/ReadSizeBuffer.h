#pragma once

#include <QBuffer>

// A read-only buffer without QIODevice's own buffering that notes the largest read asked of it,
// for tests that a reader never asks for more bytes than the data holds.
class ReadSizeBuffer : public QBuffer
{
public:
    explicit ReadSizeBuffer(const QByteArray& bytes)
    {
        setData(bytes);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 largestRead = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        largestRead = qMax(largestRead, maxSize);
        return QBuffer::readData(data, maxSize);
    }
};
