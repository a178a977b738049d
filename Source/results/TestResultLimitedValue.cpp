/*
 * Builds a form with a caption row above a row of two value boxes, each followed by its unit, and
 * fills it from one result row. The constructor keeps the boxes in m_result and m_limit, and
 * loadResult writes to these two alone. Each load sets both texts, so nothing of an earlier row
 * stays behind.
 */
#include "results/TestResultLimitedValue.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TestResultLimitedValue::TestResultLimitedValue(QWidget* parent, const QString& formName, const QString& resultCaption,
                                               const QString& limitCaption, const QString& unit, bool readOnly)
    : TestResultBase(parent)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Form"));
    resize(291, 57);
    auto* grid = new QGridLayout(this);
    auto addLabel = [&](const QString& name, const QString& text, int row, int column) {
        auto* label = new QLabel(text, this);
        label->setObjectName(name);
        grid->addWidget(label, row, column);
    };
    auto addBox = [&](const QString& name, int column) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setReadOnly(readOnly);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(box, 2, column);
        return box;
    };
    // Grid columns 0 and 2 hold the boxes and columns 1 and 3 the units, so each caption stands
    // above its own box.
    addLabel(QStringLiteral("label_2"), resultCaption, 0, 0);
    addLabel(QStringLiteral("label_3"), limitCaption, 0, 2);
    m_result = addBox(QStringLiteral("result"), 0);
    addLabel(QStringLiteral("resultUnits"), unit, 2, 1);
    m_limit = addBox(QStringLiteral("limit"), 2);
    addLabel(QStringLiteral("limitUnits"), unit, 2, 3);
}

bool TestResultLimitedValue::loadResult(const ResultRow& row)
{
    m_result->setText(resultText(row));
    m_limit->setText(limitText(row));
    return false;
}
