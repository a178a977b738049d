#include "testerdata/PnqTestElementDetails.h"

namespace Zv {

namespace {
PnqTestElementDetails* g_instance = nullptr;

enum Unit { UnitNone, UnitOhm, UnitMegohm, UnitMicroamp, UnitKva, UnitVolt, UnitAmp };

QString unitText(Unit unit)
{
    switch (unit) {
    case UnitOhm:
        return QString(QChar(0x03A9));
    case UnitMegohm:
        return megohmUnit();
    case UnitMicroamp:
        return QString(QChar(0x00B5)) + QLatin1Char('A');
    case UnitKva:
        return QStringLiteral("kVA");
    case UnitVolt:
        return QStringLiteral("V");
    case UnitAmp:
        return QStringLiteral("A");
    case UnitNone:
        break;
    }
    return QString();
}

struct Row
{
    quint8 key;
    quint8 id;
    const char* name;
    Unit unit;
    qint32 instrumentMask;
    qint32 category;
    bool selectable;
    quint8 equipmentClasses;
    qint32 numeric;
    qint32 decimals;
    bool hidden;
};
} // namespace

PnqTestElementDetails::PnqTestElementDetails()
{
    // Key 180 is the hidden twin of 194 and answers with 194's id.
    static const Row rows[] = {
        //: Name of a tester test element (visual inspection) shown in results and test sequences
        {1, 1, QT_TR_NOOP("Visual Test"), UnitNone, 1025, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (earth bond resistance test) shown in results and test sequences
        {17, 17, QT_TR_NOOP("Earth Bond"), UnitOhm, 1025, 1, true, 2, 4, 3, false},
        //: Name of a tester test element (earth bond resistance test) shown in results and test sequences
        {18, 18, QT_TR_NOOP("Earth Bond Negative"), UnitOhm, 0, 1, true, 2, 4, 3, false},
        //: Name of a tester test element (earth bond resistance test) shown in results and test sequences
        {21, 21, QT_TR_NOOP("Earth Bond 25A"), UnitOhm, 0, 1, true, 2, 4, 3, false},
        //: Name of a tester test element (insulation resistance test) shown in results and test sequences
        {32, 32, QT_TR_NOOP("Insulation EUT 250V"), UnitMegohm, 1025, 2, true, 6, 4, 2, false},
        //: Name of a tester test element (insulation resistance test) shown in results and test sequences
        {33, 33, QT_TR_NOOP("Insulation EUT 500V"), UnitMegohm, 1025, 2, true, 6, 4, 2, false},
        //: Name of a tester test element (insulation resistance test) shown in results and test sequences
        {34, 34, QT_TR_NOOP("Insulation AP 250V"), UnitMegohm, 1025, 2, true, 6, 4, 2, false},
        //: Name of a tester test element (insulation resistance test) shown in results and test sequences
        {35, 35, QT_TR_NOOP("Insulation AP 500V"), UnitMegohm, 1025, 2, true, 6, 4, 2, false},
        //: Name of a tester test element (insulation resistance test) shown in results and test sequences
        {46, 46, QT_TR_NOOP("Insulation Applied Parts Mains 250V"), UnitMegohm, 1025, 2, true, 6, 4, 2, false},
        //: Name of a tester test element (insulation resistance test) shown in results and test sequences
        {47, 47, QT_TR_NOOP("Insulation Applied Parts Mains 500V"), UnitMegohm, 1025, 2, true, 6, 4, 2, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {48, 48, QT_TR_NOOP("Earth Leakage (Direct)"), UnitMicroamp, 1025, 3, true, 2, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {49, 49, QT_TR_NOOP("Earth Leakage (NFPA99)"), UnitMicroamp, 0, 3, false, 2, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {50, 50, QT_TR_NOOP("Earth Leakage (AS/NZS 3551)"), UnitMicroamp, 1025, 3, true, 2, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {51, 51, QT_TR_NOOP("Earth Leakage (AS/NZS 3200)"), UnitMicroamp, 1025, 3, true, 2, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {64, 64, QT_TR_NOOP("Enclosure Leakage (60601)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {66, 66, QT_TR_NOOP("Chassis Leakage (NFPA99)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {67, 67, QT_TR_NOOP("Enclosure Leakage (AS/NZS 3200)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {69, 69, QT_TR_NOOP("Equipment Leakage (Direct)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {70, 70, QT_TR_NOOP("Equipment Leakage (Alternative)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {71, 71, QT_TR_NOOP("Applied Part Leakage (Direct)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {72, 72, QT_TR_NOOP("Applied Part Leakage (Alternative)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {80, 80, QT_TR_NOOP("Patient Leakage (60601)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {81, 81, QT_TR_NOOP("Patient Leakage (NFPA99)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {83, 83, QT_TR_NOOP("Equipment Leakage (Differential)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {84, 84, QT_TR_NOOP("Applied Part Leakage (AS/NZS 3551)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {85, 85, QT_TR_NOOP("Patient Leakage (AS / NZS 3200)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {96, 96, QT_TR_NOOP("Patient Leakage F Type (60601)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {98, 98, QT_TR_NOOP("Patient Leakage F Type (NFPA 99)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {99, 99, QT_TR_NOOP("Mains Contact Current (AS/NZS 3551)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {100, 100, QT_TR_NOOP("Patient Leakage F Type (AS / NZS 3200)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {112, 112, QT_TR_NOOP("Patient Auxiliary Leakage (60601)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {113, 113, QT_TR_NOOP("Patient Auxiliary AP-AP"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {114, 114, QT_TR_NOOP("Patient Auxiliary Applied Part to All Leakage"), UnitMicroamp, 0, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (leakage current test) shown in results and test sequences
        {115, 115, QT_TR_NOOP("Patient Auxiliary Leakage (AS/NZS 3200)"), UnitMicroamp, 1025, 3, true, 6, 4, 0, false},
        //: Name of a tester test element (mains load test reading) shown in results and test sequences
        {144, 144, QT_TR_NOOP("Load Test"), UnitKva, 0, 0, false, 6, 4, 2, false},
        //: Name of a tester test element (mains wiring test) shown in results and test sequences
        {145, 145, QT_TR_NOOP("IEC Wiring Test"), UnitNone, 1025, 0, true, 6, 4, 3, false},
        //: Name of a tester test element (mains voltage reading) shown in results and test sequences
        {146, 146, QT_TR_NOOP("Live-PE voltage"), UnitVolt, 0, 0, false, 6, 4, 0, false},
        //: Name of a tester test element (mains load test reading) shown in results and test sequences
        {147, 147, QT_TR_NOOP("Load Current"), UnitAmp, 0, 0, false, 6, 4, 2, false},
        //: Name of a tester test element (mains voltage reading) shown in results and test sequences
        {148, 148, QT_TR_NOOP("Neutral-PE Voltage"), UnitVolt, 0, 0, false, 6, 4, 2, false},
        //: Name of a tester test element (mains voltage reading) shown in results and test sequences
        {149, 149, QT_TR_NOOP("Live-Neutral Voltage"), UnitVolt, 0, 0, false, 6, 4, 2, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {176, 176, QT_TR_NOOP("NIBP Leak Test"), UnitNone, 20, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {177, 177, QT_TR_NOOP("NIBP Pop-off Test"), UnitNone, 20, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {178, 178, QT_TR_NOOP("NIBP settings (O-curve)"), UnitNone, 4, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {179, 179, QT_TR_NOOP("NIBP Simulation"), UnitNone, 4, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {180, 194, QT_TR_NOOP("SPO2 Monitor Type"), UnitNone, 8, 0, true, 7, 0, 0, true},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {181, 181, QT_TR_NOOP("SPO2 Start Simulation"), UnitNone, 8, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {183, 183, QT_TR_NOOP("SPO2 Start Chronometer Test"), UnitNone, 8, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {184, 184, QT_TR_NOOP("SPO2 Chronometer Test"), UnitNone, 8, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {185, 185, QT_TR_NOOP("SPO2 End Chronometer Test"), UnitNone, 8, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {186, 186, QT_TR_NOOP("NIBP Test Settings"), UnitNone, 16, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {187, 187, QT_TR_NOOP("SPO2 Test Settings"), UnitNone, 16, 0, true, 7, 0, 0, true},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {188, 188, QT_TR_NOOP("Patient Test Settings"), UnitNone, 16, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {189, 189, QT_TR_NOOP("Start All Tests"), UnitNone, 16, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {190, 190, QT_TR_NOOP("NIBP Static Pressure Test"), UnitNone, 20, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {191, 191, QT_TR_NOOP("NIBP Stop Static Pressure Test"), UnitNone, 20, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {192, 192, QT_TR_NOOP("IBP Static Test"), UnitNone, 16, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {193, 193, QT_TR_NOOP("Performance Wave Test"), UnitNone, 16, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {194, 194, QT_TR_NOOP("SPO2 Monitor Type"), UnitNone, 8, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (patient simulator (NIBP, SpO2, IBP) step) shown in results and test sequences
        {195, 195, QT_TR_NOOP("SPO2 Test Settings"), UnitNone, 16, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (insulation resistance test) shown in results and test sequences
        {208, 208, QT_TR_NOOP("Insulation EUT 50V"), UnitMegohm, 1024, 2, true, 6, 4, 2, false},
        //: Name of a tester test element (insulation resistance test) shown in results and test sequences
        {209, 209, QT_TR_NOOP("Insulation EUT 100V"), UnitMegohm, 1024, 2, true, 6, 4, 2, false},
        //: Name of a tester test element (insulation resistance test) shown in results and test sequences
        {210, 210, QT_TR_NOOP("Insulation AP 50V"), UnitMegohm, 1024, 2, true, 6, 4, 2, false},
        //: Name of a tester test element (insulation resistance test) shown in results and test sequences
        {211, 211, QT_TR_NOOP("Insulation AP 100V"), UnitMegohm, 1024, 2, true, 6, 4, 2, false},
        //: Name of a tester test element (insulation resistance test) shown in results and test sequences
        {212, 212, QT_TR_NOOP("Insulation Applied Parts Mains 50V"), UnitMegohm, 1024, 2, true, 6, 4, 2, false},
        //: Name of a tester test element (insulation resistance test) shown in results and test sequences
        {213, 213, QT_TR_NOOP("Insulation Applied Parts Mains 100V"), UnitMegohm, 1024, 2, true, 6, 4, 2, false},
        //: Name of a tester test element (electrosurgery analyser test) shown in results and test sequences
        {224, 224, QT_TR_NOOP("REM Test"), UnitNone, 224, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (electrosurgery analyser test) shown in results and test sequences
        {225, 225, QT_TR_NOOP("HF Leakage Test"), UnitNone, 224, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (electrosurgery analyser test) shown in results and test sequences
        {226, 226, QT_TR_NOOP("Continuous Power Test"), UnitNone, 224, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (electrosurgery analyser test) shown in results and test sequences
        {227, 227, QT_TR_NOOP("Graph Power Test"), UnitNone, 224, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (electrosurgery analyser test) shown in results and test sequences
        {228, 228, QT_TR_NOOP("External Load Power Test"), UnitNone, 224, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (defibrillator analyser test) shown in results and test sequences
        {229, 229, QT_TR_NOOP("Defib Test"), UnitNone, 256, 0, true, 1, 4, 4, false},
        //: Name of a tester test element (defibrillator analyser test) shown in results and test sequences
        {230, 230, QT_TR_NOOP("AED Test"), UnitNone, 256, 0, true, 1, 4, 4, false},
        //: Name of a tester test element (defibrillator analyser test) shown in results and test sequences
        {233, 233, QT_TR_NOOP("Synch Test"), UnitNone, 256, 0, true, 1, 4, 4, false},
        //: Name of a tester test element (defibrillator analyser test) shown in results and test sequences
        {234, 234, QT_TR_NOOP("Charge Test"), UnitNone, 256, 0, true, 1, 4, 4, false},
        //: Name of a tester test element (infusion pump analyser test) shown in results and test sequences
        {235, 235, QT_TR_NOOP("Flow Rate Test"), UnitNone, 512, 0, true, 1, 4, 4, false},
        //: Name of a tester test element (infusion pump analyser test) shown in results and test sequences
        {236, 236, QT_TR_NOOP("Occlusion Test"), UnitNone, 512, 0, true, 1, 4, 4, false},
        //: Name of a tester test element (infusion pump analyser test) shown in results and test sequences
        {237, 237, QT_TR_NOOP("PCA Test"), UnitNone, 512, 0, true, 1, 4, 4, false},
        //: Name of a tester test element (electrosurgery analyser test) shown in results and test sequences
        {238, 238, QT_TR_NOOP("Continuous Power Test (PtP)"), UnitNone, 128, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (electrosurgery analyser test) shown in results and test sequences
        {239, 239, QT_TR_NOOP("Graph Power Test (PtP)"), UnitNone, 128, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (electrosurgery analyser test) shown in results and test sequences
        {240, 240, QT_TR_NOOP("External Load Power Test (PtP)"), UnitNone, 128, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (electrosurgery analyser test) shown in results and test sequences
        {241, 241, QT_TR_NOOP("Continuous Current Test"), UnitNone, 224, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (electrosurgery analyser test) shown in results and test sequences
        {242, 242, QT_TR_NOOP("Graph Current Test"), UnitNone, 224, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (electrosurgery analyser test) shown in results and test sequences
        {243, 243, QT_TR_NOOP("External Load Current Test"), UnitNone, 224, 0, true, 7, 0, 0, false},
        //: Name of a tester test element (user-defined test) shown in results and test sequences
        {253, 253, QT_TR_NOOP("User Test"), UnitNone, 1789, 0, true, 7, 4, 4, false},
    };
    for (const Row& r : rows) {
        auto* info = new PnqTestElementInfo;
        info->id = r.id;
        info->name = tr(r.name);
        info->unit = unitText(r.unit);
        info->instrumentMask = r.instrumentMask;
        info->category = r.category;
        info->selectable = r.selectable;
        info->equipmentClasses = r.equipmentClasses;
        info->numeric = r.numeric;
        info->decimals = r.decimals;
        info->hidden = r.hidden;
        m_entries.insert(r.key, info);
    }
}

PnqTestElementDetails::~PnqTestElementDetails()
{
    qDeleteAll(m_entries);
}

PnqTestElementDetails* PnqTestElementDetails::instance()
{
    if (!g_instance)
        g_instance = new PnqTestElementDetails;
    return g_instance;
}

void PnqTestElementDetails::release()
{
    delete g_instance;
    g_instance = nullptr;
}

const PnqTestElementInfo* PnqTestElementDetails::details(quint8 id) const
{
    return m_entries.value(id, nullptr);
}

QString megohmUnit()
{
    //: Unit of insulation resistance (megaohm) shown after insulation results and limits: in the
    //: result viewer, the test sequence editor and on certificates
    return PnqTestElementDetails::tr("MΩ");
}

QString testName(int id)
{
    if (id < 0 || id > 255)
        return QString();
    const PnqTestElementInfo* info = PnqTestElementDetails::instance()->details(static_cast<quint8>(id));
    return info ? info->name : QString();
}

} // namespace Zv
