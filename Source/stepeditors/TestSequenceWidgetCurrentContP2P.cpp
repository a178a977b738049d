/*
 * Builds a new continuous current element from the one given and hands it to the base editor with
 * the unit mA.
 */
#include "stepeditors/TestSequenceWidgetCurrentContP2P.h"

TestSequenceWidgetCurrentContP2P::TestSequenceWidgetCurrentContP2P(const Zv::PnqTestSequenceElementESAContCurrentTestP2P* copy, QWidget* parent)
    : TestSequenceWidgetEsaPower(new Zv::PnqTestSequenceElementESAContCurrentTestP2P(copy), "TestSequenceWidgetCurrentContP2P", QStringLiteral("mA"), parent)
{
}
