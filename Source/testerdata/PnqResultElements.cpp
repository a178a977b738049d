/*
 * Turns test ids into result elements and moves lists of them to and from a stream. A record is a
 * length byte, an id byte and a body; the length counts the two header bytes too. The list reader
 * takes the header itself and hands the element only its body, while the writers and the
 * single-element reader let the element handle its own header. Elements are created with new and
 * belong to the caller.
 */
#include "testerdata/PnqResultElements.h"

#include "testerdata/PnqEsaResultElement.h"
#include "testerdata/PnqTestResultElementApApLeakageTest.h"
#include "testerdata/PnqTestResultElementApLeakageTest.h"
#include "testerdata/PnqTestResultElementESAREMTest.h"
#include "testerdata/PnqTestResultElementHfTest.h"
#include "testerdata/PnqTestResultElementIECWiringTest.h"
#include "testerdata/PnqTestResultElementInsulationTest.h"
#include "testerdata/PnqTestResultElementLeakageTest.h"
#include "testerdata/PnqTestResultElementResistanceTest.h"
#include "testerdata/PnqTestResultElementSingleTest.h"
#include "testerdata/PnqTestResultElementUserTest.h"
#include "testerdata/PnqTestResultElementVisualTest.h"

namespace Zv {

namespace {
// Several ids share a class, and no constructor here is given the id, so createResultElement has
// to store it afterwards. An id added here must get the class whose body layout matches its
// records.
PnqTestResultElement* makeResultElement(quint8 id)
{
    switch (id) {
    case 1:
        return new PnqTestResultElementVisualTest;
    case 17:
    case 18:
    case 21:
        return new PnqTestResultElementResistanceTest;
    case 32:
    case 33:
    case 34:
    case 35:
    case 46:
    case 47:
    case 208:
    case 209:
    case 210:
    case 211:
    case 212:
    case 213:
        return new PnqTestResultElementInsulationTest;
    case 48:
    case 49:
    case 50:
    case 51:
    case 64:
    case 66:
    case 67:
    case 69:
    case 70:
    case 80:
    case 83:
        return new PnqTestResultElementLeakageTest;
    case 71:
    case 72:
    case 81:
    case 82:
    case 84:
    case 85:
    case 96:
    case 98:
    case 99:
    case 100:
    case 112:
    case 114:
    case 115:
        return new PnqTestResultElementApLeakageTest;
    case 113:
        return new PnqTestResultElementApApLeakageTest;
    case 144:
    case 146:
    case 147:
    case 148:
    case 149:
        return new PnqTestResultElementSingleTest;
    case 145:
        return new PnqTestResultElementIECWiringTest;
    case 224:
        return new PnqTestResultElementESAREMTest;
    case 225:
        return new PnqTestResultElementHfTest;
    case 226:
        return new PnqTestResultElementContPowerTest;
    case 227:
        return new PnqTestResultElementGraphPowerTest;
    case 228:
        return new PnqTestResultElementExtPowerTest;
    case 238:
        return new PnqTestResultElementContPowerTestP2P;
    case 239:
        return new PnqTestResultElementGraphPowerTestP2P;
    case 240:
        return new PnqTestResultElementExtPowerTestP2P;
    case 241:
        return new PnqTestResultElementContCurrentTestP2P;
    case 242:
        return new PnqTestResultElementGraphCurrentTestP2P;
    case 243:
        return new PnqTestResultElementExtCurrentTestP2P;
    case 253:
        return new PnqTestResultElementUserTest;
    default:
        return nullptr;
    }
}
} // namespace

PnqTestResultElement* createResultElement(quint8 id)
{
    PnqTestResultElement* element = makeResultElement(id);
    if (!element) {
        qDebug().nospace() << "Unrecognised id with value: " << uint(id);
        return nullptr;
    }
    element->id = id;
    return element;
}

QDataStream& readResultElements(QDataStream& stream, PnqResultElementList& elements)
{
    while (stream.status() == QDataStream::Ok && !stream.atEnd()) {
        quint8 length = 0;
        quint8 id = 0;
        stream >> length >> id;
        if (stream.status() != QDataStream::Ok || id == 255)
            break;
        PnqTestResultElement* element = createResultElement(id);
        if (length != 2) {
            // A length of 6 gives a 4-byte body. The cast wraps, so a length of 0 gives 254 and 1
            // gives 255, which keeps the size from going negative.
            const int size = static_cast<quint8>(length - 2);
            QByteArray body(size, '\0');
            // The body is taken even when element is null, which moves the stream on to the next
            // record; deleting a null element does nothing.
            if (stream.readRawData(body.data(), size) != size) {
                delete element;
                break;
            }
            if (element) {
                // A new stream starts with its own defaults, so version, byte order and float
                // precision are copied from the outer one; otherwise multi-byte fields could be
                // decoded differently.
                QDataStream bodyStream(body);
                bodyStream.setVersion(stream.version());
                bodyStream.setByteOrder(stream.byteOrder());
                bodyStream.setFloatingPointPrecision(stream.floatingPointPrecision());
                element->read(bodyStream, false);
            }
        }
        // A record of length 2 has no body and still adds its element, with the values it was
        // constructed with.
        if (element)
            elements.append(element);
    }
    return stream;
}

QDataStream& writeResultElements(QDataStream& stream, const PnqResultElementList& elements)
{
    for (PnqTestResultElement* element : elements)
        element->write(stream, true);
    return stream;
}

QDataStream& writeResultElement(QDataStream& stream, PnqTestResultElement& element)
{
    element.write(stream, true);
    return stream;
}

// The element must already be of the class that fits the incoming record, since this function
// neither looks at the id nor picks a class.
QDataStream& readResultElement(QDataStream& stream, PnqTestResultElement& element)
{
    element.read(stream, true);
    return stream;
}

} // namespace Zv
