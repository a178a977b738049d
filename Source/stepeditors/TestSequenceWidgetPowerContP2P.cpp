/*
 * Gives the shared ESA power editor a new point-to-point continuous-power element built from the
 * caller's, with W as unit.
 */
#include "stepeditors/TestSequenceWidgetPowerContP2P.h"

TestSequenceWidgetPowerContP2P::TestSequenceWidgetPowerContP2P(const Zv::PnqTestSequenceElementESAContPowerTestP2P* copy, QWidget* parent)
    : TestSequenceWidgetEsaPower(new Zv::PnqTestSequenceElementESAContPowerTestP2P(copy), "TestSequenceWidgetPowerContP2P", QStringLiteral("W"), parent)
{
}
