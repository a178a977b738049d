#pragma once

#include <QIdentityProxyModel>

// The instrument list of an upload over a list of instrument families (InstrumentTypeModel):
// the older defibrillator analyser has no upload, so its entry cannot be chosen.
class UploadInstrumentModel : public QIdentityProxyModel
{
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
