/*
 * Lays out a two-row grid on the caller's widget and keeps pointers to its three inputs, so that
 * the owning editor can fill, read and connect them after build.
 */
#include "sequences/DurationLimitForm.h"

#include "sequences/StepEditorFields.h"
#include "core/CW_QDoubleSpinBox.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

void DurationLimitForm::build(QWidget* editor, const Texts& texts, const char* limitName)
{
    // Constructing the grid with the editor installs it as the editor's layout, so the editor must
    // not have another layout yet.
    auto* grid = new QGridLayout(editor);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(makeLabel(editor, "labelDuration", texts.durationLabel), 0, 0);
    duration = makeDigitField(editor, "duration", 3);
    duration->setToolTip(texts.durationTip);
    grid->addWidget(duration, 0, 1);
    grid->addWidget(makeLabel(editor, "labelDurationUnits", QStringLiteral("s")), 0, 2);
    // Column 3 holds no widget; it takes the spare width and pushes the limit to the right.
    grid->setColumnStretch(3, 1);
    grid->addWidget(makeLabel(editor, "labelPassFailLimit", texts.limitLabel), 0, 4);
    limit = new CW_QDoubleSpinBox(editor);
    limit->setObjectName(QString::fromLatin1(limitName));
    limit->setDecimals(2);
    limit->setSingleStep(0.01);
    grid->addWidget(limit, 0, 5);
    grid->addWidget(makeLabel(editor, "labelPassFailLimitUnits", texts.limitUnit), 0, 6);
    grid->addWidget(makeLabel(editor, "labelNumberOfTests", texts.numberOfTestsLabel), 1, 0);
    numberOfTests = makeDigitField(editor, "numberOfTests", 3);
    numberOfTests->setToolTip(texts.numberOfTestsTip);
    grid->addWidget(numberOfTests, 1, 1);
}
