#include "results/TestResultInsulation.h"

TestResultInsulation::TestResultInsulation(QWidget* parent)
    : TestResultLimitedValue(parent, QStringLiteral("TestResultInsulation"),
                             tr("Result:", "Label for box containing the result of the resistance test"),
                             tr("Limit:", "Label for box indicating the limit for resistance"), QStringLiteral("M") + QChar(0x03A9), false)
{
}
