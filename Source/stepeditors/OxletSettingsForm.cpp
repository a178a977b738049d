/*
 * Builds the input widgets of a settings editor on a widget the caller supplies and keeps pointers
 * to the six inputs. build() must run before showNumbers(), because the latter writes through
 * pointers that are null until then. No signal is connected here, so the caller can finish setting
 * the values before it listens for changes.
 */
#include "stepeditors/OxletSettingsForm.h"

#include "assets/ComboBox.h"
#include "sequences/StepEditorFields.h"
#include "sequences/StrictIntValidator.h"
#include "stepeditors/LedStateComboBox.h"
#include "stepeditors/SkinColourComboBox.h"
#include "stepeditors/SpO2MonitorList.h"
#include "stepeditors/StepEditorNumbers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

void OxletSettingsForm::build(QWidget* editor)
{
    // An editor that has set its own object name before the call keeps it; only an unnamed one
    // gets this default.
    if (editor->objectName().isEmpty())
        editor->setObjectName(QStringLiteral("TestSequenceWidgetMerritSetOxletSettings"));
    editor->setWindowTitle(QStringLiteral("Form"));
    editor->resize(378, 202);
    auto* outer = new QVBoxLayout(editor);
    // The grid is made without a parent because addLayout() on the outer layout takes it over.
    auto* grid = new QGridLayout;
    outer->addLayout(grid);

    monitorName = new ComboBox(editor);
    monitorName->setObjectName(QStringLiteral("monitorName"));
    grid->addWidget(makeLabel(editor, "label", tr("Monitor Type:")), 0, 1);
    grid->addWidget(monitorName, 0, 2);

    spo2 = makeDigitField(editor, "spo2", 5);
    spo2->setToolTip(tr("Oxygen saturation in simulation",
                        "Tooltip: Indicates that this is the oxygen saturation used in the simulation"));
    grid->addWidget(
        makeLabel(editor, "label_2", tr("SPO2:", "label of field for entering a value for the oxygen saturation")), 1, 1);
    grid->addWidget(spo2, 1, 2);
    grid->addWidget(makeLabel(editor, "label_3", QStringLiteral("%")), 1, 3);
    heartRate = makeDigitField(editor, "heartRate", 3);
    heartRate->setMinimumWidth(50);
    // Only the horizontal policy changes; the vertical one is read back from the field and set
    // again unchanged.
    heartRate->setSizePolicy(QSizePolicy::Expanding, heartRate->sizePolicy().verticalPolicy());
    heartRate->setToolTip(
        tr("Heart rate in simulation", "Tooltip: Indicates that this is the heart rate used in the simulation"));
    grid->addWidget(makeLabel(editor, "label_4", tr("Heart Rate:", "Label of field for input of heart rate")), 1, 5);
    grid->addWidget(heartRate, 1, 6);
    QLabel* bpm = makeLabel(editor, "label_5", tr("bpm", "stands for 'beats per minute' (as in heart rate)"));
    bpm->setToolTip(tr("beats per minute", "Tooltip: Informs user that bpm stands for beats per minute"));
    grid->addWidget(bpm, 1, 7);

    perfusion = makeDigitField(editor, "perfusion", 4);
    perfusion->setMinimumWidth(50);
    perfusion->setSizePolicy(QSizePolicy::Expanding, perfusion->sizePolicy().verticalPolicy());
    perfusion->setToolTip(
        tr("Perfusion in simulation", "Tooltip: Indicates that this is the perfusion used in the simulation"));
    grid->addWidget(
        makeLabel(editor, "label_6", tr("Perfusion:", "Label of field for input of perfusion percentage")), 2, 1);
    grid->addWidget(perfusion, 2, 2);
    grid->addWidget(makeLabel(editor, "label_7", QStringLiteral("%")), 2, 3);
    // The expanding spacer in column 4 takes up spare width between the left group (columns 1 to
    // 3) and the right group (columns 5 to 7). The grid owns it from here on.
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 4);
    skinColour = new SkinColourComboBox(editor);
    skinColour->setObjectName(QStringLiteral("skinColour"));
    skinColour->setToolTip(tr("Skin colour in simulation",
                              "Tooltip: Indicates that this is the skin colour to use in the simulation"));
    grid->addWidget(makeLabel(editor, "label_8", tr("Skin Colour:", "Label of field for input of skin colour")), 2, 5);
    grid->addWidget(skinColour, 2, 6);

    ledState = new LedStateComboBox(editor);
    ledState->setObjectName(QStringLiteral("ledState"));
    ledState->setToolTip(
        tr("Red or Infra-red LED", "Tooltip: Indicates that either red or infra-red LED can be used"));
    grid->addWidget(makeLabel(editor, "label_9", tr("LED State:", "Label of field for choosing the LED state")), 3, 1);
    grid->addWidget(ledState, 3, 2);

    // The box is still empty at this point, so each name's position in the list becomes its index
    // in the box.
    SpO2MonitorList::fill(monitorName);
}

// Gives each number field its typing limits and then its text. A validator restricts what the user
// types, not what setText() puts in, so the step's value is shown as it is stored.
void OxletSettingsForm::showNumbers(double spo2Value, quint16 heartRateValue, double perfusionValue)
{
    // The validator is created as a child of the field and is deleted with it.
    spo2->setValidator(new StrictIntValidator(0, 100, spo2));
    // General format drops needless zeros: 98.0 appears as 98 and 97.5 as 97.5.
    spo2->setText(stepEditorGeneralNumber(spo2Value));
    heartRate->setValidator(new StrictIntValidator(0, 255, heartRate));
    heartRate->setText(QStringLiteral("%1").arg(heartRateValue));
    perfusion->setValidator(new StrictIntValidator(0, 20, perfusion));
    perfusion->setText(stepEditorGeneralNumber(perfusionValue));
}
