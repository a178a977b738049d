/*
 * Keeps the port name, baud rate and clock choice for the downloads derived from it. Nothing here
 * opens a port or sets a clock: the values are only stored, and start() is left to the derived
 * class.
 */
#include "transfer/SerialDownload.h"

SerialDownload::SerialDownload(const QString& portName, int baudRate, DownloadSummary* summary)
    : Download(summary)
    , m_portName(portName)
    , m_baudRate(baudRate)
    , m_setClock(false)
{
}

SerialDownload::~SerialDownload() = default;

QString SerialDownload::name() const
{
    return m_portName;
}

void SerialDownload::setName(const QString& name)
{
    m_portName = name;
}

int SerialDownload::baudRate() const
{
    return m_baudRate;
}

void SerialDownload::setBaudRate(int baudRate)
{
    m_baudRate = baudRate;
}

void SerialDownload::setSetClock(bool setClock)
{
    m_setClock = setClock;
}

bool SerialDownload::setsClock() const
{
    return m_setClock;
}
