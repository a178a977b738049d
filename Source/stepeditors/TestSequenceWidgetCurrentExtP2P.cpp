/*
 * Builds a new external-load element from the one given and hands it to the base editor in mA.
 */
#include "stepeditors/TestSequenceWidgetCurrentExtP2P.h"

TestSequenceWidgetCurrentExtP2P::TestSequenceWidgetCurrentExtP2P(const Zv::PnqTestSequenceElementESAExtCurrentTestP2P* copy, QWidget* parent)
    : TestSequenceWidgetEsaPower(new Zv::PnqTestSequenceElementESAExtCurrentTestP2P(copy), "TestSequenceWidgetCurrentExtP2P", QStringLiteral("mA"), parent)
{
}
