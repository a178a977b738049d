/*
 * Builds and streams an applied-part leakage step: the duration byte, then the BF limit, then the
 * CF limit.
 */
#include "testerdata/PnqTestSequenceElementAppliedPartLeakageTest.h"

#include "testerdata/ElementFieldIo.h"

namespace Zv {

PnqTestSequenceElementAppliedPartLeakageTest::PnqTestSequenceElementAppliedPartLeakageTest(
    quint8 id, const PnqTestSequenceElementAppliedPartLeakageTest* copy)
    : PnqTestSequenceElement(7, id)
{
    if (copy) {
        // The whole element; the id is the one asked for.
        *this = *copy;
        // The assignment also overwrites the base's id, so without this line a step requested as
        // id 72 but copied from one with id 71 would come out as 71.
        this->id = id;
    }
}

void PnqTestSequenceElementAppliedPartLeakageTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    stream << duration;
    writePatvalField(stream, bfLimit);
    writePatvalField(stream, cfLimit);
}

void PnqTestSequenceElementAppliedPartLeakageTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> duration;
    bfLimit = readPatvalField(stream);
    cfLimit = readPatvalField(stream);
}

} // namespace Zv
