/*
 * Gives the shared ESA power editor a new continuous-power element built from the caller's, with W
 * as unit.
 */
#include "stepeditors/TestSequenceWidgetPowerCont.h"

TestSequenceWidgetPowerCont::TestSequenceWidgetPowerCont(const Zv::PnqTestSequenceElementESAContPowerTest* copy, QWidget* parent)
    : TestSequenceWidgetEsaPower(new Zv::PnqTestSequenceElementESAContPowerTest(copy), "TestSequenceWidgetPowerCont", QStringLiteral("W"), parent)
{
}
