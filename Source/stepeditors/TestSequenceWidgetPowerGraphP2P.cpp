#include "stepeditors/TestSequenceWidgetPowerGraphP2P.h"

TestSequenceWidgetPowerGraphP2P::TestSequenceWidgetPowerGraphP2P(const Zv::PnqTestSequenceElementESAGraphPowerTestP2P* copy, bool stored, QWidget* parent)
    : TestSequenceWidgetEsaGraph(new Zv::PnqTestSequenceElementESAGraphPowerTestP2P(copy), stored, "TestSequenceWidgetPowerGraphP2P",
                                 //: Title of the vertical axis of a graph step's limit curves
                                 tr("Power (Watts)"), parent)
{
}
