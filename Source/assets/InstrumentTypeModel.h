#pragma once

#include <QAbstractListModel>

// The instrument families a user can choose, as a fixed list of eleven rows: display text the
// family's instrument name, user-role data its instrument-type value. A stored value that has no
// row of its own (2, 2048 and 4096, which downloads store, or a value of no family) can be held
// in a twelfth row after them, so that a box shows it and gives it back.
class InstrumentTypeModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit InstrumentTypeModel(QObject* parent = nullptr);

    // 11 for any parent, 12 while a value is held.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Display role: the instrument name (of the held row, the name marked as the stored type);
    // user role: the value as an int; else invalid. The index is not checked: a row outside the
    // list gives value 0 and the name of 0.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The instrument-type value of a row of the fixed list; 0 outside 0 to 10.
    static int typeForRow(int row);

    // Holds a stored value in the row after the fixed list when it has no row there and is not
    // 0; any other value removes the held row.
    void setHeldType(int type);

private:
    int typeOfRow(int row) const;

    int m_heldType = 0;
};
