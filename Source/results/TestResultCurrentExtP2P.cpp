/*
 * Passes its own form name to the constructor of the power widget.
 */
#include "results/TestResultCurrentExtP2P.h"

TestResultCurrentExtP2P::TestResultCurrentExtP2P(QWidget* parent)
    : TestResultPowerExtP2P(parent, QStringLiteral("TestResultCurrentExtP2P"))
{
}
