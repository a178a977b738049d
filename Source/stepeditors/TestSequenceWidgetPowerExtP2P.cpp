/*
 * Gives the shared ESA power editor a new point-to-point external-load power element built from
 * the caller's, with W as unit.
 */
#include "stepeditors/TestSequenceWidgetPowerExtP2P.h"

TestSequenceWidgetPowerExtP2P::TestSequenceWidgetPowerExtP2P(const Zv::PnqTestSequenceElementESAExtPowerTestP2P* copy, QWidget* parent)
    : TestSequenceWidgetEsaPower(new Zv::PnqTestSequenceElementESAExtPowerTestP2P(copy), "TestSequenceWidgetPowerExtP2P", QStringLiteral("W"), parent)
{
}
