/*
 * Requests a date and decodes it from the reply.
 */
#include "defib/DX7CmdServiceDate.h"

#include "defib/DX7CmdBaseVisitor.h"

namespace DX7 {

DX7CmdServiceDate::DX7CmdServiceDate()
    : DX7CmdBase(Code)
{
}

DX7CmdServiceDate::~DX7CmdServiceDate() = default;

bool DX7CmdServiceDate::accept(DX7CmdBaseVisitor& visitor)
{
    return visitor.visit(*this);
}

QByteArray DX7CmdServiceDate::request()
{
    QByteArray bytes;
    // This word tells the request from DX7CmdSerialNumber's, which has the same code and sends 0.
    appendWord(bytes, 1);
    return bytes;
}

void DX7CmdServiceDate::readReply()
{
    requireReply(ReplySize);
    const QByteArray& bytes = reply();
    // Bytes E8 07 03 0F give 15 March 2024.
    m_date = QDate(word(bytes, 12), quint8(bytes.at(14)), quint8(bytes.at(15)));
}

} // namespace DX7
