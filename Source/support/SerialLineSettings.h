#pragma once

#include <QtGlobal>

namespace Zv {

// Line settings of a serial device, as a serial port applies them when it opens.
struct SerialLineSettings
{
    enum Parity { NoParity, OddParity, EvenParity };
    enum StopBits { OneStopBit, TwoStopBits };

    qint32 baudRate = 0;
    int dataBits = 8;
    Parity parity = NoParity;
    StopBits stopBits = OneStopBit;
    bool dtrOn = false;
    bool rtsOn = false;
    bool ctsFlowControl = false;   // hold output while CTS is low (RTS then follows the input queue)
    bool xonXoffOutput = false;    // stop sending on XOFF, resume on XON
    bool xonXoffInput = false;     // send XOFF/XON as the input queue fills and drains
    char xonChar = 0x11;
    char xoffChar = 0x13;
};

} // namespace Zv
