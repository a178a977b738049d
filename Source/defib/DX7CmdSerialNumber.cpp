/*
 * Sends the word 0 under a code shared with DX7CmdServiceDate and takes the text field out of the
 * reply.
 */
#include "defib/DX7CmdSerialNumber.h"

#include "defib/DX7CmdBaseVisitor.h"

namespace DX7 {

DX7CmdSerialNumber::DX7CmdSerialNumber()
    : DX7CmdBase(Code)
{
}

DX7CmdSerialNumber::~DX7CmdSerialNumber() = default;

bool DX7CmdSerialNumber::accept(DX7CmdBaseVisitor& visitor)
{
    return visitor.visit(*this);
}

QByteArray DX7CmdSerialNumber::request()
{
    QByteArray bytes;
    appendWord(bytes, 0);
    return bytes;
}

void DX7CmdSerialNumber::readReply()
{
    requireReply(ReplySize);
    const QByteArray& bytes = reply();
    QString text;
    // Looks at bytes 12 to 30; a NUL at byte 12 gives an empty serial number.
    for (int i = FieldOffset; i < FieldEnd && bytes.at(i) != '\0'; ++i)
        text.append(QChar(quint8(bytes.at(i))));
    m_serialNumber = text;
}

} // namespace DX7
