/*
 * Turns the reply into a one-line version text once its size has been checked.
 */
#include "defib/DX7CmdFirmWareVersion.h"

#include "defib/DX7CmdBaseVisitor.h"

#include <QDate>

namespace DX7 {

DX7CmdFirmWareVersion::DX7CmdFirmWareVersion()
    : DX7CmdBase(Code)
{
}

DX7CmdFirmWareVersion::~DX7CmdFirmWareVersion() = default;

bool DX7CmdFirmWareVersion::accept(DX7CmdBaseVisitor& visitor)
{
    return visitor.visit(*this);
}

void DX7CmdFirmWareVersion::readReply()
{
    requireReply(ReplySize);
    const QByteArray& bytes = reply();
    // The year is a word, month and day one byte each; an impossible date formats as empty text,
    // leaving only the revision.
    const QDate date(word(bytes, 96), quint8(bytes.at(98)), quint8(bytes.at(99)));
    m_version = QStringLiteral("rev. %1 %2").arg(longWord(bytes, 92)).arg(date.toString(Qt::ISODate));
}

} // namespace DX7
