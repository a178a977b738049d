/*
 * Passes the shared result data to the base class and dispatches visitors on the concrete type of
 * the result.
 */
#include "defib/DX7WaveformSimulatorTest.h"

#include "defib/DX7ResultVisitor.h"

namespace DX7 {

DX7WaveformSimulatorTest::DX7WaveformSimulatorTest(const DX7CmdResultData& source)
    : DX7Result(source)
{
}

DX7WaveformSimulatorTest::~DX7WaveformSimulatorTest() = default;

bool DX7WaveformSimulatorTest::accept(DX7ResultVisitor& visitor)
{
    return visitor.visit(*this);
}

} // namespace DX7
