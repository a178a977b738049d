#include "assets/AppliedPartsModel.h"

#include "database/AppliedPartRows.h"
#include "database/AppliedPartsBlob.h"
#include "database/ColumnChanges.h"
#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/ResultSetRows.h"
#include "database/SqlQuery.h"
#include "core/Accessors.h"
#include "core/MainWindowObject.h"
#include "support/MessageHandler.h"
#include "support/UserQuestion.h"
#include "testerdata/PnqRecords.h"

#include <QDataStream>
#include <QSet>
#include <QVector>
#include <QStringList>

namespace {
const int kBlobEntries = 10;

// One applied-part entry, in the form the tester's records use.
void writeEntry(QDataStream& stream, const AppliedPart& part)
{
    Zv::PnqAppliedPartEntry entry;
    entry.numberOfConnections = part.numConnections;
    entry.connectionClass = part.connectionClass;
    entry.name = part.name;
    Zv::writeAppliedPartEntry(stream, entry);
}
} // namespace

AppliedPartsModel::AppliedPartsModel(Database* database)
    : QAbstractTableModel(nullptr)
    , m_editable(false)
    , m_database(database)
{
}

AppliedPartsModel::~AppliedPartsModel() = default;

void AppliedPartsModel::load(int assetId)
{
    beginResetModel();
    m_parts.clear();
    m_loaded.clear();
    m_loadedAssetId = assetId;
    for (const AppliedPartRows::Row& row : AppliedPartRows::ofAsset(m_database->connection(), assetId)) {
        AppliedPart part;
        part.name = row.name;
        part.connectionClass = row.connectionClass;
        part.numConnections = quint8(row.numConnections);
        part.storedId = row.id;
        m_parts.append(part);
        m_loaded.insert(row.id, row);
    }
    endResetModel();
}

void AppliedPartsModel::loadResultSet(int resultSetId)
{
    beginResetModel();
    m_parts.clear();
    m_loaded.clear();
    m_loadedAssetId = 0;
    fromByteArray(ResultSetRows::appliedPartsData(m_database->connection(), resultSetId));
    endResetModel();
}

void AppliedPartsModel::fromByteArray(const QByteArray& blob)
{
    beginResetModel();
    QDataStream stream(blob);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    quint32 count = 0; // not used: the entries end at the first without connections
    stream >> count;
    QVector<Zv::PnqAppliedPartEntry> entries;
    Zv::readAppliedPartEntries(stream, entries);
    for (const Zv::PnqAppliedPartEntry& entry : qAsConst(entries)) {
        if (entry.numberOfConnections == 0)
            break;
        AppliedPart part;
        part.numConnections = quint8(entry.numberOfConnections);
        part.connectionClass = entry.connectionClass;
        part.name = entry.name;
        m_parts.append(part);
    }
    endResetModel();
}

bool AppliedPartsModel::toByteArray(QByteArray& blob) const
{
    // The blob and every reader of it hold ten entries; the parts after the tenth are left out
    // and the user is told which.
    const int kept = qMin(m_parts.size(), kBlobEntries);
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << qint32(kept);
    for (int i = 0; i < kBlobEntries; ++i)
        writeEntry(stream, i < kept ? m_parts.at(i) : AppliedPart());
    if (kept == m_parts.size())
        return true;

    QStringList leftOut;
    for (int i = kept; i < m_parts.size(); ++i)
        leftOut << m_parts.at(i).name;
    Zv::showWarning(0,
                    tr("This asset has %1 applied parts; the results of a test keep only the first %2. "
                       "Not kept: %3.",
                       "User report when an asset's applied parts are stored with a result; %1 is their number, "
                       "%2 the number kept, %3 the names of the parts left out")
                        .arg(m_parts.size())
                        .arg(kBlobEntries)
                        .arg(leftOut.join(QStringLiteral(", "))),
                    __FILE__, __LINE__);
    return false;
}

bool AppliedPartsModel::save(int assetId)
{
    m_saveOutcome = Database::EditOutcome::Failed;
    DatabaseTransaction transaction(m_database);
    if (!transaction.isOpen())
        return false;

    const int total = totalConnections();
    if (total > MaxConnections) {
        //: The %%1 character will be replaced with the actual number of connections
        showRefusal(tr("You have specified more connections than are available.\nReduce the number of connections "
                       "from %1 to 10.")
                        .arg(total));
        return false;
    }
    for (int i = 0; i < m_parts.size(); ++i) {
        if (m_parts.at(i).numConnections == 0)
            continue;
        for (int j = i + 1; j < m_parts.size(); ++j) {
            if (m_parts.at(j).numConnections != 0
                && m_parts.at(i).name.compare(m_parts.at(j).name, Qt::CaseInsensitive) == 0) {
                //: Message box when the user applies applied parts of which two have the same name
                showRefusal(tr("More than one applied part has the same name. Please ensure all applied parts have "
                               "unique names."));
                return false;
            }
        }
    }

    // Parts of another asset (the list loaded for none, or copied to a new asset) replace its
    // stored ones whole.
    const bool replacing = assetId != m_loadedAssetId;
    if (replacing && m_database->deleteAppliedParts(assetId) < 0)
        return false;
    const QHash<int, AppliedPartRows::Row> loaded = replacing ? QHash<int, AppliedPartRows::Row>() : m_loaded;
    // Each part's row, taken by the model only once all is stored.
    QVector<int> ids(m_parts.size(), 0);
    for (int row = 0; row < m_parts.size(); ++row)
        ids[row] = replacing ? 0 : m_parts.at(row).storedId;

    // Of the parts read from the asset only what the user changed is written, each by its own
    // row: a part the user left as it was keeps what another copy of the program stored meanwhile.
    const auto failed = [this]() {
        m_database->setSqlStatus(false);
        return false;
    };
    // A part left without connections is not stored: its row goes, and a later save inserts it anew.
    QSet<int> kept;
    for (int row = 0; row < m_parts.size(); ++row) {
        if (m_parts.at(row).numConnections == 0)
            ids[row] = 0;
        else if (ids.at(row) > 0)
            kept.insert(ids.at(row));
    }
    // A part read from the asset that another copy of the program removed meanwhile is not made
    // anew, nor are the others stored around it: the list shown is no longer the asset's.
    if (!kept.isEmpty()) {
        const std::optional<QSet<int>> standing = AppliedPartRows::idsOfAsset(m_database->connection(), assetId);
        if (!standing)
            return failed();
        if (!standing->contains(kept)) {
            m_saveOutcome = Database::EditOutcome::Gone;
            return failed();
        }
    }
    SqlQuery remove(m_database->connection());
    remove.prepare(QStringLiteral("DELETE FROM AppliedPart WHERE Id=:Id"));
    for (auto part = loaded.constBegin(); part != loaded.constEnd(); ++part) {
        if (kept.contains(part.key()))
            continue;
        remove.bindValue(QStringLiteral(":Id"), part.key());
        if (!remove.execOrReport())
            return failed();
    }

    SqlQuery insert(m_database->connection());
    insert.prepareInsert(QStringLiteral("AppliedPart"),
                         {QStringLiteral("AssetId"), QStringLiteral("Name"), QStringLiteral("ConnectionClass"),
                          QStringLiteral("Connection"), QStringLiteral("NumConnections")},
                         m_database->type());
    QHash<int, AppliedPartRows::Row> stored;
    for (int row = 0; row < m_parts.size(); ++row) {
        const AppliedPart& part = m_parts.at(row);
        if (part.numConnections == 0)
            continue;
        // The row's place in the list, counting the rows not stored: loading orders by it.
        AppliedPartRows::Row now{part.name, part.connectionClass, int(part.numConnections), ids.at(row), row};
        if (now.id > 0) {
            const AppliedPartRows::Row shown = loaded.value(now.id);
            ColumnChanges update(QStringLiteral("AppliedPart"));
            update.setWhenChanged(QStringLiteral("Name"), shown.name, now.name);
            update.setWhenChanged(QStringLiteral("ConnectionClass"), shown.connectionClass, now.connectionClass);
            update.setWhenChanged(QStringLiteral("NumConnections"), shown.numConnections, now.numConnections);
            update.setWhenChanged(QStringLiteral("Connection"), shown.connection, now.connection);
            if (update.run(*m_database, now.id) < 0)
                return failed();
        } else {
            insert.bindValue(QStringLiteral(":AssetId"), assetId);
            insert.bindValue(QStringLiteral(":Name"), part.name);
            insert.bindValue(QStringLiteral(":ConnectionClass"), part.connectionClass);
            insert.bindValue(QStringLiteral(":Connection"), row);
            insert.bindValue(QStringLiteral(":NumConnections"), int(part.numConnections));
            if (!insert.execOrReport())
                return failed();
            now.id = insert.insertId(m_database->type());
            ids[row] = now.id;
        }
        stored.insert(now.id, now);
    }
    // A second save compares with what this one stored.
    for (int row = 0; row < m_parts.size(); ++row)
        m_parts[row].storedId = ids.at(row);
    m_loaded = stored;
    m_loadedAssetId = assetId;
    m_saveOutcome = Database::EditOutcome::Stored;
    return true;
}

Database::EditOutcome AppliedPartsModel::saveOutcome() const
{
    return m_saveOutcome;
}

void AppliedPartsModel::showRefusal(const QString& text) const
{
    Zv::UserQuestion box;
    box.parent = mainWindowObject();
    box.text = text;
    Zv::askUser(box);
}

void AppliedPartsModel::insertPart(int position)
{
    beginResetModel();
    AppliedPart part;
    //: Name of an applied part the user has just added
    part.name = tr("New Ap Module");
    part.connectionClass = 1;
    part.numConnections = 1;
    m_parts.insert(qBound(0, position, m_parts.size()), part);
    endResetModel();
}

void AppliedPartsModel::removePart(int row)
{
    beginResetModel();
    if (row >= 0 && row < m_parts.size())
        m_parts.removeAt(row);
    endResetModel();
}

void AppliedPartsModel::movePart(int from, int to)
{
    if (from < 0 || from >= m_parts.size() || to < 0 || to >= m_parts.size())
        return;
    // The destination is the row the part lands ahead of, counted before the move.
    if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), from < to ? to + 1 : to))
        return;
    m_parts.move(from, to);
    endMoveRows();
}

int AppliedPartsModel::totalConnections() const
{
    int total = 0;
    for (const AppliedPart& part : m_parts)
        total += part.numConnections;
    return total;
}

void AppliedPartsModel::setEditable(bool editable)
{
    m_editable = editable;
}

void AppliedPartsModel::useForDatabaseMigration()
{
    setAppliedPartsBlobWriter([](Database* database, int assetId) {
        AppliedPartsModel model(database);
        model.load(assetId);
        QByteArray blob;
        model.toByteArray(blob);
        return blob;
    });
}

int AppliedPartsModel::rowCount(const QModelIndex&) const
{
    return m_parts.size();
}

int AppliedPartsModel::columnCount(const QModelIndex&) const
{
    return 3;
}

QVariant AppliedPartsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_parts.size() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const AppliedPart& part = m_parts.at(index.row());
    switch (index.column()) {
    case NameColumn:
        return part.name;
    case ConnectionClassColumn:
        return part.connectionClass;
    case NumConnectionsColumn:
        return int(part.numConnections);
    default:
        return QVariant();
    }
}

bool AppliedPartsModel::setData(const QModelIndex& index, const QVariant& value, int)
{
    if (!index.isValid() || index.row() >= m_parts.size())
        return false;
    AppliedPart& part = m_parts[index.row()];
    switch (index.column()) {
    case NameColumn:
        part.name = value.toString().left(MaxNameLength);
        break;
    case ConnectionClassColumn:
        part.connectionClass = value.toInt();
        break;
    case NumConnectionsColumn:
        part.numConnections = quint8(value.toInt());
        break;
    default:
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

QVariant AppliedPartsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case NameColumn:
        //: Header of the applied parts table
        return tr("Name");
    case ConnectionClassColumn:
        //: Header of the applied parts table
        return tr("Connection Class");
    case NumConnectionsColumn:
        //: Header of the applied parts table
        return tr("Num Connections");
    default:
        return QVariant();
    }
}

Qt::ItemFlags AppliedPartsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsEnabled;
    Qt::ItemFlags result = QAbstractTableModel::flags(index);
    if (m_editable)
        result |= Qt::ItemIsEditable;
    return result;
}
