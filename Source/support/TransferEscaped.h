#pragma once

#include <QByteArray>
#include <QObject>

namespace Zv {

class SerialPort;

// Takes what a serial port receives and passes it on with the byte stuffing removed.
class TransferEscaped : public QObject
{
    Q_OBJECT
public:
    // The port is not owned; its readyRead() drives this object.
    explicit TransferEscaped(SerialPort* port);

    SerialPort* port() const;

signals:
    void readUnescaped(const QByteArray& bytes);

public slots:
    // Takes the port's whole receive buffer and emits its unescaped bytes.
    void readEscaped();

protected:
    SerialPort* m_port;

private:
    // An escape byte ended the last read; its partner comes first in the next.
    bool m_afterEscape;
};

} // namespace Zv
