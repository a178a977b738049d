/*
 * Builds a form with one caption, one value box and an optional unit, and fills the box from a
 * result row. Derived classes choose the texts, the alignment and whether the box is read-only.
 * They share loadResult, which replaces the box's text on each call.
 */
#include "results/TestResultSingleResult.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TestResultSingleResult::TestResultSingleResult(QWidget* parent, const QString& formName, const QString& caption,
                                               const QString& unit, bool readOnly, Qt::Alignment alignment)
    : TestResultBase(parent)
{
    setObjectName(formName);
    setWindowTitle(QStringLiteral("Form"));
    resize(291, 57);
    auto* grid = new QGridLayout(this);
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("label_2"));
    grid->addWidget(label, 0, 0);
    m_result = new QLineEdit(this);
    m_result->setObjectName(QStringLiteral("result"));
    m_result->setReadOnly(readOnly);
    m_result->setAlignment(alignment);
    grid->addWidget(m_result, 2, 0);
    // Without a unit nothing is placed in column 1, so the box takes the full width.
    if (!unit.isEmpty()) {
        auto* units = new QLabel(unit, this);
        units->setObjectName(QStringLiteral("units"));
        grid->addWidget(units, 2, 1);
    }
}

bool TestResultSingleResult::loadResult(const ResultRow& row)
{
    m_result->setText(resultText(row));
    return false;
}
