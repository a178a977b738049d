/*
 * Holds one set of measured values and moves it to and from a stream or into a debug print.
 * Writing and reading must step through the fields in the same order, because nothing in the
 * stream names them.
 */
#pragma once

#include "testerdata/ResultFieldIo.h"

namespace Zv {

// Measured values of the point-to-point power and current results. Load is quint16 for a plain
// load resistance and float for a scaled one.
template<typename Load>
struct PnqEsaP2PResultFields
{
    quint16 EsuPowerSetting = 0;
    Load LoadResistance = 0;
    float WattResult = 0.0f;
    quint16 mARmsResult = 0;
    quint16 RmsVoltsResult = 0;
    // Held as a double but sent as a scaled value, so the stream form stops at 15500 and keeps one
    // decimal from 100 upward and none from 1000.
    double PeakVoltsResult = 0.0;
    double Peak2PeakVoltsResult = 0.0;
    double CFResult = 0.0;

    void writeFields(QDataStream& stream) const
    {
        stream << EsuPowerSetting;
        // The helper is chosen by the type of Load, so this method needs no branch of its own.
        writeLoad(stream, LoadResistance);
        writePatvalField(stream, WattResult);
        stream << mARmsResult << RmsVoltsResult;
        writePatvalField(stream, PeakVoltsResult);
        writePatvalField(stream, Peak2PeakVoltsResult);
        writePatvalField(stream, CFResult);
    }

    void readFields(QDataStream& stream)
    {
        stream >> EsuPowerSetting;
        readLoad(stream, LoadResistance);
        // Comes back at the precision of the scaled word: 123.46 is written as 1235 tenths and
        // read as 123.5.
        WattResult = readPatvalField(stream);
        stream >> mARmsResult >> RmsVoltsResult;
        PeakVoltsResult = readPatvalField(stream);
        Peak2PeakVoltsResult = readPatvalField(stream);
        CFResult = readPatvalField(stream);
    }

    // Prints the members as held in memory, so a result that was never streamed shows its
    // unrounded numbers.
    void dumpFields(QDebug& debug) const
    {
        dumpLine(debug, "EsuPowerSetting", EsuPowerSetting);
        dumpLine(debug, "LoadResistance", LoadResistance);
        dumpLine(debug, "WattResult", WattResult);
        dumpLine(debug, "mARmsResult", mARmsResult);
        dumpLine(debug, "RmsVoltsResult", RmsVoltsResult);
        dumpLine(debug, "PeakVoltsResult", PeakVoltsResult);
        dumpLine(debug, "Peak2PeakVoltsResult", Peak2PeakVoltsResult);
        dumpLine(debug, "CFResult", CFResult);
    }
};

} // namespace Zv
