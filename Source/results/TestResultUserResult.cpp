/*
 * Shows a user-defined test in three read-only boxes: the name on top, the value and its units
 * side by side below. The constructor builds them with two lambdas and keeps the boxes as members.
 * loadResult then sets all three from the row, so one widget can take several rows in turn.
 */
#include "results/TestResultUserResult.h"

#include "database/ResultRow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

TestResultUserResult::TestResultUserResult(QWidget* parent)
    : TestResultBase(parent)
{
    setObjectName(QStringLiteral("TestResultUserResult"));
    setWindowTitle(QStringLiteral("Test Result User Result"));
    resize(435, 102);
    auto* grid = new QGridLayout(this);
    auto addLabel = [&](const QString& name, const QString& text, int row, int column) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        grid->addWidget(label, row, column);
    };
    auto addBox = [&](const QString& name, int row, int column) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setReadOnly(true);
        grid->addWidget(box, row, column);
        return box;
    };
    addLabel(QStringLiteral("label_3"), tr("Name:", "Name of the user test"), 0, 0);
    m_name = addBox(QStringLiteral("name"), 1, 0);
    addLabel(QStringLiteral("label"), tr("Result:", "The user result"), 2, 0);
    addLabel(QStringLiteral("label_2"), tr("Units:", "The units of the user test"), 2, 1);
    m_result = addBox(QStringLiteral("result"), 3, 0);
    // Only the value is right-aligned, which puts it next to its units.
    m_result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_units = addBox(QStringLiteral("units"), 3, 1);
}

bool TestResultUserResult::loadResult(const ResultRow& row)
{
    m_result->setText(resultText(row));
    // A null variant converts to an empty string, so a missing name or unit clears its box instead
    // of leaving the previous row's text.
    m_name->setText(row.customName.toString());
    m_units->setText(row.customUnits.toString());
    return false;
}
