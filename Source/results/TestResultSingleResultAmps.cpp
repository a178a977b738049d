/*
 * Sets up the single-value form for amperes with a read-only box.
 */
#include "results/TestResultSingleResultAmps.h"

TestResultSingleResultAmps::TestResultSingleResultAmps(QWidget* parent)
    : TestResultSingleResult(parent, QStringLiteral("TestResultSingleResultAmps"),
                             tr("Result:", "label for box containing a test result"), QStringLiteral("A"), true)
{
}
