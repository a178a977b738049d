/*
 * Holds the state the commands share and the little-endian packing they build requests and read
 * replies with.
 */
#include "defib/DX7CmdBase.h"

#include "defib/DX7Error.h"

namespace DX7 {

DX7CmdBase::DX7CmdBase(quint16 code)
    : m_code(code)
    , m_sequenceNumber(0)
    , m_status(1)
    , m_replyWord(0)
    , m_tries(Tries)
{
}

DX7CmdBase::~DX7CmdBase() = default;

void DX7CmdBase::acceptHeader(quint16 status, quint16 replyWord)
{
    m_status = status;
    m_replyWord = replyWord;
}

quint16 DX7CmdBase::word(const QByteArray& bytes, int offset)
{
    // Each byte goes through quint8 first, since a signed char of 0x80 or more would spill sign
    // bits into the high byte; bytes 34 12 give 0x1234.
    return quint16(quint8(bytes.at(offset)) | quint16(quint8(bytes.at(offset + 1))) << 8);
}

quint32 DX7CmdBase::longWord(const QByteArray& bytes, int offset)
{
    return quint32(word(bytes, offset)) | quint32(word(bytes, offset + 2)) << 16;
}

void DX7CmdBase::appendWord(QByteArray& bytes, quint16 value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

void DX7CmdBase::appendLongWord(QByteArray& bytes, quint32 value)
{
    appendWord(bytes, quint16(value & 0xFFFF));
    appendWord(bytes, quint16(value >> 16));
}

void DX7CmdBase::requireReply(int size, const QString& text) const
{
    // Has to come before word() and longWord(), which do not check the size themselves.
    if (m_reply.size() < size)
        throwError(text.isEmpty() ? tr("Response from tester is too short") : text);
}

} // namespace DX7
