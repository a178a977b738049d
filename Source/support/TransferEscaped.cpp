/*
 * On each readyRead, empties the port's buffer, removes the byte stuffing and emits the result.
 */
#include "support/TransferEscaped.h"

#include "support/Escaping.h"
#include "support/SerialPort.h"

#include <QDebug>
#include <QLoggingCategory>

namespace Zv {

TransferEscaped::TransferEscaped(SerialPort* port)
    : m_port(port)
    , m_afterEscape(false)
{
    connect(m_port, &SerialPort::readyRead, this, &TransferEscaped::readEscaped);
}

SerialPort* TransferEscaped::port() const
{
    return m_port;
}

void TransferEscaped::readEscaped()
{
    QByteArray bytes;
    m_port->takeBuffer(bytes);
    if (QLoggingCategory::defaultCategory()->isDebugEnabled())
        qDebug().noquote() << QStringLiteral("TransferEscaped::readEscaped(%1)").arg(QString::fromLatin1(bytes.toHex()));
    if (bytes.isEmpty())
        return;
    // The flag outlives the call, so an escape pair split between two deliveries is decoded as if
    // it had come whole.
    emit readUnescaped(unescape(bytes, &m_afterEscape));
}

} // namespace Zv
