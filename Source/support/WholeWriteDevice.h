#pragma once

#include <QIODevice>

// Writes through to another device (opened for writing), each write whole or failed: a file
// device writes what the disk still holds and only the next write fails, so a write that was
// cut short is carried on until every byte is written or the device fails. A failed write gives
// -1 and leaves the device's own error, and its reason in errorString(): "No space left on
// device" where the disk filled up, never a short count that reads as success to a caller that
// does not compare it. A file's buffer that the disk took only part of fails without a reason
// of the system's ("Unknown error"); writing out the rest gives the device the system's reason.
class WholeWriteDevice : public QIODevice
{
    Q_OBJECT
public:
    explicit WholeWriteDevice(QIODevice* target);

    bool isSequential() const override;
    // Writes out what a file device still buffers, carried on as a write is; false, the device's
    // error left with the system's reason, when it cannot.
    bool flushTarget();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice* m_target;
};
