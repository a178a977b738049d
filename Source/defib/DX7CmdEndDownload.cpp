/*
 * Gives the command its code and dispatches it to the visitor's overload for this type.
 */
#include "defib/DX7CmdEndDownload.h"

#include "defib/DX7CmdBaseVisitor.h"

namespace DX7 {

DX7CmdEndDownload::DX7CmdEndDownload()
    : DX7CmdBase(Code)
{
}

DX7CmdEndDownload::~DX7CmdEndDownload() = default;

bool DX7CmdEndDownload::accept(DX7CmdBaseVisitor& visitor)
{
    return visitor.visit(*this);
}

} // namespace DX7
