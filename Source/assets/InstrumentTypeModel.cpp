/*
 * Serves a constant array of type values as list rows, plus one optional row at the end for a
 * value the array lacks. The one field m_heldType decides both whether that row exists and what it
 * yields; setHeldType changes it between the model's change signals, so attached views stay in
 * step.
 */
#include "assets/InstrumentTypeModel.h"

#include "testerdata/Enumerations.h"
#include "testerdata/InstrumentTypeString.h"

#include <algorithm>
#include <iterator>

namespace {
// The position in this array is the row number, so reordering it reorders the list.
const int kTypes[] = {
    Zv::InstrumentTX6TX8, Zv::InstrumentTX6TX8Plus, Zv::InstrumentPresk,        Zv::InstrumentOxlet,
    Zv::InstrumentMerrit, Zv::InstrumentEsaEx9,     Zv::InstrumentEsaEx9Plus,   Zv::InstrumentCalvor,
    Zv::InstrumentDextan, Zv::InstrumentIrvena,     Zv::InstrumentDextanDX7,
};
const int kRows = int(sizeof(kTypes) / sizeof(kTypes[0]));
} // namespace

InstrumentTypeModel::InstrumentTypeModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int InstrumentTypeModel::rowCount(const QModelIndex& /*parent*/) const
{
    return m_heldType ? kRows + 1 : kRows;
}

QVariant InstrumentTypeModel::data(const QModelIndex& index, int role) const
{
    const int type = typeOfRow(index.row());
    // Must come before the plain display case, which would otherwise answer for the held row
    // without its mark.
    if (role == Qt::DisplayRole && m_heldType && index.row() == kRows)
        //: Instrument type box: the type an instrument was stored with, which the box offers no
        //: entry of its own for (a model of a family, as a download stored it); %1 the instrument name
        return tr("%1 (as stored)").arg(Zv::InstrumentTypeString::distinctName(type));
    if (role == Qt::DisplayRole)
        return Zv::InstrumentTypeString::toString(type);
    if (role == Qt::UserRole)
        return type;
    return QVariant();
}

Qt::ItemFlags InstrumentTypeModel::flags(const QModelIndex& /*index*/) const
{
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

int InstrumentTypeModel::typeForRow(int row)
{
    return row >= 0 && row < kRows ? kTypes[row] : 0;
}

int InstrumentTypeModel::typeOfRow(int row) const
{
    return m_heldType && row == kRows ? m_heldType : typeForRow(row);
}

void InstrumentTypeModel::setHeldType(int type)
{
    const bool listed = std::find(std::begin(kTypes), std::end(kTypes), type) != std::end(kTypes);
    // A listed value counts as 0, nothing to hold: with 2048 held, 4096 rewrites the row in place,
    // while 1 or 0 removes it.
    const int held = listed ? 0 : type;
    if (held == m_heldType)
        return;
    if (m_heldType && held) {
        m_heldType = held;
        emit dataChanged(index(kRows), index(kRows));
    } else if (held) {
        beginInsertRows(QModelIndex(), kRows, kRows);
        // rowCount() follows this field, so it has to change between the begin and end calls.
        m_heldType = held;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), kRows, kRows);
        m_heldType = 0;
        endRemoveRows();
    }
}
