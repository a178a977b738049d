/*
 * Sends a general observation to the visitor overload for its concrete type and passes the source
 * data to the base class.
 */
#include "defib/DX7GeneralObservationTest.h"

#include "defib/DX7ResultVisitor.h"

namespace DX7 {

DX7GeneralObservationTest::DX7GeneralObservationTest(const DX7CmdResultData& source)
    : DX7Result(source)
{
}

DX7GeneralObservationTest::~DX7GeneralObservationTest() = default;

bool DX7GeneralObservationTest::accept(DX7ResultVisitor& visitor)
{
    return visitor.visit(*this);
}

} // namespace DX7
