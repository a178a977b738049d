#pragma once

#include <QAbstractListModel>

// The instrument families a user can choose, as a fixed list of eleven rows: display text the
// family's instrument name, user-role data its instrument-type value.
class InstrumentTypeModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit InstrumentTypeModel(QObject* parent = nullptr);

    // 11 for any parent.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display role: the instrument name; user role: the value as an int; else invalid. The
    // index is not checked: a row outside the list gives value 0 and the name of 0.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The instrument-type value of a row; 0 outside 0 to 10.
    static int typeForRow(int row);
};
