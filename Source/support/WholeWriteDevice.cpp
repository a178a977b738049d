#include "support/WholeWriteDevice.h"

#include <QFileDevice>

WholeWriteDevice::WholeWriteDevice(QIODevice* target)
    : m_target(target)
{
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool WholeWriteDevice::isSequential() const
{
    return true;
}

qint64 WholeWriteDevice::readData(char*, qint64)
{
    return -1;
}

qint64 WholeWriteDevice::writeData(const char* data, qint64 size)
{
    qint64 written = 0;
    while (written < size) {
        const qint64 buffered = m_target->bytesToWrite();
        const qint64 step = m_target->write(data + written, size - written);
        if (step > 0) {
            written += step;
            continue;
        }
        // The file's buffer went out in part before the write failed, without a reason of the
        // system's: writing out the rest meets the refusal, whose reason the device then holds.
        if (m_target->bytesToWrite() < buffered)
            flushTarget();
        setErrorString(m_target->errorString());
        return -1;
    }
    return written;
}

bool WholeWriteDevice::flushTarget()
{
    auto* file = qobject_cast<QFileDevice*>(m_target);
    if (!file)
        return true;
    while (true) {
        const qint64 buffered = file->bytesToWrite();
        if (file->flush())
            return true;
        if (file->bytesToWrite() >= buffered)
            return false;
    }
}
