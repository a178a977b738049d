/*
 * Receives records from an instrument over a serial port as a polled state machine.
 * pcint_RecordReceiveBegin() arms it, and repeated calls of pcint_RecordReceiveUpdate() run
 * pcint_Step(), which consumes the waiting bytes and checks the time limits. A good frame halts
 * the machine until pcint_RecordReply() answers it; the instrument's acknowledgement of that reply
 * is then acknowledged in turn and the link goes idle. All state lives in the pcint_link passed
 * in, and a failure leaves its reason in error.
 */
#include "transfer/pcint_link.h"

#include "transfer/MillisecondClock.h"
#include "transfer/mcomm.h"

#include <QThread>

#include <cstring>
#include <stdexcept>
#include <string>

namespace {

const quint8 kLinkStx = 0x02;
const quint8 kLinkEtx = 0x03;

bool fail(pcint_link& link, int error)
{
    link.error = error;
    link.state = pcint_link::Failed;
    return false;
}

bool writeBytes(pcint_link& link, const quint8* data, int count)
{
    if (!data || count <= 0)
        return fail(link, pcint_link::WrongCall);
    // Without port traffic nothing is sent, yet the call succeeds and the activity time moves on,
    // so the states advance as usual.
    if (link.mode == pcint_link::PortTraffic && link.port) {
        // The instrument answers a lost byte by timing out; the link does not check writes.
        for (int i = 0; i < count; ++i)
            link.port->writeByte(data[i]);
    }
    link.lastActivity = MillisecondClock::now();
    return true;
}

bool writeFixed(pcint_link& link, quint8 kind, quint8 packetId)
{
    const quint8 frame[4] = { kLinkStx, kind, packetId, kLinkEtx };
    return writeBytes(link, frame, 4);
}

int nextByte(pcint_link& link)
{
    if (link.mode != pcint_link::PortTraffic || !link.port)
        return -1;
    if (link.inboxNext >= link.inboxLength) {
        link.inboxNext = 0;
        // A failed read (-1) is treated like silence, so a broken port shows up as a time-out and
        // not as an error of its own.
        link.inboxLength = qMax(0, link.port->readWaiting(link.inbox, pcint_link::InboxSize));
        if (link.inboxLength == 0)
            return -1;
    }
    return link.inbox[link.inboxNext++];
}

bool idleOrFailed(const pcint_link& link)
{
    return link.state == pcint_link::Idle || link.state == pcint_link::Failed;
}

} // namespace

void pcint_Open(pcint_link& link, int argumentCount, char** arguments)
{
    Q_UNUSED(argumentCount);
    // The port name is the second entry, as in a program's argument list. The count is not
    // consulted, so a non-null array must have that entry, null when there is no name.
    const std::string name = arguments && arguments[1] ? std::string(arguments[1]) : std::string();
    std::unique_ptr<mcomm> port(new mcomm);
    port->setPortName(name);
    port->setBaudRate(921600);
    port->open();
    const bool opened = port->isOpen();
    // Stored before the check, so after the exception the link holds a port that is not open. A
    // port held before is destroyed here, which closes it.
    link.port = std::move(port);
    link.inboxLength = link.inboxNext = 0;
    if (!opened)
        throw std::runtime_error(name + " in use or unavailable.");
    if (link.openSettleMs > 0)
        QThread::msleep(link.openSettleMs);
}

void pcint_Close(pcint_link& link)
{
    if (!link.port)
        return;
    // Has to come before close(), which purges the line and would drop the last acknowledgement if
    // it were still queued. The port object itself stays in the link.
    link.port->flush();
    link.port->close();
    link.inboxLength = link.inboxNext = 0;
}

bool pcint_RecordReceiveBegin(pcint_link& link, void* destination, int mode)
{
    if (!destination || (mode != pcint_link::NoPortTraffic && mode != pcint_link::PortTraffic))
        return false;
    link.mode = mode;
    // Beginning while a receive is under way ends that one too: the link goes to Failed with
    // WrongCall, from where a further begin is accepted.
    if (!idleOrFailed(link))
        return fail(link, pcint_link::WrongCall);
    // Only the pointer is kept; the buffer must hold RecordSize bytes and outlive the receive.
    link.destination = destination;
    link.error = pcint_link::NoError;
    link.state = pcint_link::AwaitingFrame;
    return true;
}

// False is returned only by the call in which the link fails; later calls find it Failed and
// return true, as for an idle link.
bool pcint_Step(pcint_link& link)
{
    switch (link.state) {
    case pcint_link::Idle:
    case pcint_link::Failed:
        return true;
    case pcint_link::AwaitingFrame:
    case pcint_link::ReceivingFrame:
    case pcint_link::FrameReceived:
    case pcint_link::AwaitingAnswer:
    case pcint_link::ReceivingAnswer:
        break;
    default:
        return fail(link, pcint_link::WrongCall);
    }

    for (;;) {
        // Bytes after a complete frame stay in the inbox until the reply has been sent, so that
        // they are read as its answer.
        if (link.state == pcint_link::FrameReceived)
            return true;
        const int byte = nextByte(link);
        if (byte < 0)
            break;
        switch (link.state) {
        case pcint_link::AwaitingFrame:
            // Anything before a start byte is skipped, which lets the link find its place again
            // after noise or a dropped frame.
            if (byte == kLinkStx) {
                link.receive.raw[0] = kLinkStx;
                link.receive.rawLength = 1;
                link.state = pcint_link::ReceivingFrame;
                link.frameStart = link.lastActivity = MillisecondClock::now();
            }
            break;
        case pcint_link::ReceivingFrame:
            link.receive.raw[link.receive.rawLength++] = quint8(byte);
            if (byte == kLinkEtx) {
                if (pcint_DecodeFrame(link.receive) == 0) {
                    link.state = pcint_link::FrameReceived;
                    return true;
                }
                // A frame that does not decode is refused, and the link waits for a new start
                // byte, which restarts frameStart.
                if (!writeFixed(link, 0x15, link.receive.packetId))
                    return false;
                // The end byte is tested before the length, so a frame ending exactly at RawLimit
                // is still decoded, while a longer one fails before raw can overrun.
                link.state = pcint_link::AwaitingFrame;
            } else if (link.receive.rawLength >= pcint_frame::RawLimit) {
                return fail(link, pcint_link::FrameOverlong);
            }
            break;
        case pcint_link::AwaitingAnswer:
            if (byte == kLinkStx) {
                link.answer.raw[0] = kLinkStx;
                link.answer.rawLength = 1;
                link.state = pcint_link::ReceivingAnswer;
                link.lastActivity = MillisecondClock::now();
            }
            break;
        case pcint_link::ReceivingAnswer:
            link.answer.raw[link.answer.rawLength++] = quint8(byte);
            if (byte == kLinkEtx) {
                // The instrument has taken the reply; acknowledging that closes the exchange.
                if (pcint_IsAck(link.answer.raw, link.answer.rawLength, link.transmit.packetId)) {
                    if (!writeFixed(link, 0x06, link.receive.packetId))
                        return false;
                    link.error = pcint_link::NoError;
                    link.state = pcint_link::Idle;
                } else if (pcint_IsNak(link.answer.raw, link.answer.rawLength, link.receive.packetId)) {
                    // On a refusal the same raw reply goes out again. frameStart is not moved, so
                    // repeats count against the same frameTimeout.
                    if (!writeBytes(link, link.transmit.raw, link.transmit.rawLength))
                        return false;
                    link.state = pcint_link::AwaitingAnswer;
                } else {
                    return fail(link, pcint_link::UnexpectedAnswer);
                }
            } else if (link.answer.rawLength >= pcint_frame::RawLimit) {
                return fail(link, pcint_link::AnswerOverlong);
            }
            break;
        default:
            break;
        }
        if (idleOrFailed(link))
            return true;
    }

    const quint32 now = MillisecondClock::now();
    // Reached only when no byte is waiting. The limit runs from the frame's start byte through
    // reply and answer; waiting for a first frame has no limit here.
    if (link.state != pcint_link::AwaitingFrame && MillisecondClock::since(link.frameStart, now) > link.frameTimeout)
        return fail(link, pcint_link::TimedOut);
    if (MillisecondClock::since(link.lastActivity, now) <= link.byteGapTimeout)
        return true;
    if (link.state == pcint_link::ReceivingFrame) {
        // A frame left unfinished is dropped without a word; the instrument sends it again.
        link.state = pcint_link::AwaitingFrame;
        return true;
    }
    if (link.state == pcint_link::ReceivingAnswer)
        return fail(link, pcint_link::TimedOut);
    // AwaitingAnswer gets here after the gap as well and goes on waiting, so with no answer it is
    // frameTimeout that ends it.
    return true;
}

int pcint_RecordReceiveUpdate(pcint_link& link, bool* idle, bool* recordReady, int linkVersion)
{
    if (!idle || !recordReady)
        return 0;
    *idle = false;
    *recordReady = false;
    // The failing call returns 0 with idle still false; the next one returns 1 with idle true, so
    // error has to be read to tell a failure from a finished receive.
    if (!pcint_Step(link))
        return 0;
    if (link.state == pcint_link::FrameReceived) {
        const bool isRecord = link.receive.length == pcint_link::RecordSize;
        // The frame is left unanswered and the state unchanged, so further calls return -1 again
        // until the caller replies or cancels.
        if (linkVersion == 2 && !isRecord)
            return -1;
        if (isRecord) {
            // The state stays FrameReceived, so each further update copies the record and reports
            // it again until pcint_RecordReply() is called.
            std::memcpy(link.destination, link.receive.payload, pcint_link::RecordSize);
            *recordReady = true;
        } else {
            // A frame of another size is answered here with code 2 and not reported; if the reply
            // fails, the link is Failed and idle becomes true below.
            pcint_RecordReply(link, 2);
        }
    }
    if (idleOrFailed(link))
        *idle = true;
    return 1;
}

bool pcint_RecordReply(pcint_link& link, quint8 code)
{
    link.transmit.payload[0] = code;
    link.transmit.length = 1;
    // The reply carries the id of the frame it answers, which is why the instrument's answer can
    // be checked against either frame.
    link.transmit.packetId = link.receive.packetId;
    if (link.state != pcint_link::FrameReceived)
        return fail(link, pcint_link::WrongCall);
    if (pcint_BuildFrame(link.transmit) != 0)
        return fail(link, pcint_link::ReplyNotBuilt);
    if (!writeBytes(link, link.transmit.raw, link.transmit.rawLength))
        return false;
    link.state = pcint_link::AwaitingAnswer;
    link.error = pcint_link::NoError;
    return true;
}

void pcint_RecordReceiveCancel(pcint_link& link)
{
    // Sends nothing to the instrument and leaves error and the inbox as they are; leftover bytes
    // are met by the next receive, which skips to a start byte.
    link.state = pcint_link::Idle;
}

void pcint_Reset(pcint_link& link)
{
    link.state = pcint_link::Idle;
}
