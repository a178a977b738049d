#pragma once

// Stored records of the older defibrillator analyser and of the infusion analyser, written field
// by field from the format tables, for the certificate tests.

#include "StoredResultRow.h"

#include <QByteArray>
#include <QVector>

#include <cstring>
#include <map>

// One test slot of the stored record.
struct DefibSlot
{
    QByteArray name = "Slot";
    quint8 load = 50;
    quint16 low = 135;
    quint16 high = 165;
    quint8 ecg = 1; // NSR
    quint16 rate = 60;
    quint8 defib = 0, aed = 0, sync = 0, charge = 0;
};

struct DefibRecord
{
    QByteArray listName = "List A";
    quint8 pass = 1;
    double energy = 150.26, peakVoltage = 2000.04, peakCurrent = 40, pulseWidth = 0.0045;
    qint16 syncTime = 35;
    double chargeTime = 6.2;
    quint8 slotIndex = 3;
    std::map<int, DefibSlot> testSlots;
    QVector<float> samples;
};

// The stored record, field by field (big-endian, reals as 8-byte doubles): four 26-byte texts,
// 4 time bytes, a byte, the pass flag, six reals, the synch time, the charge time, the slot
// index, the test list (26-byte name, a byte, 100 slots) and the samples.
inline QByteArray defibStored(const DefibRecord& r)
{
    auto text26 = [](Blob& b, const QByteArray& text) {
        b.i32(26);
        QByteArray field = text.left(26);
        field.append(QByteArray(26 - field.size(), '\0'));
        return field;
    };
    QByteArray bytes;
    auto put = [&bytes](const Blob& b) { bytes += b.bytes(); };
    for (const char* text : {"Asset", "Maker", "Model", "Serial"}) {
        Blob b;
        const QByteArray field = text26(b, text);
        put(b);
        bytes += field;
    }
    {
        Blob b;
        b.i32(4);
        put(b);
        bytes += QByteArray(4, '\x01');
    }
    bytes += char(0);
    bytes += char(r.pass);
    {
        Blob b;
        b.reals({r.energy, r.peakVoltage, r.peakCurrent, 1, 2, r.pulseWidth}).u16(quint16(r.syncTime)).real(r.chargeTime);
        put(b);
    }
    bytes += char(r.slotIndex);
    {
        Blob b;
        const QByteArray field = text26(b, r.listName);
        put(b);
        bytes += field + char(0);
    }
    for (int i = 0; i < 100; ++i) {
        const auto it = r.testSlots.find(i);
        const DefibSlot s = it != r.testSlots.end() ? it->second : DefibSlot{"", 0, 0, 0, 0, 0};
        Blob b;
        const QByteArray field = text26(b, s.name);
        put(b);
        bytes += field + char(s.load);
        Blob values;
        values.u16(150).u16(s.low).u16(s.high);
        put(values);
        bytes += char(s.ecg);
        Blob rate;
        rate.u16(s.rate);
        put(rate);
        bytes += char(s.defib);
        bytes += char(s.aed);
        bytes += char(s.sync);
        bytes += char(s.charge);
    }
    Blob count;
    count.u16(quint16(r.samples.size()));
    if (r.samples.isEmpty()) {
        count.i32(19992);
        put(count);
        bytes += QByteArray(19992, '\0');
    } else {
        count.i32(r.samples.size() * 4);
        put(count);
        for (float f : r.samples) {
            char le[4];
            std::memcpy(le, &f, 4); // little-endian on this machine, as stored
            bytes += QByteArray(le, 4);
        }
    }
    return bytes;
}

inline DefibSlot defibSlot(const char* name, quint8 defib, quint8 aed, quint8 sync, quint8 charge)
{
    DefibSlot s;
    s.name = name;
    s.defib = defib;
    s.aed = aed;
    s.sync = sync;
    s.charge = charge;
    return s;
}

struct FlowSettings
{
    double marker = 52704.0; // 0: the older layout without marker
    double flow = 100;
    double backPressure = 100;
    qint32 unit = 0;
    qint32 window = 30;
    qint32 durationType = 1;
    double durationVolume = 60;
    qint32 hours = 2, minutes = 5, seconds = 0;
    qint32 upper = 10, lower = 5;
    qint32 errorType = 0;
    double expected = 50;
};

struct InfusionSample
{
    quint32 t;
    double volume, second, instant, average, peak, minimum, p1, p2, p3;
};

inline InfusionSample infusionSampleAt(quint32 t, double instant = 95.5, double volume = 12.5)
{
    return {t, volume, 0, instant, 99, 120, 80, 100, 110, 5};
}

// A flow-and-volume record written field by field: kind, the optional marker, the settings,
// the expected volume (with a marker of minor version 0), the count and the samples.
inline QByteArray flowRecord(const FlowSettings& s, const QVector<InfusionSample>& samples, qint64 storedCount = -1)
{
    Blob b;
    b.i32(235);
    if (s.marker != 0)
        b.real(s.marker);
    b.reals({s.flow, s.backPressure}).i32(s.unit).i32(s.window).i32(s.durationType).real(s.durationVolume);
    b.i32(s.hours).i32(s.minutes).i32(s.seconds).i32(s.upper).i32(s.lower).i32(s.errorType);
    if (s.marker == 52704.0)
        b.real(s.expected);
    b.i32(qint32(storedCount < 0 ? samples.size() : storedCount));
    for (const InfusionSample& x : samples)
        b.u32(x.t).reals({x.volume, x.second, x.instant, x.average, x.peak, x.minimum, x.p1, x.p2, x.p3});
    return b.bytes();
}

// An occlusion record: kind, pump type, pump pressure, unit, upper and lower limit (mmHg), the
// samples with seven values each.
inline QByteArray occlusionRecord(qint32 pumpType, double pumpPressure, qint32 unit, const QVector<InfusionSample>& samples)
{
    Blob b;
    b.i32(236).i32(pumpType).real(pumpPressure).i32(unit).reals({600, 400}).i32(samples.size());
    for (const InfusionSample& x : samples)
        b.u32(x.t).reals({x.volume, x.second, x.instant, x.average, x.p1, x.p2, x.p3});
    return b.bytes();
}

// A PCA record: basal flow 2, bolus volume 1.5, total 25, manual stop after 0:30:00 (or 40 ml),
// limits 10 and 5, the samples, the boluses (number, volume, flow, duration) and the means
// 1.25, 148.5, 31.
inline QByteArray pcaRecord(qint32 durationType, const QVector<InfusionSample>& samples, int boluses)
{
    Blob b;
    b.i32(237).reals({2, 1.5}).i32(25).i32(durationType).real(40).i32(0).i32(30).i32(0).i32(10).i32(5);
    b.i32(samples.size());
    for (const InfusionSample& x : samples)
        b.u32(x.t).reals({x.volume, x.second, x.instant, x.average, x.peak, x.minimum, x.p1, x.p2, x.p3});
    b.i32(boluses);
    for (int i = 1; i <= boluses; ++i)
        b.u16(quint16(i)).reals({1.0 + i / 4.0, 147.0 + i}).i32(30 + i);
    b.reals({1.25, 148.5}).i32(31);
    return b.bytes();
}
