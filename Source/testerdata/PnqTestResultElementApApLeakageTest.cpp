#include "testerdata/PnqTestResultElementApApLeakageTest.h"

namespace Zv {

PnqTestResultElementApApLeakageTest::PnqTestResultElementApApLeakageTest()
    : PnqTestResultElement(9, 113)
{
}

void PnqTestResultElementApApLeakageTest::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    writeFields(stream);
    stream << Condition2.value;
}

void PnqTestResultElementApApLeakageTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    readFields(stream);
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
