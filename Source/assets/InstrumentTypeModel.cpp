#include "assets/InstrumentTypeModel.h"

#include "testerdata/Enumerations.h"
#include "testerdata/InstrumentTypeString.h"

namespace {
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
    return kRows;
}

QVariant InstrumentTypeModel::data(const QModelIndex& index, int role) const
{
    const int type = typeForRow(index.row());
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
