#include "results/TestResultPowerGraph.h"

TestResultPowerGraph::TestResultPowerGraph(QWidget* parent)
    : TestResultGraphP2P(parent, QStringLiteral("TestResultPowerGraph"), 227, 500, Power,
                         //: Value axis title of a graph power result
                         tr("Power (Watts)"),
                         //: Legend of the measured curve of a graph power result
                         tr("Power"), LinesOfFirstCount)
{
}
