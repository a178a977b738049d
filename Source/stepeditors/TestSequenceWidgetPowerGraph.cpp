#include "stepeditors/TestSequenceWidgetPowerGraph.h"

TestSequenceWidgetPowerGraph::TestSequenceWidgetPowerGraph(const Zv::PnqTestSequenceElementESAGraphPowerTest* copy, bool stored, QWidget* parent)
    : TestSequenceWidgetEsaGraph(new Zv::PnqTestSequenceElementESAGraphPowerTest(copy), stored, "TestSequenceWidgetPowerGraph",
                                 //: Title of the vertical axis of a graph step's limit curves
                                 tr("Power (Watts)"), parent)
{
}
