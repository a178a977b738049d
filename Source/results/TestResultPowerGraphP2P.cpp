#include "results/TestResultPowerGraphP2P.h"

TestResultPowerGraphP2P::TestResultPowerGraphP2P(QWidget* parent)
    : TestResultGraphP2P(parent, QStringLiteral("TestResultPowerGraphP2P"), 239, 500, Power,
                         //: Value axis title of a point-to-point power graph result
                         tr("Power (Watts)"),
                         //: Legend of the measured curve of a point-to-point power graph result
                         tr("Power"))
{
}
