/*
 * Stores a step whose own data is one duration byte, sent after the base class part; the length of
 * 3 given to the base class is that byte plus 2.
 */
#include "testerdata/PnqTestSequenceElementMerritStartAllTests.h"

namespace Zv {

PnqTestSequenceElementMerritStartAllTests::PnqTestSequenceElementMerritStartAllTests(const PnqTestSequenceElementMerritStartAllTests* copy)
    : PnqTestSequenceElement(3, 189)
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementMerritStartAllTests::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    stream << duration;
}

void PnqTestSequenceElementMerritStartAllTests::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> duration;
}

} // namespace Zv
