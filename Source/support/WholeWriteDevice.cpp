#include "support/WholeWriteDevice.h"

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
        const qint64 step = m_target->write(data + written, size - written);
        if (step <= 0) {
            setErrorString(m_target->errorString());
            return -1;
        }
        written += step;
    }
    return written;
}
