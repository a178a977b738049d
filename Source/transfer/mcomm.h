#pragma once

#include "transfer/mcomm_rs232.h"

#include "support/SerialLine.h"

#include <QtGlobal>

#include <string>

// The older defibrillator analyser's serial port over the system's terminal line. The port
// name is the device path. Settings change only while the port is closed; open() applies
// them as a raw line.
class mcomm : public mcomm_rs232
{
public:
    // Time limits of reads and writes. A read of n bytes may take readTotalMultiplier * n +
    // readTotalConstant ms, a write writeTotalMultiplier * n + writeTotalConstant ms.
    struct Timeouts
    {
        quint32 readInterval = 0;
        quint32 readTotalMultiplier = 0;
        quint32 readTotalConstant = 1;
        quint32 writeTotalMultiplier = 2;
        quint32 writeTotalConstant = 100;
    };

    mcomm();
    ~mcomm() override;
    mcomm(const mcomm&) = delete;
    mcomm& operator=(const mcomm&) = delete;

    // True only when the port is open and every byte went out (count 0: true).
    bool write(const void* data, int count) override;
    // True only when the port is open and exactly count bytes came in time (count 0: true).
    bool read(void* data, int count) override;
    // One read of the line: whatever has arrived, or what comes within the one-byte time-out.
    int readWaiting(void* data, int maxCount) override;
    bool isOpen() override;
    // Nothing when already open; a port whose settings cannot be applied is closed again.
    void open() override;
    // When open: purge, then close.
    void close() override;
    // When open: waits until the output has gone.
    bool flush() override;
    // When open: drops the input queue.
    bool purgeReceive() override;

    quint32 baudRate() const;
    quint8 dataBits() const;
    quint8 stopBits() const;
    quint8 parity() const;
    quint8 hardwareFlowControl() const;
    quint8 softwareFlowControl() const;
    std::string portName() const;
    void setBaudRate(quint32 rate);
    // Stop-bit codes: 0 one, 1 one and a half (two on this system), 2 two.
    void setDataBits(quint8 bits);
    void setStopBits(quint8 code);
    // Parity codes: 0 none, 1 odd, 2 even.
    void setParity(quint8 code);
    // Non-zero: RTS handshake; bit 0: output held while CTS is low.
    void setHardwareFlowControl(quint8 flag);
    // Bit 0: XON/XOFF in both directions.
    void setSoftwareFlowControl(quint8 flag);
    void setPortName(std::string name);
    bool setWriteTimeouts(quint32 multiplier, quint32 constant);
    bool setReadTimeouts(quint32 multiplier, quint32 constant, quint32 interval);
    // When open: drops both queues.
    bool purge();

    Timeouts timeouts() const;

private:
    bool applySettings();

    std::string m_portName;
    quint32 m_baudRate;
    quint8 m_parity;
    quint8 m_dataBits;
    quint8 m_stopBits;
    quint8 m_hardwareFlowControl;
    quint8 m_softwareFlowControl;
    Zv::SerialLine m_line;
    Timeouts m_timeouts;
};
