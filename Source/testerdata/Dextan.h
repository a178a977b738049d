#pragma once

#include "testerdata/DextanEnergyRecord.h"

#include <QObject>
#include <QString>

// Texts and codes that describe an older defibrillator analyser's result record. The slot they
// look at is the one the record's step index names; an index that names no slot reads as a
// slot without name or flags.
class Dextan : public QObject
{
    Q_OBJECT
public:
    Dextan() = delete;

    // "AED Test", "Charge Test", "Synch Test", "Defib Test" by the first flag set in that
    // order, or "??".
    static QString testKindName(const DextanEnergyRecord& record);
    // The ECG waveform name of the slot's code: empty for 33 to 38, "??" above 38.
    static QString ecgWaveformName(const DextanEnergyRecord& record);
    // "Pass" or "Fail" by the pass flag.
    static QString resultText(const DextanEnergyRecord& record);
    // True when the sequence name or the slot's step name is empty.
    static bool isEmpty(const DextanEnergyRecord& record);
    // Result status: 4 (Info) for an empty record, else 1 (Pass) or 2 (Fail).
    static int resultStatus(const DextanEnergyRecord& record);
    // Test element id from the slot's flags, the later rule winning: 255; AED 230;
    // defibrillator 229; synchronised 233; charge time 234.
    static quint8 testElementId(const DextanEnergyRecord& record);
    // The same for a slot alone (a slot's stored step).
    static quint8 testElementId(const DextanTestSlot& slot);
};
