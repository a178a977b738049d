#pragma once

#include "infusion/IrvenaBolus.h"
#include "infusion/IrvenaResultData.h"
#include "infusion/IrvenaSample.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

// Infusion results as the remote window's test widgets fill and store them: the kind numbered 0
// to 2, the settings of the step as it ran (the pressure unit shown, a volume-based duration,
// the pump pressure), samples whose peak, back-off and mean bolus values change from record to
// record, limits converted from the unit shown, and a PCA test's mean bolus as the analyser
// reported it.
namespace WindowResults {

inline IrvenaSample sample(quint32 elapsed, float volume, float instant, float average, float peakFlow,
                           float minimumFlow, float pressure, float peak, float backOff, float meanBolus = 0)
{
    IrvenaSample s;
    s.elapsed = elapsed;
    s.volume = volume;
    s.volume2 = meanBolus;
    s.instantFlow = instant;
    s.averageFlow = average;
    s.peakFlow = peakFlow;
    s.minimumFlow = minimumFlow;
    s.pressure = pressure;
    s.pressure2 = peak;
    s.pressure3 = backOff;
    return s;
}

// Volume based (2.5 ml), shown in PSI, average flow checked, expected volume 2.5 ml.
inline IrvenaResultData flow()
{
    IrvenaResultData d;
    d.kind = IrvenaResultData::FlowVolume;
    d.flowRate = 100.5f;
    d.backPressure = 155.13f;
    d.pressureUnit = 1;
    d.samplingWindow = 30;
    d.durationType = 0;
    d.volumeToInfuse = 2.5f;
    d.minutes = 1;
    d.seconds = 30;
    d.upperLimit = 10;
    d.lowerLimit = 5;
    d.errorType = 1;
    d.expectedVolume = 2.5f;
    d.samples = {sample(30, 0.84f, 100.2f, 100.1f, 101.3f, 99.2f, -12, 5, 3),
                 sample(60, 1.67f, 99.8f, 100.0f, 102.0f, 98.9f, -11, 6, 3),
                 sample(90, 2.5f, 100.1f, 100.03f, 102.0f, 98.9f, -12, 6, 4)};
    return d;
}

// Auto reverse, pump pressure 250 mmHg, shown in kPa: limits 120 and 10 kPa in mmHg.
inline IrvenaResultData occlusion()
{
    IrvenaResultData d;
    d.kind = IrvenaResultData::Occlusion;
    d.pumpType = 1;
    d.occlusionPressure = 250.0f;
    d.pressureUnit = 2;
    d.pressureUpperLimit = 900.0740f;
    d.pressureLowerLimit = 75.0062f;
    d.samples = {sample(1, 0.01f, 1.2f, 1.2f, 0, 0, 25, 25, 0), sample(2, 0.02f, 1.1f, 1.15f, 0, 0, 130, 130, 0),
                 sample(3, 0.03f, 0.0f, 1.0f, 0, 0, 310, 312, 40)};
    return d;
}

// Volume based, two boluses; the analyser's mean is not the mean of the two.
inline IrvenaResultData pca()
{
    IrvenaResultData d;
    d.kind = IrvenaResultData::Pca;
    d.basalFlowRate = 1.5f;
    d.bolusVolume = 0.5f;
    d.totalVolume = 100;
    d.durationType = 0;
    d.volumeToInfuse = 2.0f;
    d.minutes = 2;
    d.upperLimit = 15;
    d.lowerLimit = 20;
    d.samples = {sample(60, 1.0f, 1.5f, 1.5f, 0, 0, 10, 12, 0, 0.5f), sample(120, 2.0f, 1.5f, 1.5f, 0, 0, 11, 12, 0, 0.49f)};
    IrvenaBolus first;
    first.number = 1;
    first.volume = 0.5f;
    first.flow = 60.2f;
    first.duration = 30;
    IrvenaBolus second;
    second.number = 2;
    second.volume = 0.48f;
    second.flow = 59.8f;
    second.duration = 29;
    d.boluses = {first, second};
    return d;
}

inline IrvenaBolus pcaMean()
{
    IrvenaBolus mean;
    mean.volume = 0.4901f;
    mean.flow = 60.02f;
    mean.duration = 29;
    return mean;
}

// The Data of the result as the window stores it: a big-endian stream of version Qt 4.8.
inline QByteArray blob(const IrvenaResultData& data, const IrvenaBolus& mean = pcaMean())
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    switch (data.kind) {
    case IrvenaResultData::FlowVolume:
        data.writeFlowVolume(stream);
        break;
    case IrvenaResultData::Occlusion:
        data.writeOcclusion(stream);
        break;
    default:
        data.writePca(stream, mean);
        break;
    }
    return bytes;
}

// The test element id of a kind.
inline int testId(int kind)
{
    return 235 + kind;
}

} // namespace WindowResults
