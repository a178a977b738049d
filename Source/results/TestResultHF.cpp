/*
 * Shows a leakage result in three boxes, two filled from the decoded record and the third from the
 * row itself. The boxes are addressed by position, so loadResult depends on the order in which the
 * constructor lists them.
 */
#include "results/TestResultHF.h"

#include "results/ResultValueColumn.h"
#include "testerdata/PnqTestResultElementHfTest.h"

#include <QLineEdit>

TestResultHF::TestResultHF(QWidget* parent)
    : TestResultBase(parent)
{
    const QString ohm(QChar(0x03A9));
    m_boxes = ResultValueColumn::build(
        this, QStringLiteral("TestResultHF"), 435, 147,
        {ResultValueColumn::named(QStringLiteral("hf_"), QStringLiteral("esu_power"),
                                  tr("ESU Power:", "Name of the user test"), QStringLiteral("W")),
         ResultValueColumn::named(QStringLiteral("hf_"), QStringLiteral("esu_load_resistance"),
                                  tr("Load Resistance:", "The user result"), ohm),
         {QStringLiteral("label_2"), QStringLiteral("result"), tr("Result:", "label for box containing a test result"),
          QStringLiteral("mA"), QStringLiteral("result_units")}});
}

TestResultHF::~TestResultHF() = default;

bool TestResultHF::loadResult(const ResultRow& row)
{
    Zv::PnqTestResultElementHfTest record;
    // Returning here leaves all three boxes untouched, although the text of the third does not
    // come from the record.
    if (!readStoredElement(row, &record))
        return false;
    m_boxes.at(0)->setText(wordText(record.EsuPowerSetting));
    m_boxes.at(1)->setText(wordText(record.LoadResistance));
    m_boxes.at(2)->setText(resultText(row));
    return false;
}
