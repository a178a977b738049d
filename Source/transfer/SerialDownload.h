#pragma once

#include "transfer/Download.h"

#include <QString>

// A download over a serial port: the port name, the baud rate and whether the instrument's clock
// is to be set from the computer's. The file downloads take their file name through setName too.
class SerialDownload : public Download
{
    Q_OBJECT
public:
    SerialDownload(const QString& portName = QString(), int baudRate = 0, DownloadSummary* summary = nullptr);
    ~SerialDownload() override;

    void start() override = 0;

    virtual QString name() const;
    virtual void setName(const QString& name);
    virtual int baudRate() const;
    virtual void setBaudRate(int baudRate);

    void setSetClock(bool setClock);
    // True when the instrument's clock is to be set from the computer's time.
    bool setsClock() const;

protected:
    QString m_portName;
    int m_baudRate;
    bool m_setClock;
};
