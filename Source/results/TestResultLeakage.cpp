/*
 * Collects leakage results in one table, a line for each loadResult call. The first call sets up
 * the columns from its row's test id and later calls only append lines, so the rows given to one
 * widget share the column choice of the first. Cells hold plain values; four columns have
 * delegates of their own to present them.
 */
#include "results/TestResultLeakage.h"

#include "assets/MainsPolarityDelegate.h"
#include "assets/MaximumHeightTableWidget.h"
#include "assets/ResultACDCDelegate.h"
#include "assets/SfcDelegate.h"
#include "assets/StatusDelegate.h"
#include "database/ResultRow.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <QVariant>

TestResultLeakage::TestResultLeakage(QWidget* parent)
    : TestResultBase(parent)
{
    setObjectName(QStringLiteral("TestResultLeakage"));
    setWindowTitle(QStringLiteral("Form"));
    resize(344, 116);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_table = new MaximumHeightTableWidget(this);
    m_table->setObjectName(QStringLiteral("leakageResults"));
    layout->addWidget(m_table);
}

void TestResultLeakage::setUpColumns(int testId)
{
    m_table->setColumnCount(ColumnCount);
    m_table->setHorizontalHeaderLabels({
        tr("Status", "The pass/fail status of the leakage test"),
        tr("AP", "The applied part in the leakage test"),
        tr("Aux AP", "The auxilary applied part in the leakage test"),
        tr("Polarity", "The polarity of the leakage test"),
        tr("SFC", "The single fault condition in the leakage test"),
        tr("Limit (\u00B5A)", "The limits in the leakage test"),
        tr("Result (\u00B5A)", "The test measurement in the leakage test"),
        tr("AC/DC", "The AC/DC status in the leakage test")});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A view does not take ownership of its delegates, so the table is passed as their parent and
    // deletes them.
    m_table->setItemDelegateForColumn(StatusColumn, new StatusDelegate(m_table));
    m_table->setItemDelegateForColumn(PolarityColumn, new MainsPolarityDelegate(m_table));
    m_table->setItemDelegateForColumn(SfcColumn, new SfcDelegate(m_table));
    m_table->setItemDelegateForColumn(AcDcColumn, new ResultACDCDelegate(m_table));

    // The applied part columns: none for the earth, enclosure and equipment leakages, the
    // applied part for the patient leakages, both for the patient auxiliary leakage.
    bool ap = false;
    bool auxAp = false;
    // Test 71 shows AP only, 113 shows AP and Aux AP, and an id not listed shows neither.
    switch (testId) {
    case 71: case 72: case 81: case 82: case 84: case 85: case 96: case 98: case 99: case 112: case 114: case 115:
        ap = true;
        break;
    case 113:
        ap = true;
        auxAp = true;
        break;
    default:
        break;
    }
    m_table->setColumnHidden(ApColumn, !ap);
    m_table->setColumnHidden(AuxApColumn, !auxAp);
}

bool TestResultLeakage::loadResult(const ResultRow& row)
{
    // A column count of 0 marks a table not set up yet; without this test each further row would
    // create another set of delegates.
    if (m_table->columnCount() == 0)
        setUpColumns(row.testId);

    // The row count before the insertion is the new line's index: with two lines present the third
    // gets index 2.
    const int line = m_table->rowCount();
    m_table->insertRow(line);
    auto put = [&](int c, const QVariant& value) {
        auto* item = new QTableWidgetItem;
        item->setData(Qt::DisplayRole, value);
        // Without item flags the cell can be neither selected nor edited.
        item->setFlags(Qt::NoItemFlags);
        m_table->setItem(line, c, item);
    };
    auto putText = [&](int c, const QVariant& value) {
        // A null value leaves the cell without an item.
        if (!value.isNull())
            put(c, value.toString());
    };
    const QVariant& polarity = row.mainsPolarity;
    const QVariant& acDc = row.resultAcDc;
    put(StatusColumn, row.status.toInt());
    putText(ApColumn, row.patientConnection);
    putText(AuxApColumn, row.patientAuxConnection);
    // Null and false both become 0 here, whereas the AC/DC value below keeps them apart: null 0,
    // true 1, false 2.
    put(PolarityColumn, polarity.isNull() ? 0 : (polarity.toBool() ? 1 : 0));
    put(SfcColumn, row.singleFaultCondition.toInt());
    put(LimitColumn, limitText(row));
    put(ResultColumn, resultText(row));
    put(AcDcColumn, acDc.isNull() ? 0 : (acDc.toBool() ? 1 : 2));
    return false;
}
