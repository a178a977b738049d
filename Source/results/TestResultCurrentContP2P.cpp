/*
 * Passes its own form name to the constructor of the power widget.
 */
#include "results/TestResultCurrentContP2P.h"

TestResultCurrentContP2P::TestResultCurrentContP2P(QWidget* parent)
    : TestResultPowerContP2P(parent, QStringLiteral("TestResultCurrentContP2P"))
{
}
