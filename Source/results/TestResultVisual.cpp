/*
 * Shows one fixed, centred sentence in place of values; loadResult ignores the row, so the text
 * from the constructor stays the same whichever result is loaded.
 */
#include "results/TestResultVisual.h"

#include <QHBoxLayout>
#include <QLabel>

TestResultVisual::TestResultVisual(QWidget* parent)
    : TestResultBase(parent)
{
    setObjectName(QStringLiteral("TestResultVisual"));
    setWindowTitle(QStringLiteral("Form"));
    resize(297, 57);
    auto* layout = new QHBoxLayout(this);
    auto* units = new QLabel(
        tr("No additional information", "Informing user that there is no additional information available"), this);
    units->setObjectName(QStringLiteral("units"));
    units->setAlignment(Qt::AlignCenter);
    layout->addWidget(units);
}

bool TestResultVisual::loadResult(const ResultRow&)
{
    return false;
}
