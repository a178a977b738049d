/*
 * Holds a serial upload's port name and baud rate; the setters store their argument as given, and
 * nothing here opens the port.
 */
#include "assets/SerialUploadInfo.h"

SerialUploadInfo::SerialUploadInfo() = default;

SerialUploadInfo::~SerialUploadInfo() = default;

QString SerialUploadInfo::portName() const
{
    return m_portName;
}

int SerialUploadInfo::baudRate() const
{
    return m_baudRate;
}

void SerialUploadInfo::setPortName(const QString& portName)
{
    m_portName = portName;
}

void SerialUploadInfo::setBaudRate(int baudRate)
{
    m_baudRate = baudRate;
}
