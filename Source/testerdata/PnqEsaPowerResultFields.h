/*
 * Holds one set of measured values with the peak voltage as a plain word, and streams or prints
 * it. The reader repeats the writer's field order exactly, since a field out of step would shift
 * the ones after it.
 */
#pragma once

#include "testerdata/ResultFieldIo.h"

namespace Zv {

// Measured values of the continuous, external-load and graph power results. Load is quint16
// for a plain load resistance and float for a scaled one.
template<typename Load>
struct PnqEsaPowerResultFields
{
    quint16 EsuPowerSetting = 0;
    Load LoadResistance = 0;
    float WattResult = 0.0f;
    quint16 mARmsResult = 0;
    quint16 RmsVoltsResult = 0;
    // A plain word holds whole numbers only but reaches 65535, where a scaled value would stop at
    // 15500.
    quint16 PeakVoltsResult = 0;
    double CFResult = 0.0;

    void writeFields(QDataStream& stream) const
    {
        stream << EsuPowerSetting;
        writeLoad(stream, LoadResistance);
        writePatvalField(stream, WattResult);
        stream << mARmsResult << RmsVoltsResult << PeakVoltsResult;
        // Values below 10 keep three decimals in the scaled form, so 1.414 travels as magnitude
        // 1414.
        writePatvalField(stream, CFResult);
    }

    void readFields(QDataStream& stream)
    {
        stream >> EsuPowerSetting;
        // Has to stand between the power setting and the watts, where the writer put the load.
        readLoad(stream, LoadResistance);
        WattResult = readPatvalField(stream);
        stream >> mARmsResult >> RmsVoltsResult >> PeakVoltsResult;
        CFResult = readPatvalField(stream);
    }

    void dumpFields(QDebug& debug) const
    {
        dumpLine(debug, "EsuPowerSetting", EsuPowerSetting);
        dumpLine(debug, "LoadResistance", LoadResistance);
        dumpLine(debug, "WattResult", WattResult);
        dumpLine(debug, "mARmsResult", mARmsResult);
        dumpLine(debug, "RmsVoltsResult", RmsVoltsResult);
        dumpLine(debug, "PeakVoltsResult", PeakVoltsResult);
        dumpLine(debug, "CFResult", CFResult);
    }
};

} // namespace Zv
