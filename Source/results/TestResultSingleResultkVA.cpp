/*
 * Sets up the single-value form for kVA; its box accepts typing, which the next load overwrites.
 */
#include "results/TestResultSingleResultkVA.h"

TestResultSingleResultkVA::TestResultSingleResultkVA(QWidget* parent)
    : TestResultSingleResult(parent, QStringLiteral("TestResultSingleResultkVA"),
                             tr("Result:", "label for box containing a test result"), QStringLiteral("kVA"), false)
{
}
