/*
 * Hands the form name, the captions and the megohm unit of a resistance result to
 * TestResultLimitedValue and overrides none of its behaviour.
 */
#include "results/TestResultInsulation.h"

#include "testerdata/PnqTestElementDetails.h"

TestResultInsulation::TestResultInsulation(QWidget* parent)
    : TestResultLimitedValue(parent, QStringLiteral("TestResultInsulation"),
                             tr("Result:", "Label for box containing the result of the resistance test"),
                             tr("Limit:", "Label for box indicating the limit for resistance"), Zv::megohmUnit(), false)
{
}
