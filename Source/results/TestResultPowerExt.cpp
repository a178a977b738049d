/*
 * Builds a column of seven captioned value boxes whose names are based on "pe_" and fills it from
 * an external-load record. The constructor keeps the boxes in m_boxes, and loadResult reads the
 * stored element and lets EsuResultForm::showPower write it to them.
 */
#include "results/TestResultPowerExt.h"

#include "results/EsuResultForm.h"
#include "testerdata/PnqTestResultElementExtPowerTest.h"

TestResultPowerExt::TestResultPowerExt(QWidget* parent)
    : TestResultBase(parent)
{
    // The second argument of tr() helps select the translation, so changing its wording can lose
    // an existing one.
    const QStringList captions = {tr("ESU Power Setting:", "Name of the user test"),
                                  tr("Load Resistance:", "The user result"),
                                  tr("Rms Power:", "label for box containing a test result"),
                                  tr("Rms Current:", "label for box containing a test result"),
                                  tr("Rms Voltage:", "label for box containing a test result"),
                                  tr("Peak Voltage:", "label for box containing a test result"),
                                  tr("Crest Factor:", "label for box containing a test result")};
    m_boxes = ResultValueColumn::build(this, QStringLiteral("TestResultPowerExt"), 435, 473,
                                       EsuResultForm::powerQuantities(QStringLiteral("pe_"), captions));
}

TestResultPowerExt::~TestResultPowerExt() = default;

bool TestResultPowerExt::loadResult(QSqlQuery& query)
{
    Zv::PnqTestResultElementExtPowerTest record;
    // The record is shown only after a successful read; otherwise the boxes stay as they were.
    if (readStoredElement(query, &record))
        EsuResultForm::showPower(m_boxes, record);
    return false;
}
