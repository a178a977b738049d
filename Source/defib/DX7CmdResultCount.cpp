/*
 * Reads the count as the 32-bit value right behind the 8-byte header, once the reply is known to
 * hold it.
 */
#include "defib/DX7CmdResultCount.h"

#include "defib/DX7CmdBaseVisitor.h"

namespace DX7 {

DX7CmdResultCount::DX7CmdResultCount()
    : DX7CmdBase(Code)
    , m_count(0)
{
}

DX7CmdResultCount::~DX7CmdResultCount() = default;

bool DX7CmdResultCount::accept(DX7CmdBaseVisitor& visitor)
{
    return visitor.visit(*this);
}

void DX7CmdResultCount::readReply()
{
    requireReply(ReplySize);
    m_count = longWord(reply(), 8);
}

} // namespace DX7
