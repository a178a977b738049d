#pragma once

#include <QString>

// A test instrument as the instruments dialog edits it: its type, serial number and the
// settings of its serial line.
struct InstrumentSettings
{
    int instrumentType = 0;
    QString serialNo;
    int baudRate = 0;
    int dataBits = 0;
    int parity = 0;
    int stopBits = 0;
};
