/*
 * Stores an earth-bond step; the values and their stream format are inherited, and this code adds
 * the defaults and the order, base class part first.
 */
#include "testerdata/PnqTestSequenceElementResistanceTest.h"

namespace Zv {

PnqTestSequenceElementResistanceTest::PnqTestSequenceElementResistanceTest(quint8 id, const PnqTestSequenceElementResistanceTest* copy)
    : PnqTestSequenceElement(6, id)
{
    if (copy) {
        // The whole element; the id is the one asked for.
        *this = *copy;
        this->id = id;
    } else {
        // Inherited members cannot stand in this constructor's initializer list, so the defaults
        // are assigned here, and a copy skips them.
        duration = 2;
        limit = 0.2;
        numberOfTests = 1;
    }
}

void PnqTestSequenceElementResistanceTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    writeFields(stream);
}

void PnqTestSequenceElementResistanceTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readFields(stream);
}

} // namespace Zv
