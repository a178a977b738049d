/*
 * Ties step type numbers to factory functions that build the editor widgets of the sequence
 * editor. A factory receives the step's element through its base class, casts it to the class its
 * editor works on and creates the widget under the given parent. Numbers 176, 190 and 192 share
 * one editor, while 178, 179 and 186 each have their own.
 */
#include "shell/NibpStepEditorServices.h"

#include "sequences/TestSequence.h"
#include "stepeditors/TestSequenceWidgetMerritSetPreskSettings.h"
#include "stepeditors/TestSequenceWidgetNIBPLeakage.h"
#include "stepeditors/TestSequenceWidgetNIBPSettingsOCurve.h"
#include "stepeditors/TestSequenceWidgetNIBPSimulation.h"

void registerNibpStepEditorServices()
{
    using namespace Zv;
    TestSequence::registerEditor({176, 190, 192}, [](int id, PnqTestSequenceElement* element, bool, EquipmentClass,
                                                     QWidget* parent) -> TestSequenceWidget* {
        // The three step types share this editor class, so the number goes along with the element;
        // as a quint8 it can be at most 255.
        return new TestSequenceWidgetNIBPLeakage(dynamic_cast<PnqTestSequenceElementNIBPLeakTest*>(element),
                                                 quint8(id), parent);
    });
    // The O-curve editor takes over the element it is handed (a default one for a new step).
    TestSequence::registerEditor(
        {178},
        [](int, PnqTestSequenceElement* element, bool, EquipmentClass, QWidget* parent) -> TestSequenceWidget* {
            // The cast gives null both for no element and for one of another class. Here that
            // means no editor at all, while the other factories pass the null on to their widget.
            auto* step = dynamic_cast<PnqTestSequenceElementNIBPSettingsOCurve*>(element);
            return step ? new TestSequenceWidgetNIBPSettingsOCurve(step, parent) : nullptr;
        },
        true);
    TestSequence::registerEditor({179}, [](int, PnqTestSequenceElement* element, bool, EquipmentClass,
                                           QWidget* parent) -> TestSequenceWidget* {
        return new TestSequenceWidgetNIBPSimulation(dynamic_cast<PnqTestSequenceElementNIBPSimulation*>(element),
                                                    parent);
    });
    TestSequence::registerEditor({186}, [](int, PnqTestSequenceElement* element, bool, EquipmentClass,
                                           QWidget* parent) -> TestSequenceWidget* {
        return new TestSequenceWidgetMerritSetPreskSettings(
            dynamic_cast<PnqTestSequenceElementMerritSetPreskSettings*>(element), parent);
    });
}
