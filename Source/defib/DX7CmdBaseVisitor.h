#pragma once

namespace DX7 {

class DX7CmdSetRTC;
class DX7CmdFirmWareVersion;
class DX7CmdServiceDate;
class DX7CmdEndDownload;
class DX7CmdResultData;
class DX7CmdResultInfo;
class DX7CmdResultCount;
class DX7CmdSerialNumber;

// Works on any of the analyser's commands (the performer runs them over the link).
class DX7CmdBaseVisitor
{
public:
    virtual ~DX7CmdBaseVisitor() = default;
    virtual bool visit(DX7CmdSetRTC& command) = 0;
    virtual bool visit(DX7CmdFirmWareVersion& command) = 0;
    virtual bool visit(DX7CmdServiceDate& command) = 0;
    virtual bool visit(DX7CmdEndDownload& command) = 0;
    virtual bool visit(DX7CmdResultData& command) = 0;
    virtual bool visit(DX7CmdResultInfo& command) = 0;
    virtual bool visit(DX7CmdResultCount& command) = 0;
    virtual bool visit(DX7CmdSerialNumber& command) = 0;
};

} // namespace DX7
