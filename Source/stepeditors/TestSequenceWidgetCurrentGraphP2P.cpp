#include "stepeditors/TestSequenceWidgetCurrentGraphP2P.h"

TestSequenceWidgetCurrentGraphP2P::TestSequenceWidgetCurrentGraphP2P(const Zv::PnqTestSequenceElementESAGraphCurrentTestP2P* copy, bool stored, QWidget* parent)
    : TestSequenceWidgetEsaGraph(new Zv::PnqTestSequenceElementESAGraphCurrentTestP2P(copy), stored, "TestSequenceWidgetCurrentGraphP2P",
                                 //: Title of the vertical axis of a graph step's limit curves
                                 tr("Current (mA)"), parent)
{
}
