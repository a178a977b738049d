/*
 * Chooses the concrete result class for a downloaded result. create() passes the source's criteria
 * segment to testTypeOf(), which walks its tagged elements until the test type turns up, and the
 * switch turns that byte into an object of the matching class. The object only refers to its
 * source here; reading the segments into its fields is left to the decoder.
 */
#include "defib/DX7ResultFactory.h"

#include "defib/DX7AEDPulseTest.h"
#include "defib/DX7CmdResultData.h"
#include "defib/DX7DefibChargeTest.h"
#include "defib/DX7DefibPulseTest.h"
#include "defib/DX7DefibSynchTest.h"
#include "defib/DX7GeneralObservationTest.h"
#include "defib/DX7PacerImmunityTest.h"
#include "defib/DX7PacerPulseTest.h"
#include "defib/DX7RefractoryPeriodTest.h"
#include "defib/DX7SegmentReader.h"
#include "defib/DX7SensitivityTest.h"
#include "defib/DX7WaveformSimulatorTest.h"

namespace DX7 {

DX7ResultFactory& DX7ResultFactory::instance()
{
    static DX7ResultFactory factory;
    return factory;
}

quint8 DX7ResultFactory::testTypeOf(const QByteArray& criteria)
{
    const QString failure = tr("Failed to read a data Tag when searching for the test type");
    DX7SegmentReader in(criteria, failure);
    qint64 position = 0;
    while (!in.atEnd(position)) {
        quint32 tag = 0;
        quint32 length = 0;
        in.nextElement(position, tag, length);
        // nextElement() has moved position past the header to the value, so the type is read right
        // there. The first tag 6 ends the walk.
        if (tag == 6)
            return in.byte(position);
        // Skips the value of another tag, so that the next round starts on a header: a value of
        // length 4 moves position on by 4.
        position += length;
    }
    return 0;
}

std::unique_ptr<DX7Result> DX7ResultFactory::create(const DX7CmdResultData& source) const
{
    switch (testTypeOf(source.criteria())) {
    case DX7GeneralObservationTest::TestType: return std::make_unique<DX7GeneralObservationTest>(source);
    case DX7WaveformSimulatorTest::TestType: return std::make_unique<DX7WaveformSimulatorTest>(source);
    case DX7DefibPulseTest::TestType: return std::make_unique<DX7DefibPulseTest>(source);
    case DX7DefibChargeTest::TestType: return std::make_unique<DX7DefibChargeTest>(source);
    case DX7DefibSynchTest::TestType: return std::make_unique<DX7DefibSynchTest>(source);
    case DX7AEDPulseTest::TestType: return std::make_unique<DX7AEDPulseTest>(source);
    case DX7PacerPulseTest::TestType: return std::make_unique<DX7PacerPulseTest>(source);
    case DX7RefractoryPeriodTest::TestType: return std::make_unique<DX7RefractoryPeriodTest>(source);
    case DX7SensitivityTest::TestType: return std::make_unique<DX7SensitivityTest>(source);
    case DX7PacerImmunityTest::TestType: return std::make_unique<DX7PacerImmunityTest>(source);
    default: return nullptr;
    }
}

} // namespace DX7
