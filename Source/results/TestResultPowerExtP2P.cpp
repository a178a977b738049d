/*
 * Builds a column of eight captioned value boxes, the peak-to-peak voltage among them, and fills
 * it from a stored record. The public constructor delegates to the one that takes a form name,
 * which does all the building. loadResult then reads the element and has EsuResultForm::showP2P
 * write it to m_boxes.
 */
#include "results/TestResultPowerExtP2P.h"

#include "results/EsuResultForm.h"
#include "testerdata/PnqTestResultElementExtPowerTestP2P.h"

TestResultPowerExtP2P::TestResultPowerExtP2P(QWidget* parent)
    : TestResultPowerExtP2P(parent, QStringLiteral("TestResultPowerExtP2P"))
{
}

TestResultPowerExtP2P::TestResultPowerExtP2P(QWidget* parent, const QString& formName)
    : TestResultBase(parent)
{
    // Peak-to-peak is the seventh caption, index 6 counted from 0, and the m_boxes.at(6) call
    // below relies on that place: moving the caption means changing the index too.
    const QStringList captions = {tr("ESU Power Setting:", "Name of the user test"),
                                  tr("Load Resistance:", "The user result"),
                                  tr("Rms Power:", "label for box containing a test result"),
                                  tr("Rms Current:", "label for box containing a test result"),
                                  tr("Rms Voltage:", "label for box containing a test result"),
                                  tr("Peak Voltage:", "label for box containing a test result"),
                                  tr("Peak 2 Peak Voltage:"),
                                  tr("Crest Factor:", "label for box containing a test result")};
    m_boxes = ResultValueColumn::build(this, formName, 435, 473,
                                       EsuResultForm::p2pQuantities(QStringLiteral("pe_"), captions, tr("V")));
    // The peak-to-peak box takes typing; nothing keeps what is typed.
    m_boxes.at(6)->setReadOnly(false);
}

TestResultPowerExtP2P::~TestResultPowerExtP2P() = default;

bool TestResultPowerExtP2P::loadResult(QSqlQuery& query)
{
    Zv::PnqTestResultElementExtPowerTestP2P record;
    // A failed read leaves the boxes untouched.
    if (readStoredElement(query, &record))
        EsuResultForm::showP2P(m_boxes, record);
    return false;
}
