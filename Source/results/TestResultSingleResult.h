#pragma once

#include "results/TestResultBase.h"

class QGridLayout;
class QLineEdit;

// What the single-value results share (load, voltages, current, wiring): a caption and the
// result box below it, with a unit beside the box where the result has one.
class TestResultSingleResult : public TestResultBase
{
    Q_OBJECT
public:
    // The Result column in the application's number locale; never cancels.
    bool loadResult(const ResultRow& row) override;

protected:
    // The caption comes translated by the class. No unit label for an empty unit. A box that
    // takes typing keeps nothing of it.
    TestResultSingleResult(QWidget* parent, const QString& formName, const QString& caption, const QString& unit,
                           bool readOnly,
                           Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);

    QLineEdit* resultBox() const { return m_result; }

private:
    QLineEdit* m_result;
};
