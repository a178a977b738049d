/*
 * Extends the shared leakage record by one trailing value, Condition2, which write, read and dump
 * all handle after the base's own fields.
 */
#include "testerdata/PnqTestResultElementApApLeakageTest.h"

namespace Zv {

// Length 9 counts the two header bytes, which leaves seven for the body, Condition2 included.
PnqTestResultElementApApLeakageTest::PnqTestResultElementApApLeakageTest()
    : PnqLeakageResultElement<113>(9)
{
}

void PnqTestResultElementApApLeakageTest::write(QDataStream& stream, bool header)
{
    PnqLeakageResultElement<113>::write(stream, header);
    stream << Condition2.value;
}

void PnqTestResultElementApApLeakageTest::read(QDataStream& stream, bool header)
{
    PnqLeakageResultElement<113>::read(stream, header);
    stream >> Condition2.value;
}

void PnqTestResultElementApApLeakageTest::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementApApLeakageTest {\n";
    dumpHeader(debug);
    dumpFields(debug);
    debug << "\tCondition2 = ";
    Condition2.dump(debug);
    debug << "}\n";
}

} // namespace Zv
