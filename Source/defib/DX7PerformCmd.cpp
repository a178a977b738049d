/*
 * Carries out commands over the serial port and leaves the outcome in the command object. Most
 * visits build a payload and call perform(), which sends it through transact() and turns a failed
 * exchange or a nonzero status into an exception; readReply() then parses the values where the
 * command has some. The raw reply lives in the command's own buffer, while m_request is rebuilt
 * for each attempt. Result data is fetched chunk by chunk and joined before it is parsed.
 */
#include "defib/DX7PerformCmd.h"

#include "defib/DX7CmdEndDownload.h"
#include "defib/DX7CmdFirmWareVersion.h"
#include "defib/DX7CmdResultCount.h"
#include "defib/DX7CmdResultData.h"
#include "defib/DX7CmdResultInfo.h"
#include "defib/DX7CmdSerialNumber.h"
#include "defib/DX7CmdServiceDate.h"
#include "defib/DX7CmdSetRTC.h"
#include "defib/DX7Error.h"
#include "defib/DX7LinkClock.h"
#include "defib/DX7SerialPort.h"

namespace DX7 {

DX7PerformCmd::DX7PerformCmd(DX7SerialPort* port)
    : m_port(port)
{
}

DX7PerformCmd::~DX7PerformCmd() = default;

// The integer division drops fractions: 1000 bytes give 10000 / 921 = 10 ms plus the margin, and
// frames under 93 bytes get the margin alone.
int DX7PerformCmd::replyTimeoutMs(int frameBytes)
{
    return frameBytes * 10 / 921 + DX7LinkClock::replyMarginMs();
}

QString DX7PerformCmd::statusText(quint16 status)
{
    switch (status) {
    case 0: return tr("All OK");
    case 1: return tr("Malformed request - incorrect command data");
    case 2: return tr("Generic error");
    case 3: return tr("Can't start app - it is missing or corrupt");
    case 4: return tr("Invalid address. Internal programming error)");
    case 5: return tr("Request failed: operating voltage is too low");
    default: return tr("Unknown error status");
    }
}

bool DX7PerformCmd::transact(const QByteArray& payload, DX7CmdBase& command)
{
    QByteArray& reply = command.replyBuffer();
    reply.clear();
    for (int attempt = 0; attempt < command.tries(); ++attempt) {
        // Each attempt takes its own number, so a late reply to an earlier attempt fails the check
        // below instead of passing for the current one.
        const quint16 sequence = m_port->nextSequenceNumber();
        command.setSequenceNumber(sequence);
        m_request.clear();
        DX7CmdBase::appendWord(m_request, sequence);
        DX7CmdBase::appendWord(m_request, command.code());
        m_request.append(payload);
        int bytesSent = 0;
        if (!m_port->writeFrame(m_request, bytesSent) || !m_port->readFrame(replyTimeoutMs(bytesSent), reply)) {
            // A line that hung up is not tried again.
            if (m_port->isLineLost())
                break;
            continue;
        }
        // A frame came in but cannot hold the header words read below; this ends the exchange at
        // once instead of using another try.
        if (reply.size() < DX7CmdBase::HeaderSize)
            throwError(tr("No response from tester. Is it connected and in Download mode?"));
        if (DX7CmdBase::word(reply, 0) != command.code() || DX7CmdBase::word(reply, 2) != sequence) {
            // A reply to something else: without this, a run of them would end on the text of
            // the last good call ("Success.").
            m_port->setNoResponse();
            continue;
        }
        command.acceptHeader(DX7CmdBase::word(reply, 4), DX7CmdBase::word(reply, 6));
        return true;
    }
    return false;
}

void DX7PerformCmd::perform(const QByteArray& payload, DX7CmdBase& command, const QString& statusMessage)
{
    if (!transact(payload, command))
        throwError(m_port->errorText());
    // The status belongs to this exchange only once transact() has accepted a header, hence the
    // order of the two checks.
    if (command.status() != 0)
        throwError(statusMessage.arg(command.status()).arg(statusText(command.status())));
}

bool DX7PerformCmd::visit(DX7CmdSetRTC& command)
{
    perform(DX7CmdSetRTC::request(DX7LinkClock::localDateTime()), command,
            tr("Error %1 reported from tester when setting the RTC:\n\n%2"));
    return true;
}

bool DX7PerformCmd::visit(DX7CmdFirmWareVersion& command)
{
    perform(DX7CmdFirmWareVersion::request(), command,
            tr("Error %1 reported from tester when retrieving FW version:\n\n%2"));
    command.readReply();
    return true;
}

bool DX7PerformCmd::visit(DX7CmdServiceDate& command)
{
    perform(DX7CmdServiceDate::request(), command,
            tr("Error %1 reported from tester when retrieving calibration date:\n\n%2"));
    command.readReply();
    return true;
}

// Bypasses perform(), so a missing reply gives false instead of an exception and the status is not
// looked at; a reply shorter than the header still throws.
bool DX7PerformCmd::visit(DX7CmdEndDownload& command)
{
    return transact(DX7CmdEndDownload::request(), command);
}

bool DX7PerformCmd::visit(DX7CmdResultData& command)
{
    const QString statusMessage = tr("Error %1 reported from tester when retrieving result data:\n\n%2");
    // Refused before any request when the info cannot describe a result.
    const quint32 total = command.totalLength();
    QByteArray assembled;
    assembled.reserve(int(total));
    quint32 received = 0;
    // The offset advances by the bytes received, not those requested: with 100 of 250 bytes in,
    // the next request starts at 100 and asks for 150 or ChunkSize, whichever is less.
    while (received < total) {
        const quint32 chunk = qMin<quint32>(total - received, DX7CmdResultData::ChunkSize);
        perform(command.chunkRequest(received, chunk), command, statusMessage);
        const int data = command.reply().size() - DX7CmdBase::HeaderSize;
        // A reply without data would never advance the offset, so the loop ends and readData()
        // gets what has been gathered.
        if (data <= 0)
            break;
        assembled.append(command.reply().constData() + DX7CmdBase::HeaderSize, data);
        received += quint32(data);
    }
    command.readData(assembled);
    return true;
}

bool DX7PerformCmd::visit(DX7CmdResultInfo& command)
{
    perform(command.request(), command, tr("Error %1 reported from tester when retrieving result info:\n\n%2"));
    command.readReply();
    return true;
}

bool DX7PerformCmd::visit(DX7CmdResultCount& command)
{
    perform(DX7CmdResultCount::request(), command,
            tr("Error %1 reported from tester when retrieving result count:\n\n%2"));
    command.readReply();
    return true;
}

bool DX7PerformCmd::visit(DX7CmdSerialNumber& command)
{
    perform(DX7CmdSerialNumber::request(), command,
            tr("Error %1 reported from tester when retrieving serial number:\n\n%2"));
    command.readReply();
    return true;
}

} // namespace DX7
