/*
 * Gives each measuring step kind its own type by joining a record layout to a test element id. The
 * base holds the fields and write(), and Leaf adds neither, so kinds on the same base produce
 * records of equal length and order that differ in the id byte. V1SequenceRow::element() picks an
 * alias by the row's type, and the id in the alias is what reaches the stored record: type 48
 * builds EarthLeakageTest60601, which writes 48. Moving an alias to another base changes the body
 * of its record, so a reader of the stored bytes would have to follow.
 */
#pragma once

#include "database/V1SqAppliedPartLeakageTest.h"
#include "database/V1SqLeakageTest.h"
#include "database/V1SqPatientLeakageFTypeTest.h"
#include "database/V1SqPatientLeakageTest.h"
#include "database/V1SqResistanceTest.h"

namespace Sq {

// A step kind that differs from its base only by the test element id it carries.
template <class Base, quint8 ElementId>
struct Leaf : Base
{
    // Taking no argument lets std::make_unique<Step>() in the row helpers build these kinds
    // without knowing their ids. The bases have no default constructor, so the id has to be handed
    // over here. An id above 255 does not compile.
    Leaf()
        : Base(ElementId)
    {
    }
};

using EarthBondTest200mA = Leaf<ResistanceTest, 17>;
using EarthBondTest25A = Leaf<ResistanceTest, 21>;
using InsulationTest250V = Leaf<ResistanceTest, 32>;
using InsulationTest500V = Leaf<ResistanceTest, 33>;
using InsulationAppliedPartTest250V = Leaf<ResistanceTest, 34>;
using InsulationAppliedPartTest500V = Leaf<ResistanceTest, 35>;
using InsulationEUTAppliedPartTest250V = Leaf<ResistanceTest, 46>;
using InsulationEUTAppliedPartTest500V = Leaf<ResistanceTest, 47>;
using InsulationTest50V = Leaf<ResistanceTest, 208>;
using InsulationTest100V = Leaf<ResistanceTest, 209>;
using InsulationAppliedPartTest50V = Leaf<ResistanceTest, 210>;
using InsulationAppliedPartTest100V = Leaf<ResistanceTest, 211>;
using InsulationEUTAppliedPartTest50V = Leaf<ResistanceTest, 212>;
using InsulationEUTAppliedPartTest100V = Leaf<ResistanceTest, 213>;

using EarthLeakageTest60601 = Leaf<LeakageTest, 48>;
using EarthLeakageTestNFPA99 = Leaf<LeakageTest, 49>;
using EarthLeakageTestNZS3551 = Leaf<LeakageTest, 50>;
using EarthLeakageTestNZS3200 = Leaf<LeakageTest, 51>;
using EnclosureLeakageTest60601 = Leaf<LeakageTest, 64>;
using EnclosureLeakageTestNFPA99 = Leaf<LeakageTest, 66>;
using EnclosureLeakageTestNZS3200 = Leaf<LeakageTest, 67>;
using EquipmentLeakageTest62353 = Leaf<LeakageTest, 69>;
using AlternativeEquipmentLeakageTest62353 = Leaf<LeakageTest, 70>;
using EquipmentLeakageDifferentialTest62353 = Leaf<LeakageTest, 83>;
using PatientAuxiliaryLeakageAPtoAPTest = Leaf<LeakageTest, 113>;
using PatientAuxiliaryLeakageAPtoALLTest = Leaf<LeakageTest, 114>;

using AppliedPartLeakageDirectTest = Leaf<AppliedPartLeakageTest, 71>;
using AppliedPartLeakageAlternativeTest = Leaf<AppliedPartLeakageTest, 72>;

using PatientLeakageTest60601 = Leaf<PatientLeakageTest, 80>;
using PatientLeakageAPtoGroundTestNFPA99 = Leaf<PatientLeakageTest, 81>;
using PatientLeakageTestNZS3551 = Leaf<PatientLeakageTest, 84>;
using PatientLeakageTestNZS3200 = Leaf<PatientLeakageTest, 85>;
using PatientAuxilaryLeakageTest60601 = Leaf<PatientLeakageTest, 112>;
using PatientAuxilaryLeakageTestAS3200 = Leaf<PatientLeakageTest, 115>;

using PatientLeakageFTypeTest60601 = Leaf<PatientLeakageFTypeTest, 96>;
using PatientLeakageFTypeTestNFPA99 = Leaf<PatientLeakageFTypeTest, 98>;
using PatientLeakageFTypeTestNZS3551 = Leaf<PatientLeakageFTypeTest, 99>;
using PatientLeakageFTypeTestNZS3200 = Leaf<PatientLeakageFTypeTest, 100>;

} // namespace Sq
