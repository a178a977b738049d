/*
 * Asks about one result by its index and keeps the lengths that DX7CmdResultData later sizes and
 * splits the download with.
 */
#include "defib/DX7CmdResultInfo.h"

#include "defib/DX7CmdBaseVisitor.h"

namespace DX7 {

DX7CmdResultInfo::DX7CmdResultInfo(quint16 index)
    : DX7CmdBase(Code)
    , m_info(0)
    , m_index(index)
    , m_criteriaLength(0)
    , m_rawLength(0)
{
}

DX7CmdResultInfo::~DX7CmdResultInfo() = default;

bool DX7CmdResultInfo::accept(DX7CmdBaseVisitor& visitor)
{
    return visitor.visit(*this);
}

QByteArray DX7CmdResultInfo::request() const
{
    QByteArray bytes;
    // The 16-bit index goes out as 32 bits: 5 is sent as 05 00 00 00.
    appendLongWord(bytes, m_index);
    return bytes;
}

void DX7CmdResultInfo::readReply()
{
    requireReply(ReplySize, tr("Response from tester is too short: DX7CmdResultInfo"));
    const QByteArray& bytes = reply();
    m_info = longWord(bytes, 8);
    // The info word ends at byte 11; bytes 12 and 13 are not read.
    m_criteriaLength = word(bytes, 14);
    m_rawLength = word(bytes, 16);
}

} // namespace DX7
