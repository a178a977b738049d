/*
 * Builds and streams an ECG performance-wave step of fixed size: 2 header bytes + 1 + 1 + 2 + 2 =
 * 8.
 */
#include "testerdata/PnqTestSequenceElementECGPerformanceWaveTest.h"

#include "testerdata/ElementFieldIo.h"

namespace Zv {

PnqTestSequenceElementECGPerformanceWaveTest::PnqTestSequenceElementECGPerformanceWaveTest(
    const PnqTestSequenceElementECGPerformanceWaveTest* copy)
    : PnqTestSequenceElement(8, 193)
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementECGPerformanceWaveTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    stream << waveform << amplitude;
    // The default of 1.0 goes out as 10. read() must use the matching readTenthsWord(), or the
    // frequency would be ten times too large.
    writeTenthsWord(stream, frequency);
    stream << duration;
}

void PnqTestSequenceElementECGPerformanceWaveTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> waveform >> amplitude;
    frequency = readTenthsWord(stream);
    stream >> duration;
}

} // namespace Zv
