/*
 * Turns the numeric code of a wiring result into translated text and puts it in the single box the
 * base class provides.
 */
#include "results/TestResultIECWiring.h"

#include "database/ResultRow.h"

#include <QLineEdit>

TestResultIECWiring::TestResultIECWiring(QWidget* parent)
    : TestResultSingleResult(parent, QStringLiteral("TestResultIECWiring"),
                             tr("Result:", "label for box containing a test result"), QString(), true,
                             Qt::AlignLeft | Qt::AlignVCenter)
{
}

QString TestResultIECWiring::wiringText(int code)
{
    switch (code) {
    case 0:
        return tr("Test not complete");
    case 1:
        return tr("Pass");
    case 2:
        return tr("Live Open");
    case 3:
        return tr("Live / Neutral reversed");
    case 4:
        return tr("Live / Neutral short");
    case 5:
        return tr("Neutral open");
    case 6:
        return tr("Live or Neutral open");
    default:
        return QString();
    }
}

bool TestResultIECWiring::loadResult(const ResultRow& row)
{
    // toInt gives 0 for a value that is null or not a number, so such a result reads "Test not
    // complete"; only codes outside 0 to 6 leave the box empty.
    resultBox()->setText(wiringText(row.result.toInt()));
    return false;
}
