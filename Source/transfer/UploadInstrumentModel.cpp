/*
 * Takes the enabled and selectable flags from the entry whose Qt::UserRole value is 256; other
 * entries keep the source model's flags.
 */
#include "transfer/UploadInstrumentModel.h"

namespace {
const int OlderDefibrillatorAnalyser = 256;
} // namespace

Qt::ItemFlags UploadInstrumentModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags flags = QIdentityProxyModel::flags(index);
    if (index.data(Qt::UserRole).toInt() == OlderDefibrillatorAnalyser)
        return flags & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return flags;
}
