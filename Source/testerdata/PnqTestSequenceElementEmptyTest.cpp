/*
 * Passes the caller's id on; the inherited stream methods are enough.
 */
#include "testerdata/PnqTestSequenceElementEmptyTest.h"

namespace Zv {

PnqTestSequenceElementEmptyTest::PnqTestSequenceElementEmptyTest(quint8 id)
    : PnqTestSequenceElement(2, id)
{
}

} // namespace Zv
