#pragma once

namespace Zv {

// Time limits of the I/O on an open serial device.
struct SerialTimeouts
{
    // How long a read waits for the first byte; 0 returns at once with what has arrived.
    int readWaitMs = 0;
    // A write of n bytes may take writeConstantMs + n * writePerByteMs before it gives up.
    int writeConstantMs = 0;
    int writePerByteMs = 0;
};

} // namespace Zv
