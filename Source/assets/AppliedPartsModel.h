#pragma once

#include "assets/AppliedPart.h"
#include "database/AppliedPartRows.h"
#include "database/Database.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>

// The applied parts of one asset as a table: name, connection class, number of connections.
// The order of the rows is data: the parts take the tester's connections in that order.
class AppliedPartsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { NameColumn = 0, ConnectionClassColumn = 1, NumConnectionsColumn = 2 };
    // Connections the tester offers, and so the most an asset's stored parts may occupy.
    static const int MaxConnections = 10;
    // Longest name the applied-parts blob and the tester records carry intact.
    static const int MaxNameLength = 25;

    // On the given database; a model given none (null) only holds, reads and writes blobs:
    // load, loadResultSet and save need a database.
    explicit AppliedPartsModel(Database* database);
    ~AppliedPartsModel() override;

    // Replaces the list by the asset's stored parts, in their stored order.
    void load(int assetId);
    // Replaces the list by the parts in the applied-parts blob of a result set.
    void loadResultSet(int resultSetId);
    // Appends the parts a blob holds: its entries up to the first without connections.
    void fromByteArray(const QByteArray& blob);
    // The applied-parts blob of a result set: a 32-bit count, then ten entries (the parts,
    // then empty ones). An asset with more than ten parts keeps the first ten: the user is
    // warned which were left out and the result is false.
    bool toByteArray(QByteArray& blob) const;
    // Checks the parts (at most ten connections in all, names unique ignoring case) and stores
    // those with connections under the asset, in one transaction: of the asset's parts load read,
    // only the fields the user changed of each (a part removed, or left without connections, is
    // deleted; a new one inserted), so that what the user left as it was keeps what another copy
    // of the program stored meanwhile; parts loaded for another asset (or none) replace its
    // stored ones. False, with a message and nothing written, when a check refused them; false
    // also when a statement failed (reported by the query).
    bool save(int assetId);
    // What the last save found: Stored; Gone where a part it read from the asset and would keep
    // is no longer stored (another copy of the program removed it): nothing was stored and the
    // user is yet to be told; Failed where a check or a statement refused it (told).
    Database::EditOutcome saveOutcome() const;

    // A new part "New Ap Module" (class B, one connection) ahead of the row at the position;
    // the row count appends.
    void insertPart(int position);
    void removePart(int row);
    // Moves one part, announced as a row move.
    void movePart(int from, int to);

    // Sum of the numbers of connections of all rows.
    int totalConnections() const;
    void setEditable(bool editable);

    // Makes the database layer's migration of 2.0 data write its blobs through this model.
    static void useForDatabaseMigration();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Any role: the name (cut to MaxNameLength characters), the class, or the number of
    // connections cut to its low 8 bits.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    // Shows a refusal of save on the main window.
    void showRefusal(const QString& text) const;

    QList<AppliedPart> m_parts;
    // The rows load read (or the last save stored) by their id, and the asset they belong to.
    QHash<int, AppliedPartRows::Row> m_loaded;
    int m_loadedAssetId = 0;
    bool m_editable;
    Database* m_database;
    Database::EditOutcome m_saveOutcome = Database::EditOutcome::Stored;
};
