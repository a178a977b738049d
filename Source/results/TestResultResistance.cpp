/*
 * Supplies the captions, the ohm sign and read-only boxes for a resistance result; the base class
 * builds and fills the form.
 */
#include "results/TestResultResistance.h"

TestResultResistance::TestResultResistance(QWidget* parent)
    : TestResultLimitedValue(parent, QStringLiteral("TestResultResistance"),
                             tr("Result:", "Label for box containing the result of the resistance test"),
                             tr("Limit:", "Label for box indicating the limit for resistance"), QString(QChar(0x03A9)), true)
{
}
