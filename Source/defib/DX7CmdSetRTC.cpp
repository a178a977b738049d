/*
 * Builds the payload that sets the analyser's clock and sends the command to the visitor overload
 * for its concrete type.
 */
#include "defib/DX7CmdSetRTC.h"

#include "defib/DX7CmdBaseVisitor.h"

namespace DX7 {

DX7CmdSetRTC::DX7CmdSetRTC()
    : DX7CmdBase(Code)
{
}

DX7CmdSetRTC::~DX7CmdSetRTC() = default;

bool DX7CmdSetRTC::accept(DX7CmdBaseVisitor& visitor)
{
    return visitor.visit(*this);
}

QByteArray DX7CmdSetRTC::request(const QDateTime& localTime)
{
    // The fields are copied as the given time holds them; no time zone conversion happens here.
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    QByteArray bytes;
    appendWord(bytes, quint16(date.year()));
    bytes.append(char(date.month()));
    bytes.append(char(date.day()));
    bytes.append(char(time.hour()));
    bytes.append(char(time.minute()));
    bytes.append(char(time.second()));
    bytes.append('\0');
    return bytes;
}

} // namespace DX7
