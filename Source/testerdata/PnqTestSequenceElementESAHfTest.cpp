/*
 * Builds the step with id 225 and streams its eight settings after the base data.
 */
#include "testerdata/PnqTestSequenceElementESAHfTest.h"

namespace Zv {

PnqTestSequenceElementESAHfTest::PnqTestSequenceElementESAHfTest(const PnqTestSequenceElementESAHfTest* copy)
    : PnqTestSequenceElement(15, 225)
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementESAHfTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    // Three single bytes and five 16-bit values make 13 bytes, 2 fewer than the 15 given to the
    // base class.
    stream << onTime << offTime << duration << power << testConfiguration << startDelay << loadResistance << limit;
}

void PnqTestSequenceElementESAHfTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> onTime >> offTime >> duration >> power >> testConfiguration >> startDelay >> loadResistance >> limit;
}

} // namespace Zv
