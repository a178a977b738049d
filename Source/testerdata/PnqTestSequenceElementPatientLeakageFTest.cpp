/*
 * Builds a leakage step with limits and conditions chosen by id, or copied from another element,
 * and moves it through a QDataStream. The selected conditions travel but the available ones do
 * not, so an element about to be read must first be constructed with the right id.
 */
#include "testerdata/PnqTestSequenceElementPatientLeakageFTest.h"

#include "testerdata/ElementFieldIo.h"

namespace Zv {

PnqTestSequenceElementPatientLeakageFTest::PnqTestSequenceElementPatientLeakageFTest(
    quint8 id, const PnqTestSequenceElementPatientLeakageFTest* copy)
    : PnqTestSequenceElement(12, id)
{
    if (copy) {
        // The whole element; the id is the one asked for.
        *this = *copy;
        this->id = id;
        return;
    }
    // Mains polarity reversed and source reversed.
    conditions.available = 9;
    // Id 98 gets 25 for the four limits; other ids get 5000 for BF and 50 for CF.
    if (id == 98) {
        bfMainsLimit = bfSfcLimit = cfMainsLimit = cfSfcLimit = 25;
    } else {
        bfMainsLimit = bfSfcLimit = 5000;
        cfMainsLimit = cfSfcLimit = 50;
    }
    // Id 99 starts with nothing selected, the others with both available conditions (9 = 8 + 1).
    conditions.selected = id == 99 ? 0 : 9;
}

void PnqTestSequenceElementPatientLeakageFTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    stream << duration;
    writePatvalField(stream, bfMainsLimit);
    writePatvalField(stream, bfSfcLimit);
    writePatvalField(stream, cfMainsLimit);
    writePatvalField(stream, cfSfcLimit);
    stream << conditions.selected;
}

void PnqTestSequenceElementPatientLeakageFTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> duration;
    bfMainsLimit = readPatvalField(stream);
    bfSfcLimit = readPatvalField(stream);
    cfMainsLimit = readPatvalField(stream);
    cfSfcLimit = readPatvalField(stream);
    stream >> conditions.selected;
}

} // namespace Zv
