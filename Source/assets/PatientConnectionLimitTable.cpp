#include "assets/PatientConnectionLimitTable.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QtMath>

namespace {
QString limitText(double value)
{
    return QStringLiteral("%1").arg(value, 0, 'g', -1);
}

double* limitOf(const QTableWidgetItem* item)
{
    return static_cast<double*>(item->data(Qt::UserRole).value<void*>());
}
} // namespace

PatientConnectionLimitTable::PatientConnectionLimitTable(QWidget* parent)
    : MaximumHeightTableWidget(parent)
{
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    const QStringList columns = {
        //: Column of the patient-connection limit table: limit with normal mains, AC
        tr("Mains Limit AC"),
        //: Column of the patient-connection limit table: limit with normal mains, DC
        tr("Mains Limit DC"),
        //: Column of the patient-connection limit table: limit under single fault, AC
        tr("SFC Limit AC"),
        //: Column of the patient-connection limit table: limit under single fault, DC
        tr("SFC Limit DC"),
        //: Column of the patient-connection limit table: limit with normal mains, AC and DC
        tr("Mains Limit"),
        //: Column of the patient-connection limit table: limit under single fault, AC and DC
        tr("SFC Limit"),
    };
    setColumnCount(columns.size());
    for (int column = 0; column < columns.size(); ++column)
        setHorizontalHeaderItem(column, new QTableWidgetItem(columns.at(column)));

    const QStringList rows = {
        //: Row of the patient-connection limit table: type B applied parts
        tr("B"),
        //: Row of the patient-connection limit table: type BF applied parts
        tr("BF"),
        //: Row of the patient-connection limit table: type CF applied parts
        tr("CF"),
    };
    setRowCount(rows.size());
    for (int row = 0; row < rows.size(); ++row)
        setVerticalHeaderItem(row, new QTableWidgetItem(rows.at(row)));

    for (int row = 0; row < rows.size(); ++row)
        hideRow(row);
    for (int column = 0; column < columns.size(); ++column)
        hideColumn(column);

    connect(this, &QTableWidget::itemChanged, this, &PatientConnectionLimitTable::cellChanged);
}

void PatientConnectionLimitTable::addLimit(double* limit, int connectionClass, int current, int condition)
{
    const int row = connectionClass - 1;
    const int singleFault = condition == 1 ? 0 : 1;
    int column = 0;
    switch (current) {
    case 1:
        column = singleFault ? 2 : 0;
        break;
    case 2:
        column = singleFault ? 3 : 1;
        break;
    default:
        column = singleFault ? 5 : 4;
        break;
    }
    showRow(row);
    showColumn(column);

    auto* item = new QTableWidgetItem(limitText(*limit));
    item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(limit)));
    setItem(row, column, item);
}

void PatientConnectionLimitTable::cellChanged(QTableWidgetItem* item)
{
    double* limit = limitOf(item);
    if (!limit)
        return; // a cell that holds no limit
    bool isNumber = false;
    const double value = item->data(Qt::DisplayRole).toDouble(&isNumber);
    if (!isNumber || !qIsFinite(value)) {
        // Put the limit back in the cell without reporting that as an edit.
        const QSignalBlocker blocker(this);
        item->setText(limitText(*limit));
        return;
    }
    *limit = value;
    emit variableModified();
}
