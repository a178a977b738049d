#pragma once

#include <QByteArray>
#include <QMap>
#include <QVector>

class PtyInstrument;

// The older defibrillator analyser as the program meets it over its serial line, built from
// the instrument's own byte layouts rather than from the program's link or record code.
//
// A result travels as one data frame whose payload is the 24162-byte record:
//   02 | escaped(id, len lo, len hi, record..., sum lo, sum hi) | 03   (the tester framing)
// and the program must answer with a reply frame of one byte (0 accepted, 2 wrong length),
// which the analyser acknowledges (02 06 id 03) and the program acknowledges in turn.
namespace DextanAnalyser {

// One of the 100 steps of the analyser's test sequence (40 bytes in the record).
struct Slot
{
    QByteArray name;
    quint8 nominalLoad = 50;
    quint16 nominalEnergy = 0;
    quint16 lowerLimit = 0;
    quint16 upperLimit = 0;
    quint8 ecgWaveform = 0;
    quint16 heartRate = 0;
    bool defib = false;
    bool aed = false;
    bool sync = false;
    bool charge = false;
};

// The fields of one result record; the layout is the analyser's (little-endian, packed).
struct Result
{
    QByteArray assetName;
    QByteArray manufacturer;
    QByteArray model;
    QByteArray serialNumber;
    quint32 time = 0;           // seconds since 1970, UTC
    quint8 reserved = 0;
    bool pass = true;
    float energy = 0;
    float peakVoltage = 0;
    float peakCurrent = 0;
    float minimumVoltage = 0;
    float maximumVoltage = 0;
    float pulseWidth = 0;       // s
    qint16 syncTime = 0;        // ms
    float chargeTime = 0;       // s
    quint8 stepIndex = 0;
    QByteArray sequenceName;
    quint8 storedSequenceIndex = 0;
    QMap<int, Slot> steps;      // slot number -> step; the others stay zero
    quint16 sampleCount = 0;    // written as is
    QVector<float> samples;     // at most 4998 are written
};

enum { RecordSize = 24162 };

QByteArray record(const Result& result);
// A passed result of one 200 J defibrillator step of the sequence "Daily", tested on 14 November
// 2023 on equipment "Maker" "Model 9", for the asset and serial number given.
Result passedResult(const QByteArray& assetName, const QByteArray& serialNumber);

QByteArray dataFrame(quint8 id, const QByteArray& payload);
// The program's reply to a data frame: a frame of one byte.
QByteArray replyFrame(quint8 id, quint8 code);
QByteArray ack(quint8 id);
QByteArray nak(quint8 id);

// From a script: sends the data frame, expects the reply with the code, acknowledges it and
// expects the program's acknowledgement. False (and a failure recorded) at the first mismatch.
bool deliver(PtyInstrument& instrument, quint8 id, const QByteArray& payload, quint8 expectedCode = 0,
             int timeoutMs = 10000);

} // namespace DextanAnalyser
