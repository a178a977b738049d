#pragma once

#include "defib/DX7CmdBaseVisitor.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace DX7 {

class DX7CmdBase;
class DX7SerialPort;

// Performs the analyser's commands over an open link: each request goes out with the next
// sequence number and is tried up to three times while replies answer something else; the
// reply's status and size are checked and the command's values parsed. Every failure is thrown
// as std::runtime_error; only EndDownload returns false (when no try got its reply).
class DX7PerformCmd : public DX7CmdBaseVisitor
{
    Q_DECLARE_TR_FUNCTIONS(DX7PerformCmd)

public:
    explicit DX7PerformCmd(DX7SerialPort* port);
    ~DX7PerformCmd() override;

    bool visit(DX7CmdSetRTC& command) override;
    bool visit(DX7CmdFirmWareVersion& command) override;
    bool visit(DX7CmdServiceDate& command) override;
    bool visit(DX7CmdEndDownload& command) override;
    bool visit(DX7CmdResultData& command) override;
    bool visit(DX7CmdResultInfo& command) override;
    bool visit(DX7CmdResultCount& command) override;
    bool visit(DX7CmdSerialNumber& command) override;

    // One request and its reply, up to the command's tries. True with the reply's header
    // accepted; false when every try failed (the port's error says how the last one did).
    // Throws when a reply does not come in time.
    bool transact(const QByteArray& payload, DX7CmdBase& command);

    // Milliseconds to wait for the reply to a frame of that many bytes.
    static int replyTimeoutMs(int frameBytes);
    static QString statusText(quint16 status);

private:
    // transact(), then the link's error text or the status message (%1 status, %2 its text).
    void perform(const QByteArray& payload, DX7CmdBase& command, const QString& statusMessage);

    DX7SerialPort* m_port;
    QByteArray m_request;
};

} // namespace DX7
