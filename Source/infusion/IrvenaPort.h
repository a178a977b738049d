#pragma once

#include "support/SerialPort.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// The serial port of the infusion analyser's live link: 115200 baud, 8 data bits, no parity,
// one stop bit, no flow control, woken by the line when bytes arrive (readyRead()).
class IrvenaPort : public QObject
{
    Q_OBJECT
public:
    enum { BaudRate = 115200 };

    explicit IrvenaPort(QObject* parent = nullptr);
    ~IrvenaPort() override;

    bool open(const QString& portName);
    void close();
    bool isOpen() const;
    QString errorString() const;

    // Everything received since the last call.
    QByteArray readAll();
    // Writes all bytes; false when the line took fewer.
    bool write(const QByteArray& bytes);

signals:
    void readyRead();

private:
    void lineReadable();

    Zv::SerialPort m_port;
    QSocketNotifier* m_notifier;
};
