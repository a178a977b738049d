/*
 * Stores a user-defined step as two NUL-ended texts, name then units, after a length worked out
 * from both.
 */
#include "testerdata/PnqTestSequenceElementUserTest.h"

#include "testerdata/AsciiString.h"
#include "testerdata/PnqTextFields.h"
#include "testerdata/ReadPnqString.h"

namespace Zv {

PnqTestSequenceElementUserTest::PnqTestSequenceElementUserTest(const PnqTestSequenceElementUserTest* copy)
    : PnqTestSequenceElement(4, 253)
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementUserTest::write(QDataStream& stream, bool header)
{
    // Both texts are cut to what their readers hold (200 and 25 characters), so the length
    // byte stays below 256.
    const int a = pnqTextBytes(testName, AsciiStringReadLimit - 1).size();
    const int b = pnqTextBytes(testUnits, PnqStringReadLimit - 1).size();
    // The 4 is one NUL for each text plus 2. Empty texts give 4, the constructor's value; the
    // longest give 200 + 25 + 4 = 229.
    length = static_cast<quint8>(a + b + 4);
    PnqTestSequenceElement::write(stream, header);
    writeAsciiString(stream, testName);
    // Uses the default limit of 26, which must match the cut to 25 in the length above.
    writePnqString(stream, testUnits);
}

void PnqTestSequenceElementUserTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readAsciiString(stream, testName);
    readPnqString(stream, testUnits);
}

} // namespace Zv
