/*
 * Builds a column of seven captioned value boxes and fills it from the element stored with a power
 * result. The boxes that ResultValueColumn::build returns are kept in m_boxes. loadResult reads
 * the element into a local record and passes both to EsuResultForm::showPower.
 */
#include "results/TestResultPowerCont.h"

#include "results/EsuResultForm.h"
#include "testerdata/PnqTestResultElementContPowerTest.h"

TestResultPowerCont::TestResultPowerCont(QWidget* parent)
    : TestResultBase(parent)
{
    // A caption is known only by its position in this list, so the order must be kept.
    const QStringList captions = {tr("ESU Power Setting:", "Name of the user test"),
                                  tr("Load Resistance:", "The user result"),
                                  tr("Rms Power:", "label for box containing a test result"),
                                  tr("Rms Current:", "label for box containing a test result"),
                                  tr("Rms Voltage:", "label for box containing a test result"),
                                  tr("Peak Voltage:", "label for box containing a test result"),
                                  tr("Crest Factor:", "label for box containing a test result")};
    m_boxes = ResultValueColumn::build(this, QStringLiteral("TestResultPowerCont"), 435, 473,
                                       EsuResultForm::powerQuantities(QStringLiteral("pc_"), captions));
}

TestResultPowerCont::~TestResultPowerCont() = default;

bool TestResultPowerCont::loadResult(QSqlQuery& query)
{
    Zv::PnqTestResultElementContPowerTest record;
    // When no element is read, showPower is skipped and the boxes keep their text.
    if (readStoredElement(query, &record))
        EsuResultForm::showPower(m_boxes, record);
    return false;
}
