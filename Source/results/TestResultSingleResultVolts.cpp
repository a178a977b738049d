/*
 * Sets up the single-value form for volts with a read-only box.
 */
#include "results/TestResultSingleResultVolts.h"

TestResultSingleResultVolts::TestResultSingleResultVolts(QWidget* parent)
    : TestResultSingleResult(parent, QStringLiteral("TestResultSingleResultVolts"),
                             tr("Result:", "label for box containing a test result"), QStringLiteral("V"), true)
{
}
