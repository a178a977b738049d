#pragma once

#include "assets/AppliedPart.h"

#include <QAbstractTableModel>
#include <QList>

class Database;

// The applied parts of one asset as a table: name, connection class, number of connections.
// The order of the rows is data: the parts take the tester's connections in that order.
class AppliedPartsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // On the given database, or on the current one when none is given.
    explicit AppliedPartsModel(Database* database = nullptr);
    ~AppliedPartsModel() override;

    // Replaces the list by the asset's stored parts, in their stored order.
    void load(int assetId);
    // The applied-parts blob of a result set: a 32-bit count, then ten entries (the parts,
    // then empty ones). An asset with more than ten parts keeps the first ten: the user is
    // warned which were left out and the result is false.
    bool toByteArray(QByteArray& blob) const;

    // Makes the database layer's migration of 2.0 data write its blobs through this model.
    static void useForDatabaseMigration();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<AppliedPart> m_parts;
    bool m_editable;
    Database* m_database;
};
