#pragma once

#include "defib/DX7FrameReader.h"
#include "support/SerialLine.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace DX7 {

// The serial link to the analyser: opens the device (921600 baud, raw 8N1, no flow control,
// DTR and RTS raised), sends one request frame and receives one reply frame at a time, and keeps
// the last failure as a link code with the system's error number beside it. Nothing is thrown.
class DX7SerialPort
{
    Q_DECLARE_TR_FUNCTIONS(DX7SerialPort)

public:
    enum ErrorCode {
        NoError = 0,
        OpenFailed = 1,
        ConfigureFailed = 2,
        WriteFailed = 3,
        WriteTimedOut = 4,
        ReadFailed = 5,
        NoResponse = 6,
        // The far end hung up (the analyser's side of the line closed, the adapter was pulled):
        // nothing more can come. Kept until the port is opened again.
        LineLost = 7
    };
    enum { BaudRate = 921600, WriteLimitMs = 3000, ReadPollMs = 50, ReadChunk = 8248 };

    DX7SerialPort();
    ~DX7SerialPort();
    DX7SerialPort(const DX7SerialPort&) = delete;
    DX7SerialPort& operator=(const DX7SerialPort&) = delete;

    // Opens the device path (closing an open one first) and configures it. A configuration
    // failure leaves the device open with ConfigureFailed until close().
    bool open(const QString& portName);
    void close();
    bool isOpen() const;
    QString portName() const { return m_portName; }

    // 1 for the first request after open(); after 65535 comes 0.
    quint16 nextSequenceNumber();

    // Frames and writes the request; bytesSent gets the frame bytes written.
    bool writeFrame(const QByteArray& request, int& bytesSent);
    // Receives until one sound frame has arrived (its payload in reply) or timeoutMs have
    // passed since the first poll (reply empty, still true). False when reading fails, and at
    // once when the line hangs up (LineLost).
    bool readFrame(int timeoutMs, QByteArray& reply);
    bool isLineLost() const { return m_errorCode == LineLost; }

    // Records that no reply answered a request (every try saw replies to something else).
    void setNoResponse();

    ErrorCode errorCode() const { return m_errorCode; }
    int systemError() const { return m_systemError; }
    // "Protocol Error <code>: <text>", then a line with the system's error number and text
    // when there is one.
    QString errorText() const;
    static QString codeText(int code);

private:
    bool fail(ErrorCode code, int systemError);
    // A failed or empty transfer on a line that hung up is the lost line; otherwise the code.
    bool failOrLost(ErrorCode code);

    Zv::SerialLine m_line;
    QString m_portName;
    quint16 m_sequenceCounter;
    ErrorCode m_errorCode;
    int m_systemError;
    DX7FrameReader m_reader;
    QByteArray m_readBuffer;
    QByteArray m_writeBuffer;
};

} // namespace DX7
