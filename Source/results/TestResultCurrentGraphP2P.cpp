#include "results/TestResultCurrentGraphP2P.h"

TestResultCurrentGraphP2P::TestResultCurrentGraphP2P(QWidget* parent)
    : TestResultGraphP2P(parent, QStringLiteral("TestResultCurrentGraphP2P"), 242, 8000, Current,
                         //: Value axis title of a point-to-point current graph result
                         tr("Current (mA)"),
                         //: Legend of the measured curve of a point-to-point current graph result
                         tr("Current"))
{
}
