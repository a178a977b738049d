/*
 * Registers factories that build the editors of simulator steps, keyed by step type number. Most
 * go through one template, which pairs an editor class with the element class it reads; 181, 183
 * and 184 share an editor that also needs the number and so have a factory of their own. The
 * elements are handed to the editors as const.
 */
#include "shell/SimulatorStepEditorServices.h"

#include "sequences/TestSequence.h"
#include "stepeditors/TestSequenceWidgetECGPerformanceWave.h"
#include "stepeditors/TestSequenceWidgetMerritSetOxletRCurveSettings.h"
#include "stepeditors/TestSequenceWidgetMerritSetOxletSettings.h"
#include "stepeditors/TestSequenceWidgetMerritSetPATSimSettings.h"
#include "stepeditors/TestSequenceWidgetMerritStartAllTests.h"
#include "stepeditors/TestSequenceWidgetSPO2MonitorType.h"
#include "stepeditors/TestSequenceWidgetSPO2MonitorTypeRCurve.h"
#include "stepeditors/TestSequenceWidgetSPO2Simulation.h"
#include "stepeditors/TestSequenceWidgetUserTest.h"

namespace {

// An editor made from the step's element of its class, or from none for a new step.
template <class Editor, class Element>
void simulatorStepEditorsRegister(int id)
{
    // The number serves only as the key: the factory ignores the one it is called with, so an
    // editor registered this way cannot tell from it which step type it was opened for.
    TestSequence::registerEditor({id}, [](int, Zv::PnqTestSequenceElement* element, bool, Zv::EquipmentClass,
                                          QWidget* parent) -> TestSequenceWidget* {
        // A null element stays null through the cast, and so does an element of a class other than
        // Element. The editor therefore cannot distinguish a wrong pairing from a new step, which
        // makes the class pairs below matter.
        return new Editor(dynamic_cast<const Element*>(element), parent);
    });
}

} // namespace

void registerSimulatorStepEditors()
{
    simulatorStepEditorsRegister<TestSequenceWidgetSPO2MonitorType, Zv::PnqTestSequenceElementSPO2MonitorType>(180);
    // Registered outside the template because the editor's constructor takes the step number
    // between the element and the parent.
    TestSequence::registerEditor({181, 183, 184}, [](int id, Zv::PnqTestSequenceElement* element, bool,
                                                     Zv::EquipmentClass, QWidget* parent) -> TestSequenceWidget* {
        return new TestSequenceWidgetSPO2Simulation(
            dynamic_cast<const Zv::PnqTestSequenceElementSPO2Simulation*>(element), quint8(id), parent);
    });
    simulatorStepEditorsRegister<TestSequenceWidgetMerritSetOxletSettings,
                                 Zv::PnqTestSequenceElementMerritSetOxletSettings>(187);
    simulatorStepEditorsRegister<TestSequenceWidgetMerritSetPATSimSettings,
                                 Zv::PnqTestSequenceElementMerritSetPatSimSettings>(188);
    simulatorStepEditorsRegister<TestSequenceWidgetMerritStartAllTests,
                                 Zv::PnqTestSequenceElementMerritStartAllTests>(189);
    simulatorStepEditorsRegister<TestSequenceWidgetECGPerformanceWave,
                                 Zv::PnqTestSequenceElementECGPerformanceWaveTest>(193);
    simulatorStepEditorsRegister<TestSequenceWidgetSPO2MonitorTypeRCurve,
                                 Zv::PnqTestSequenceElementSPO2MonitorTypeRCurve>(194);
    simulatorStepEditorsRegister<TestSequenceWidgetMerritSetOxletRCurveSettings,
                                 Zv::PnqTestSequenceElementMerritSetOxletRCurveSettings>(195);
    simulatorStepEditorsRegister<TestSequenceWidgetUserTest, Zv::PnqTestSequenceElementUserTest>(253);
}
