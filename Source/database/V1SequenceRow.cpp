/*
 * Builds the step object for one version-1 sequence row. element() chooses a step type by the
 * row's type number, and a helper template for each record layout fills in the columns which that
 * layout has; the other columns are ignored. Limits arrive as text and go through V1Word, while
 * plain numbers are cut to the single byte they get in the record. The caller owns the new step,
 * which shares nothing with the row.
 */
#include "database/V1SequenceRow.h"

#include "database/V1SqEndofTestMarker.h"
#include "database/V1SqIECLeadPolarityTest.h"
#include "database/V1SqLeafTests.h"
#include "database/V1SqUserTest.h"
#include "database/V1SqVisualTest.h"
#include "database/V1Word.h"

#include <QVector>

namespace {

// Gives 0 past the end, so a short or empty word list leaves the remaining limits at 0. The index
// must not be negative, as only the upper end is checked.
quint16 wordAt(const QVector<quint16>& words, int index)
{
    return index < words.size() ? words.at(index) : 0;
}

// Step must derive from Sq::Element and have the three fields set here; a type with another layout
// does not compile.
template <class Step>
std::unique_ptr<Sq::Element> resistance(const V1SequenceRow& row)
{
    auto step = std::make_unique<Step>();
    // The record holds one byte, so only the low 8 bits survive: 300 would become 44.
    step->duration = quint8(row.duration);
    // Both "0x1F4" and "244,1" give 500 here.
    step->limit = V1Word(row.limit).value;
    step->numberOfTests = quint8(row.numberOfTimes);
    return step;
}

template <class Step>
std::unique_ptr<Sq::Element> leakage(const V1SequenceRow& row)
{
    auto step = std::make_unique<Step>();
    step->duration = quint8(row.duration);
    step->limit = V1Word(row.limit).value;
    step->sfcLimit = V1Word(row.sfc).value;
    step->testConditions = quint8(row.testCondition);
    return step;
}

// Uses only the first word of each limit column; further words are ignored.
template <class Step>
std::unique_ptr<Sq::Element> appliedPartLeakage(const V1SequenceRow& row)
{
    auto step = std::make_unique<Step>();
    step->duration = quint8(row.duration);
    step->firstLimit = wordAt(V1Word::list(row.bLimit), 0);
    step->secondLimit = wordAt(V1Word::list(row.cLimit), 0);
    return step;
}

// Fills the twelve limits from two columns: up to eight words of bLimit go to 0 to 7, up to four
// of cLimit to 8 to 11. With a cLimit of "244,1", limits[8] is 500 and limits[9] to [11] are 0.
template <class Step>
std::unique_ptr<Sq::Element> patientLeakage(const V1SequenceRow& row)
{
    auto step = std::make_unique<Step>();
    step->duration = quint8(row.duration);
    const QVector<quint16> b = V1Word::list(row.bLimit);
    const QVector<quint16> c = V1Word::list(row.cLimit);
    for (int i = 0; i < 8; ++i)
        step->limits[i] = wordAt(b, i);
    for (int i = 0; i < 4; ++i)
        step->limits[8 + i] = wordAt(c, i);
    return step;
}

// Takes two words from each column. A bLimit of "100,0,244,1" and a cLimit of "50,0" give the
// limits 100, 500, 50, 0.
template <class Step>
std::unique_ptr<Sq::Element> patientLeakageFType(const V1SequenceRow& row)
{
    auto step = std::make_unique<Step>();
    step->duration = quint8(row.duration);
    const QVector<quint16> b = V1Word::list(row.bLimit);
    const QVector<quint16> c = V1Word::list(row.cLimit);
    step->limits[0] = wordAt(b, 0);
    step->limits[1] = wordAt(b, 1);
    step->limits[2] = wordAt(c, 0);
    step->limits[3] = wordAt(c, 1);
    step->testConditions = quint8(row.testCondition);
    return step;
}

} // namespace

int V1SequenceRow::equipmentClassNumber() const
{
    if (equipmentClass == QLatin1String("I"))
        return 1;
    if (equipmentClass == QLatin1String("II"))
        return 2;
    return 0;
}

std::unique_ptr<Sq::Element> V1SequenceRow::element() const
{
    using namespace Sq;
    // The step writes the id built into its own type, not this number, so each case must name the
    // type that carries the same id; a mismatch would compile and store the wrong test.
    switch (type) {
    case 1:
        return std::make_unique<VisualTest>();
    case 17: return resistance<EarthBondTest200mA>(*this);
    case 21: return resistance<EarthBondTest25A>(*this);
    case 32: return resistance<InsulationTest250V>(*this);
    case 33: return resistance<InsulationTest500V>(*this);
    case 34: return resistance<InsulationAppliedPartTest250V>(*this);
    case 35: return resistance<InsulationAppliedPartTest500V>(*this);
    case 46: return resistance<InsulationEUTAppliedPartTest250V>(*this);
    case 47: return resistance<InsulationEUTAppliedPartTest500V>(*this);
    case 208: return resistance<InsulationTest50V>(*this);
    case 209: return resistance<InsulationTest100V>(*this);
    case 210: return resistance<InsulationAppliedPartTest50V>(*this);
    case 211: return resistance<InsulationAppliedPartTest100V>(*this);
    case 212: return resistance<InsulationEUTAppliedPartTest50V>(*this);
    case 213: return resistance<InsulationEUTAppliedPartTest100V>(*this);
    case 48: return leakage<EarthLeakageTest60601>(*this);
    case 49: return leakage<EarthLeakageTestNFPA99>(*this);
    case 50: return leakage<EarthLeakageTestNZS3551>(*this);
    case 51: return leakage<EarthLeakageTestNZS3200>(*this);
    case 64: return leakage<EnclosureLeakageTest60601>(*this);
    case 66: return leakage<EnclosureLeakageTestNFPA99>(*this);
    case 67: return leakage<EnclosureLeakageTestNZS3200>(*this);
    case 69: return leakage<EquipmentLeakageTest62353>(*this);
    case 70: return leakage<AlternativeEquipmentLeakageTest62353>(*this);
    case 83: return leakage<EquipmentLeakageDifferentialTest62353>(*this);
    // 113 and 114 have the leakage layout with two limits, whereas the auxiliary steps 112 and 115
    // below have the patient leakage layout with twelve.
    case 113: return leakage<PatientAuxiliaryLeakageAPtoAPTest>(*this);
    case 114: return leakage<PatientAuxiliaryLeakageAPtoALLTest>(*this);
    case 71: return appliedPartLeakage<AppliedPartLeakageDirectTest>(*this);
    case 72: return appliedPartLeakage<AppliedPartLeakageAlternativeTest>(*this);
    case 80: return patientLeakage<PatientLeakageTest60601>(*this);
    case 81: return patientLeakage<PatientLeakageAPtoGroundTestNFPA99>(*this);
    case 84: return patientLeakage<PatientLeakageTestNZS3551>(*this);
    case 85: return patientLeakage<PatientLeakageTestNZS3200>(*this);
    case 112: return patientLeakage<PatientAuxilaryLeakageTest60601>(*this);
    case 115: return patientLeakage<PatientAuxilaryLeakageTestAS3200>(*this);
    case 96: return patientLeakageFType<PatientLeakageFTypeTest60601>(*this);
    case 98: return patientLeakageFType<PatientLeakageFTypeTestNFPA99>(*this);
    case 99: return patientLeakageFType<PatientLeakageFTypeTestNZS3551>(*this);
    case 100: return patientLeakageFType<PatientLeakageFTypeTestNZS3200>(*this);
    case 145: {
        auto step = std::make_unique<IECLeadPolarityTest>();
        step->numberOfTests = quint8(numberOfTimes);
        return step;
    }
    case 253: {
        auto step = std::make_unique<UserTest>();
        // For this type the two limit columns hold texts, not word lists, so they are passed on
        // without V1Word.
        step->firstText = bLimit;
        step->secondText = cLimit;
        return step;
    }
    default:
        // Callers must check for null: testIdFromType can yield 18 or 146, for example, and
        // neither has a case here.
        return nullptr;
    }
}
