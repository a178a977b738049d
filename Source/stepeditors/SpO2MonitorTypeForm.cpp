/*
 * Lays out a label and the monitor box side by side on the caller's widget and fills the box with
 * the monitor names. The monitorName pointer is null until build() has run, and no signal is
 * connected here.
 */
#include "stepeditors/SpO2MonitorTypeForm.h"

#include "assets/ComboBox.h"
#include "stepeditors/SpO2MonitorList.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

void SpO2MonitorTypeForm::build(QWidget* editor)
{
    editor->setWindowTitle(QStringLiteral("Form"));
    auto* outer = new QVBoxLayout(editor);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    auto* label = new QLabel(tr("Monitor Type:"), editor);
    label->setObjectName(QStringLiteral("label"));
    monitorName = new ComboBox(editor);
    monitorName->setObjectName(QStringLiteral("monitorName"));
    monitorName->setToolTip(tr("Name or model of monitor"));
    grid->addWidget(label, 0, 0);
    grid->addWidget(monitorName, 0, 1);
    SpO2MonitorList::fill(monitorName);
}
