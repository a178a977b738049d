#pragma once

#include "transfer/mcomm_base.h"
#include "transfer/pcint_frame.h"

#include <memory>

// The older defibrillator analyser's packet link: one record per data frame, answered by a
// one-byte reply frame that the instrument acknowledges and the computer acknowledges again.
// One link object holds the port, the three frames and the state; the download owns it, so
// only one link runs at a time. Everything runs on the GUI thread; no call blocks longer than
// the port's 1 ms read time-out per byte.
struct pcint_link
{
    enum State {
        Idle = 0,
        Failed = 1,
        AwaitingFrame = 6,
        ReceivingFrame = 7,
        FrameReceived = 8,
        AwaitingAnswer = 9,
        ReceivingAnswer = 10
    };
    enum Error {
        NoError = 0,
        WrongCall = 1,       // wrong state, no destination or nothing to write
        ReplyNotBuilt = 2,
        AnswerOverlong = 4,
        TimedOut = 7,
        FrameOverlong = 8,
        UnexpectedAnswer = 9
    };
    enum Mode {
        NoPortTraffic = 4,   // nothing is read, writes are skipped
        PortTraffic = 8
    };
    enum { RecordSize = 24162 };

    int state = Idle;
    quint32 lastActivity = 0;   // last frame start, answer start or write
    quint32 frameStart = 0;     // start byte of the data frame being received
    int mode = 0;
    quint16 byteGapTimeout = 5000;
    quint16 frameTimeout = 10000;
    // The pause after opening the port before the first exchange, for the instrument's line to
    // settle.
    quint16 openSettleMs = 100;
    int error = NoError;
    void* destination = nullptr;   // where each received record is copied

    std::unique_ptr<mcomm_base> port;
    pcint_frame receive;   // the instrument's data frame
    pcint_frame transmit;  // our reply frame
    pcint_frame answer;    // the instrument's acknowledgement of the reply (raw part only)

    // Bytes read from the port and not yet stepped through: one read takes all that waits.
    enum { InboxSize = 4096 };
    quint8 inbox[InboxSize];
    int inboxLength = 0;
    int inboxNext = 0;
};

// Opens element 1 of the argument vector as the port, at 921600 baud. Throws
// std::runtime_error "<name> in use or unavailable." when it does not open.
void pcint_Open(pcint_link& link, int argumentCount, char** arguments);
// Flushes and closes the port; nothing without one.
void pcint_Close(pcint_link& link);

// Starts waiting for a data frame (mode 8, or 4 without port traffic). False without a change
// for a null destination or another mode; false with error 1 and state 1 unless idle or failed.
bool pcint_RecordReceiveBegin(pcint_link& link, void* destination, int mode);
// One receive step. 0 when a flag pointer is null or the step failed; -1 when, with link
// version 2, a frame of another size than a record arrived; else 1. recordReady: a record was
// copied to the destination; idle: the link is idle or failed afterwards. With link version 1
// a frame of another size is answered with the reply code 2 at once.
int pcint_RecordReceiveUpdate(pcint_link& link, bool* idle, bool* recordReady, int linkVersion);
// Sends the one-byte reply (0 accepted, 2 wrong length) for the frame that waits.
bool pcint_RecordReply(pcint_link& link, quint8 code);
void pcint_RecordReceiveCancel(pcint_link& link);
void pcint_Reset(pcint_link& link);

// The core of one receive step: reads every byte waiting and runs the time-outs.
bool pcint_Step(pcint_link& link);
