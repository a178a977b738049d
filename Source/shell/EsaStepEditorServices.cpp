#include "shell/EsaStepEditorServices.h"

#include "sequences/TestSequence.h"
#include "stepeditors/TestSequenceWidgetCurrentContP2P.h"
#include "stepeditors/TestSequenceWidgetCurrentExtP2P.h"
#include "stepeditors/TestSequenceWidgetCurrentGraphP2P.h"
#include "stepeditors/TestSequenceWidgetHFTest.h"
#include "stepeditors/TestSequenceWidgetPowerCont.h"
#include "stepeditors/TestSequenceWidgetPowerContP2P.h"
#include "stepeditors/TestSequenceWidgetPowerExt.h"
#include "stepeditors/TestSequenceWidgetPowerExtP2P.h"
#include "stepeditors/TestSequenceWidgetPowerGraph.h"
#include "stepeditors/TestSequenceWidgetPowerGraphP2P.h"
#include "stepeditors/TestSequenceWidgetREMTest.h"

namespace {

// The element as the editor's class, or null for a new step (or one of another class).
template <class Element>
const Element* esaStepElement(Zv::PnqTestSequenceElement* element)
{
    return dynamic_cast<const Element*>(element);
}

// Registers an editor class that takes (element, parent).
template <class Editor, class Element>
void registerEsaEditor(int id)
{
    TestSequence::registerEditor({id}, [](int, Zv::PnqTestSequenceElement* element, bool, Zv::EquipmentClass,
                                          QWidget* parent) -> TestSequenceWidget* {
        return new Editor(esaStepElement<Element>(element), parent);
    });
}

// Registers a graph editor class, which also takes the stored-step flag.
template <class Editor, class Element>
void registerEsaGraphEditor(int id)
{
    TestSequence::registerEditor({id}, [](int, Zv::PnqTestSequenceElement* element, bool stored, Zv::EquipmentClass,
                                          QWidget* parent) -> TestSequenceWidget* {
        return new Editor(esaStepElement<Element>(element), stored, parent);
    });
}

} // namespace

void registerEsaStepEditorServices()
{
    using namespace Zv;
    registerEsaEditor<TestSequenceWidgetREMTest, PnqTestSequenceElementESARemTest>(224);
    registerEsaEditor<TestSequenceWidgetHFTest, PnqTestSequenceElementESAHfTest>(225);
    registerEsaEditor<TestSequenceWidgetPowerCont, PnqTestSequenceElementESAContPowerTest>(226);
    registerEsaGraphEditor<TestSequenceWidgetPowerGraph, PnqTestSequenceElementESAGraphPowerTest>(227);
    registerEsaEditor<TestSequenceWidgetPowerExt, PnqTestSequenceElementESAExtPowerTest>(228);
    registerEsaEditor<TestSequenceWidgetPowerContP2P, PnqTestSequenceElementESAContPowerTestP2P>(238);
    registerEsaGraphEditor<TestSequenceWidgetPowerGraphP2P, PnqTestSequenceElementESAGraphPowerTestP2P>(239);
    registerEsaEditor<TestSequenceWidgetPowerExtP2P, PnqTestSequenceElementESAExtPowerTestP2P>(240);
    registerEsaEditor<TestSequenceWidgetCurrentContP2P, PnqTestSequenceElementESAContCurrentTestP2P>(241);
    registerEsaGraphEditor<TestSequenceWidgetCurrentGraphP2P, PnqTestSequenceElementESAGraphCurrentTestP2P>(242);
    registerEsaEditor<TestSequenceWidgetCurrentExtP2P, PnqTestSequenceElementESAExtCurrentTestP2P>(243);
}
