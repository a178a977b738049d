#pragma once

#include "testerdata/ResultFieldIo.h"

#include <type_traits>

namespace Zv {

// Measured values of the continuous, external-load and graph power and current results. Load
// is quint16 for a plain load resistance and float for a scaled one. A peak-to-peak result
// holds its peak voltage scaled and adds the peak-to-peak voltage before the crest factor; any
// other result holds the peak voltage as a plain word and leaves Peak2PeakVoltsResult 0.
template<typename Load, bool PeakToPeak>
struct PnqEsaMeasuredFields
{
    using Peak = std::conditional_t<PeakToPeak, double, quint16>;

    quint16 EsuPowerSetting = 0;
    Load LoadResistance = 0;
    float WattResult = 0.0f;
    quint16 mARmsResult = 0;
    quint16 RmsVoltsResult = 0;
    Peak PeakVoltsResult = 0;
    double Peak2PeakVoltsResult = 0.0;
    double CFResult = 0.0;

    void writeFields(QDataStream& stream) const
    {
        stream << EsuPowerSetting;
        writeLoad(stream, LoadResistance);
        writePatvalField(stream, WattResult);
        stream << mARmsResult << RmsVoltsResult;
        if constexpr (PeakToPeak) {
            writePatvalField(stream, PeakVoltsResult);
            writePatvalField(stream, Peak2PeakVoltsResult);
        } else {
            stream << PeakVoltsResult;
        }
        writePatvalField(stream, CFResult);
    }

    void readFields(QDataStream& stream)
    {
        stream >> EsuPowerSetting;
        readLoad(stream, LoadResistance);
        WattResult = readPatvalField(stream);
        stream >> mARmsResult >> RmsVoltsResult;
        if constexpr (PeakToPeak) {
            PeakVoltsResult = readPatvalField(stream);
            Peak2PeakVoltsResult = readPatvalField(stream);
        } else {
            stream >> PeakVoltsResult;
        }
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
        if constexpr (PeakToPeak)
            dumpLine(debug, "Peak2PeakVoltsResult", Peak2PeakVoltsResult);
        dumpLine(debug, "CFResult", CFResult);
    }
};

template<typename Load>
using PnqEsaPowerResultFields = PnqEsaMeasuredFields<Load, false>;
template<typename Load>
using PnqEsaP2PResultFields = PnqEsaMeasuredFields<Load, true>;

} // namespace Zv
