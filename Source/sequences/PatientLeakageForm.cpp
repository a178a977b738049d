/*
 * Stacks the duration row and two flat group boxes on the caller's widget. The condition boxes and
 * the limit table are created without a parent and handed to flatGroup, which wraps them in a
 * titled group; the struct keeps plain pointers, while the widgets belong to the editor's widget
 * tree.
 */
#include "sequences/PatientLeakageForm.h"

#include "assets/PatientConnectionLimitTable.h"
#include "sequences/StepEditorFields.h"
#include "sequences/TestConditionsWidget.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
// Wraps the content in a titled flat group box and makes the group its parent, so the content is
// deleted with the group. The content must not be null; the pointer itself is left unchanged
// although it is passed by reference.
QGroupBox* flatGroup(QWidget* editor, const char* objectName, const QString& title, QWidget*& content)
{
    auto* group = new QGroupBox(title, editor);
    group->setObjectName(QString::fromLatin1(objectName));
    group->setFlat(true);
    auto* layout = new QVBoxLayout(group);
    content->setParent(group);
    layout->addWidget(content);
    return group;
}
} // namespace

void PatientLeakageForm::build(QWidget* editor)
{
    auto* layout = new QVBoxLayout(editor);
    auto* row = new QHBoxLayout;
    row->addWidget(makeLabel(editor, "labelDuration", QCoreApplication::translate("TestSequenceWidgetPatientLeakage", "Duration:", "Label for field for input of test duration")));
    // Three characters allow entries up to 999. The digits-only hint is turned off here, and no
    // validator is set.
    duration = makeDigitField(editor, "duration", 3, false);
    duration->setToolTip(QCoreApplication::translate("TestSequenceWidgetPatientLeakage", "The duration of the test", "Tooltip: Indicates to user that this shows the test duration"));
    row->addWidget(duration);
    row->addWidget(makeLabel(editor, "labelDurationUnits", QStringLiteral("s")));
    row->addStretch();
    layout->addLayout(row);

    testConditions = new TestConditionsWidget;
    testConditions->setObjectName(QStringLiteral("testConditions"));
    // A reference to a QWidget pointer cannot bind to a pointer of a derived class, so flatGroup
    // needs this base-class variable; the limit table below needs one too.
    QWidget* conditions = testConditions;
    layout->addWidget(flatGroup(editor, "groupBoxTestConditions",
                                QCoreApplication::translate("TestSequenceWidgetPatientLeakage", "Test Conditions", "Label for group box containing test condition options"),
                                conditions));
    patientConnectionLimits = new PatientConnectionLimitTable;
    patientConnectionLimits->setObjectName(QStringLiteral("patientConnectionLimits"));
    QWidget* limits = patientConnectionLimits;
    layout->addWidget(flatGroup(editor, "groupBoxPatientConnectionLimits",
                                QCoreApplication::translate("TestSequenceWidgetPatientLeakage", "Patient Connection Limits (\u00b5A)",
                                         "label for table containing the limits for patient connections"),
                                limits));
}
