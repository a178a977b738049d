/*
 * Turns an energy record into the texts and numeric codes that describe it, without changing the
 * record. Apart from resultText, the functions that take a record reach the test's details through
 * slotOf, which puts a blank slot in place of a missing one, so none of them has to check the step
 * index. resultStatus builds on isEmpty, so it depends on two names as well as on the pass flag.
 * testKindName and testElementId read the same four flags but rank them differently.
 */
#include "testerdata/Dextan.h"

#include <QCoreApplication>

namespace {

const DextanTestSlot& slotOf(const DextanEnergyRecord& record)
{
    // Static because the function returns a reference, which has to stay valid after the call; a
    // local slot would be gone by then.
    static const DextanTestSlot none;
    const DextanTestSlot* slot = record.selectedSlot();
    return slot ? *slot : none;
}

// One table entry: the text to translate and the comment that goes with it. Both take part in the
// translation lookup, so both are kept.
struct WaveformName
{
    const char* source;
    const char* comment;
};

// The position in this table is the waveform code, so entries must not be reordered or removed,
// and a new one can only go at the end. The macro only marks the texts for translation; the lookup
// happens in ecgWaveformName, in the language in use at that moment.
const WaveformName kWaveforms[] = {
    QT_TRANSLATE_NOOP3("Dextan", "ASYS", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "NSR", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "STE", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "STD", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "MI", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "TT", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "SAR", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "MB", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "AFLT", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "AFB", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "PAT", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "JPC", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "FAVB", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "SAVB_MI", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "SAVB_MII", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "TAVB", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "RBB", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "LBB", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "LAH", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "PVCI", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "PVCC", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "BIG", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "TRIG", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "VFLT", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "VFBC", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "VFBF", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "MVT", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "PVT", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "RFPVC", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "SINE", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "SQ", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "TRI", "ECG waveform of a defibrillator energy test"),
    QT_TRANSLATE_NOOP3("Dextan", "PULSE", "ECG waveform of a defibrillator energy test"),
};

const int kWaveformCount = int(sizeof kWaveforms / sizeof kWaveforms[0]);
// Codes from the end of the table up to this one give an empty name. The table holds 33 entries,
// codes 0 to 32, so lengthening it shortens the blank range by itself.
const int kLastBlankWaveform = 38;

} // namespace

QString Dextan::testKindName(const DextanEnergyRecord& record)
{
    // The first flag found decides, so the order of the tests matters: a slot with both the AED
    // and the charge flag is an "AED Test" here, while testElementId gives it 234, the charge id.
    const DextanTestSlot& slot = slotOf(record);
    if (slot.aedFlag)
        //: Kind of a defibrillator energy test
        return tr("AED Test");
    if (slot.chargeFlag)
        //: Kind of a defibrillator energy test
        return tr("Charge Test");
    if (slot.syncFlag)
        //: Kind of a defibrillator energy test
        return tr("Synch Test");
    if (slot.defibFlag)
        //: Kind of a defibrillator energy test
        return tr("Defib Test");
    //: Kind of a defibrillator energy test that names none
    return tr("??");
}

QString Dextan::ecgWaveformName(const DextanEnergyRecord& record)
{
    const int code = slotOf(record).ecgWaveform;
    if (code < kWaveformCount)
        return QCoreApplication::translate("Dextan", kWaveforms[code].source, kWaveforms[code].comment);
    if (code <= kLastBlankWaveform)
        return QString();
    //: ECG waveform code the program does not know
    return tr("??");
}

QString Dextan::resultText(const DextanEnergyRecord& record)
{
    // Looks at the pass flag alone: an empty record without the flag reads "Fail" here, though
    // resultStatus gives it 4.
    if (record.passFlag)
        //: Outcome of a defibrillator energy test
        return tr("Pass");
    //: Outcome of a defibrillator energy test
    return tr("Fail");
}

bool Dextan::isEmpty(const DextanEnergyRecord& record)
{
    // Only the first character of each name is looked at. A step index of 100 or more leads to the
    // blank slot, so such a record counts as empty even when its sequence has a name.
    return record.sequence.name[0] == '\0' || slotOf(record).name[0] == '\0';
}

int Dextan::resultStatus(const DextanEnergyRecord& record)
{
    // Emptiness is tested before the pass flag, so a record without a step name gives 4 even if
    // the flag is set.
    if (isEmpty(record))
        return 4;
    return record.passFlag ? 1 : 2;
}

quint8 Dextan::testElementId(const DextanEnergyRecord& record)
{
    return testElementId(slotOf(record));
}

quint8 Dextan::testElementId(const DextanTestSlot& slot)
{
    // Each later test overwrites the earlier result, so these must stay separate ifs in this
    // order. With the AED and sync flags set the id goes from 255 to 230 to 233; with no flag it
    // stays 255.
    quint8 id = 255;
    if (slot.aedFlag)
        id = 230;
    if (slot.defibFlag)
        id = 229;
    if (slot.syncFlag)
        id = 233;
    if (slot.chargeFlag)
        id = 234;
    return id;
}
