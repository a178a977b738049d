/*
 * Streams and dumps an HF leakage result: the base part, the status byte and four 16-bit values
 * sent without scaling.
 */
#include "testerdata/PnqTestResultElementHfTest.h"

#include "testerdata/ResultFieldIo.h"

namespace Zv {

// Length 11 is two header bytes, one status byte and four 16-bit values: 2 + 1 + 4 * 2. A field
// added to the body would have to be counted here too.
PnqTestResultElementHfTest::PnqTestResultElementHfTest()
    : PnqTestResultElement(11, 225)
{
}

void PnqTestResultElementHfTest::write(QDataStream& stream, bool header)
{
    PnqTestResultElement::write(stream, header);
    stream << Status.value << EsuPowerSetting << LoadResistance << Result << TestConfig;
}

void PnqTestResultElementHfTest::read(QDataStream& stream, bool header)
{
    PnqTestResultElement::read(stream, header);
    stream >> Status.value >> EsuPowerSetting >> LoadResistance >> Result >> TestConfig;
}

void PnqTestResultElementHfTest::dump(QDebug debug) const
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqTestResultElementHfTest {\n";
    dumpHeader(debug);
    dumpStatusLine(debug, "status", Status);
    dumpLine(debug, "EsuPowerSetting", EsuPowerSetting);
    dumpLine(debug, "LoadResistance", LoadResistance);
    dumpLine(debug, "Result", Result);
    dumpLine(debug, "TestConfig", TestConfig);
    debug << "}\n";
}

} // namespace Zv
