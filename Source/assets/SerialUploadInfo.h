#pragma once

#include "assets/UploadInfo.h"

#include <QString>

// An upload over a serial port; the baud rate is 57600 until set.
class SerialUploadInfo : public UploadInfo
{
public:
    SerialUploadInfo();
    ~SerialUploadInfo() override;

    virtual QString portName() const;
    virtual int baudRate() const;
    void setPortName(const QString& portName);
    void setBaudRate(int baudRate);

private:
    QString m_portName;
    int m_baudRate = 57600;
};
