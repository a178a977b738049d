#pragma once

#include <QMetaType>
#include <QString>

namespace Zv {

// Instrument families, one bit each; an instrument mask holds several.
enum InstrumentType {
    InstrumentNone = 0,
    InstrumentTX6TX8 = 1,
    InstrumentTX8 = 2,
    InstrumentPresk = 4,
    InstrumentOxlet = 8,
    InstrumentMerrit = 16,
    InstrumentEsaEx9 = 32,
    InstrumentEsaEx9Plus = 64,
    InstrumentCalvor = 128,
    InstrumentDextan = 256,
    InstrumentIrvena = 512,
    InstrumentTX6TX8Plus = 1024,
    InstrumentTX8Plus = 2048,
    InstrumentDextanSecond = 4096,
    InstrumentDextanDX7 = 8192
};

// Equipment class of an asset or a sequence; bit n of an equipment-class set allows class n.
enum EquipmentClass {
    EquipmentClassNone = 0,
    EquipmentClassI = 1,
    EquipmentClassII = 2
};

enum ResultStatus {
    ResultStatusNone = -1,
    ResultStatusDeleted = 0,
    ResultStatusPass = 1,
    ResultStatusFail = 2,
    ResultStatusSkipped = 3,
    ResultStatusInfo = 4,
    ResultStatusAlert = 5,
    ResultStatusUploaded = 255
};

enum TestMode {
    TestModeManual = 0,
    TestModeSemiAutomatic = 1,
    TestModeAutomatic = 2
};

enum PatientConnectionType {
    PatientConnectionB = 1,
    PatientConnectionBF = 2,
    PatientConnectionCF = 3
};

enum ResultACDC {
    ResultACDCCombined = 0,
    ResultAC = 1,
    ResultDC = 2
};

// Test-condition bits of leakage steps and results; the single-fault values are also the
// single-fault condition of a result.
enum TestCondition {
    ConditionMainsReversed = 1,
    ConditionNeutralOpen = 2,
    ConditionEarthOpen = 4,
    ConditionSourceReversed = 8
};

enum MainsPolarity {
    MainsPolarityNormal = 0,
    MainsPolarityReversed = 1
};

// The family flag of a tester name as an instrument reports it or the previous version stored
// it; 0 for a name outside the known list. Names compare case-sensitively.
int instrumentTypeFromName(const QString& name);

// The instrument types whose global test sequences an instrument of the type shares, as a mask
// of their flags: the models of one family that are named alike (TX6/TX8 and TX8, TX6+/TX8+ and
// TX8+, the older defibrillator analyser's two codes); any other type shares with itself only.
int sequenceSharingTypes(int instrumentType);

} // namespace Zv

// Carried by signals (instrument and equipment-class choices) and by QVariant.
Q_DECLARE_METATYPE(Zv::InstrumentType)
Q_DECLARE_METATYPE(Zv::EquipmentClass)
