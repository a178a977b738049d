/*
 * Creates, copies, writes and reads the steps of a test sequence. An id selects the class in
 * makeSequenceElement, and createSequenceElement stores the id in the new object. Both readers run
 * through readRecords, which parses one record after another and passes each to a callback:
 * readSequenceElements keeps the recognised elements, while readElementRecords also keeps
 * unrecognised records along with their bytes. Copying works from the object's class instead of
 * its id, through a separate class list that must be kept in step with makeSequenceElement.
 * Elements handed out belong to the caller.
 */
#include "testerdata/PnqSequenceElements.h"

#include "testerdata/Enumerations.h"
#include "testerdata/PnqEsaSequenceElement.h"
#include "testerdata/PnqTestSequenceElementAppliedPartLeakageTest.h"
#include "testerdata/PnqTestSequenceElementDextanEnergy.h"
#include "testerdata/PnqTestSequenceElementECGPerformanceWaveTest.h"
#include "testerdata/PnqTestSequenceElementECGStartSimulation.h"
#include "testerdata/PnqTestSequenceElementESAHfTest.h"
#include "testerdata/PnqTestSequenceElementESARemTest.h"
#include "testerdata/PnqTestSequenceElementEmptyTest.h"
#include "testerdata/PnqTestSequenceElementIECWiringTest.h"
#include "testerdata/PnqTestSequenceElementInsulationTest.h"
#include "testerdata/PnqTestSequenceElementIrvenaOcclusion.h"
#include "testerdata/PnqTestSequenceElementIrvenaPCA.h"
#include "testerdata/PnqTestSequenceElementIrvenaVolume.h"
#include "testerdata/PnqTestSequenceElementLeakageTest.h"
#include "testerdata/PnqTestSequenceElementMerritSetOxletRCurveSettings.h"
#include "testerdata/PnqTestSequenceElementMerritSetOxletSettings.h"
#include "testerdata/PnqTestSequenceElementMerritSetPatSimSettings.h"
#include "testerdata/PnqTestSequenceElementMerritSetPreskSettings.h"
#include "testerdata/PnqTestSequenceElementMerritStartAllTests.h"
#include "testerdata/PnqTestSequenceElementNIBPLeakTest.h"
#include "testerdata/PnqTestSequenceElementNIBPSettingsOCurve.h"
#include "testerdata/PnqTestSequenceElementNIBPSimulation.h"
#include "testerdata/PnqTestSequenceElementPatientLeakageFTest.h"
#include "testerdata/PnqTestSequenceElementPatientLeakageTest.h"
#include "testerdata/PnqTestSequenceElementResistanceTest.h"
#include "testerdata/PnqTestSequenceElementSPO2MonitorType.h"
#include "testerdata/PnqTestSequenceElementSPO2MonitorTypeRCurve.h"
#include "testerdata/PnqTestSequenceElementSPO2Simulation.h"
#include "testerdata/PnqTestSequenceElementUserTest.h"

#include <QDebug>
#include <type_traits>
#include <typeinfo>
#include <QIODevice>

namespace Zv {

namespace {
// Returns null for an id without a case, which readRecords depends on to skip the record. A class
// added here must also be added to the list in copySequenceElement, or copies of its elements come
// out null.
PnqTestSequenceElement* makeSequenceElement(quint8 id)
{
    // Constructors that take an equipment class get class I, since the id alone does not say which
    // one applies.
    const int eqClass = EquipmentClassI;
    switch (id) {
    case 1:
    case 177:
    case 185:
    case 191:
        return new PnqTestSequenceElementEmptyTest(id);
    case 17:
    case 18:
    case 21:
        return new PnqTestSequenceElementResistanceTest(id);
    case 32:
    case 33:
    case 34:
    case 35:
    case 46:
    case 47:
    case 114:
    case 208:
    case 209:
    case 210:
    case 211:
    case 212:
    case 213:
        return new PnqTestSequenceElementInsulationTest(id, eqClass);
    case 48:
    case 49:
    case 50:
    case 51:
    case 64:
    case 66:
    case 67:
    case 69:
    case 70:
    case 83:
        return new PnqTestSequenceElementLeakageTest(id, eqClass);
    case 71:
    case 72:
        return new PnqTestSequenceElementAppliedPartLeakageTest(id);
    case 80:
    case 81:
    case 84:
    case 85:
    case 112:
    case 113:
    case 115:
        return new PnqTestSequenceElementPatientLeakageTest(id, eqClass);
    case 96:
    case 98:
    case 99:
    case 100:
        return new PnqTestSequenceElementPatientLeakageFTest(id);
    case 145:
        return new PnqTestSequenceElementIECWiringTest;
    case 176:
    case 190:
    case 192:
        return new PnqTestSequenceElementNIBPLeakTest(id);
    case 178:
        return new PnqTestSequenceElementNIBPSettingsOCurve;
    case 179:
        return new PnqTestSequenceElementNIBPSimulation;
    case 180:
        return new PnqTestSequenceElementSPO2MonitorType;
    case 181:
    case 183:
    case 184:
        return new PnqTestSequenceElementSPO2Simulation(id);
    case 182:
        return new PnqTestSequenceElementECGStartSimulation;
    case 186:
        return new PnqTestSequenceElementMerritSetPreskSettings;
    case 187:
        return new PnqTestSequenceElementMerritSetOxletSettings;
    case 188:
        return new PnqTestSequenceElementMerritSetPatSimSettings;
    case 189:
        return new PnqTestSequenceElementMerritStartAllTests;
    case 193:
        return new PnqTestSequenceElementECGPerformanceWaveTest;
    case 194:
        return new PnqTestSequenceElementSPO2MonitorTypeRCurve;
    case 195:
        return new PnqTestSequenceElementMerritSetOxletRCurveSettings;
    case 224:
        return new PnqTestSequenceElementESARemTest;
    case 225:
        return new PnqTestSequenceElementESAHfTest;
    case 226:
        return new PnqTestSequenceElementESAContPowerTest;
    case 227:
        return new PnqTestSequenceElementESAGraphPowerTest;
    case 228:
        return new PnqTestSequenceElementESAExtPowerTest;
    case 229:
    case 230:
    case 233:
    case 234:
        // These four ids share a class whose constructor is not given the id, so
        // createSequenceElement has to store it to tell them apart.
        return new PnqTestSequenceElementDextanEnergy;
    case 235:
        return new PnqTestSequenceElementIrvenaVolume;
    case 236:
        return new PnqTestSequenceElementIrvenaOcclusion;
    case 237:
        return new PnqTestSequenceElementIrvenaPCA;
    case 238:
        return new PnqTestSequenceElementESAContPowerTestP2P;
    case 239:
        return new PnqTestSequenceElementESAGraphPowerTestP2P;
    case 240:
        return new PnqTestSequenceElementESAExtPowerTestP2P;
    case 241:
        return new PnqTestSequenceElementESAContCurrentTestP2P;
    case 242:
        return new PnqTestSequenceElementESAGraphCurrentTestP2P;
    case 243:
        return new PnqTestSequenceElementESAExtCurrentTestP2P;
    case 253:
        return new PnqTestSequenceElementUserTest;
    default:
        return nullptr;
    }
}

// A copy made by the class's copy constructor, when the element is of exactly that class.
template<typename T>
PnqTestSequenceElement* copyAs(const PnqTestSequenceElement* element)
{
    // The exact type is compared because a match on a base class would copy only the base part of
    // a derived element. The element must not be null here; copySequenceElement checks that first.
    if (typeid(*element) != typeid(T))
        return nullptr;
    const T* source = static_cast<const T*>(element);
    // The constructor is picked at compile time, and the branches not taken are not compiled for
    // T, so classes with different constructor signatures can share this template. The forms are
    // tried in order: source pointer alone, id and pointer, then id, equipment class and pointer.
    if constexpr (std::is_constructible<T, const T*>::value)
        return new T(source);
    else if constexpr (std::is_constructible<T, quint8, const T*>::value)
        return new T(source->id, source);
    else if constexpr (std::is_constructible<T, quint8, int, const T*>::value)
        return new T(source->id, EquipmentClassI, source);
    else
        return new T(*source); // an element without fields of its own
}

template<typename... Classes>
PnqTestSequenceElement* copyAsOneOf(const PnqTestSequenceElement* element)
{
    // The classes are tried from left to right. Once copy is set, the conditional keeps it and
    // copyAs is not called for the remaining classes, so at most one object is allocated.
    PnqTestSequenceElement* copy = nullptr;
    ((copy = copy ? copy : copyAs<Classes>(element)), ...);
    return copy;
}
} // namespace

PnqTestSequenceElement* createSequenceElement(quint8 id)
{
    PnqTestSequenceElement* element = makeSequenceElement(id);
    if (!element) {
        qDebug().nospace() << "Unrecognised id with value: " << uint(id);
        return nullptr;
    }
    // Set for every class, since some constructors are not given the id, for example those for 145
    // and 226.
    element->id = id;
    return element;
}

QDataStream& writeSequenceElements(QDataStream& stream, const PnqSequenceElementList& elements)
{
    // The list must not hold null pointers, so the null elements that readElementRecords can
    // return have to be left out before writing.
    for (PnqTestSequenceElement* element : elements)
        element->write(stream, true);
    return stream;
}

namespace {

// Reads records until the stream ends, handing each record read whole to `take` with its element
// (null for an unrecognised id, whose body was skipped) and the stream positions where the record
// begins and ends. Returns the position where a record that could not be read whole begins (cut
// short, or its body reaching past the end of the stream; a half-read element is dropped), or -1
// when every record was.
template <typename Take>
qint64 readRecords(QDataStream& stream, Take take)
{
    QIODevice* device = stream.device();
    while (stream.status() == QDataStream::Ok && !stream.atEnd()) {
        // Taken before the header is read, so that a failure further on reports the start of the
        // record and not a position inside it. Without a device, positions are 0.
        const qint64 start = device ? device->pos() : 0;
        quint8 length = 0;
        quint8 id = 0;
        stream >> length >> id;
        if (stream.status() != QDataStream::Ok)
            return start;
        PnqTestSequenceElement* element = createSequenceElement(id);
        // A length of 2 is a header without a body; the element keeps the defaults its constructor
        // gave it.
        if (length != 2) {
            if (element) {
                element->read(stream, false);
                // The element has not reached take yet, so it has to be deleted here.
                if (stream.status() != QDataStream::Ok) {
                    delete element;
                    return start;
                }
            } else {
                // A length of 10 skips 8 bytes. The cast wraps lengths 0 and 1 to 254 and 255, so
                // the skip count is never negative.
                const int skip = static_cast<quint8>(length - 2);
                if (stream.skipRawData(skip) != skip)
                    return start;
            }
        }
        // From here the callback is responsible for the element, which is null for an unrecognised
        // id.
        take(element, start, device ? device->pos() : 0);
    }
    return -1;
}

} // namespace

QDataStream& readSequenceElements(QDataStream& stream, PnqSequenceElementList& elements)
{
    readRecords(stream, [&elements](PnqTestSequenceElement* element, qint64, qint64) {
        if (element)
            elements.append(element);
    });
    return stream;
}

int readElementRecords(const QByteArray& blob, QList<PnqElementRecord>& records)
{
    QDataStream stream(blob);
    // The stream is made here, so its settings are fixed to match blobs written little-endian;
    // QDataStream would otherwise default to big-endian.
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    const qint64 unread = readRecords(stream, [&records, &blob](PnqTestSequenceElement* element, qint64 start,
                                                                qint64 end) {
        // The bytes run from the length byte to the end of the record: one from offset 10 to 16
        // gives 6 bytes. They are kept for unrecognised ids too, where they are all that remains
        // of the record.
        records.append(PnqElementRecord{element, blob.mid(int(start), int(end - start))});
    });
    // For a 20-byte blob whose last record starts at 14 and is cut short, this returns 14; with
    // every record whole it returns 20.
    return unread < 0 ? blob.size() : int(unread);
}

PnqTestSequenceElement* copySequenceElement(const PnqTestSequenceElement* element)
{
    if (!element)
        return nullptr;
    // Each class that makeSequenceElement can create appears here. The order does not matter,
    // because copyAs matches exact types only.
    return copyAsOneOf<PnqTestSequenceElementEmptyTest, PnqTestSequenceElementResistanceTest,
                       PnqTestSequenceElementInsulationTest, PnqTestSequenceElementLeakageTest,
                       PnqTestSequenceElementAppliedPartLeakageTest, PnqTestSequenceElementPatientLeakageTest,
                       PnqTestSequenceElementPatientLeakageFTest, PnqTestSequenceElementIECWiringTest,
                       PnqTestSequenceElementNIBPLeakTest, PnqTestSequenceElementNIBPSettingsOCurve,
                       PnqTestSequenceElementNIBPSimulation, PnqTestSequenceElementSPO2MonitorType,
                       PnqTestSequenceElementSPO2Simulation, PnqTestSequenceElementECGStartSimulation,
                       PnqTestSequenceElementMerritSetPreskSettings, PnqTestSequenceElementMerritSetOxletSettings,
                       PnqTestSequenceElementMerritSetPatSimSettings, PnqTestSequenceElementMerritStartAllTests,
                       PnqTestSequenceElementECGPerformanceWaveTest, PnqTestSequenceElementSPO2MonitorTypeRCurve,
                       PnqTestSequenceElementMerritSetOxletRCurveSettings, PnqTestSequenceElementESARemTest,
                       PnqTestSequenceElementESAHfTest, PnqTestSequenceElementESAContPowerTest,
                       PnqTestSequenceElementESAGraphPowerTest, PnqTestSequenceElementESAExtPowerTest,
                       PnqTestSequenceElementDextanEnergy, PnqTestSequenceElementIrvenaVolume,
                       PnqTestSequenceElementIrvenaOcclusion, PnqTestSequenceElementIrvenaPCA,
                       PnqTestSequenceElementESAContPowerTestP2P, PnqTestSequenceElementESAGraphPowerTestP2P,
                       PnqTestSequenceElementESAExtPowerTestP2P, PnqTestSequenceElementESAContCurrentTestP2P,
                       PnqTestSequenceElementESAGraphCurrentTestP2P, PnqTestSequenceElementESAExtCurrentTestP2P,
                       PnqTestSequenceElementUserTest>(element);
}

} // namespace Zv
