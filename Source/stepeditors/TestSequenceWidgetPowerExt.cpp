/*
 * Gives the shared ESA power editor a new external-load power element built from the caller's,
 * with W as unit.
 */
#include "stepeditors/TestSequenceWidgetPowerExt.h"

TestSequenceWidgetPowerExt::TestSequenceWidgetPowerExt(const Zv::PnqTestSequenceElementESAExtPowerTest* copy, QWidget* parent)
    : TestSequenceWidgetEsaPower(new Zv::PnqTestSequenceElementESAExtPowerTest(copy), "TestSequenceWidgetPowerExt", QStringLiteral("W"), parent)
{
}
