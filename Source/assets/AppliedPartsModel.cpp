#include "assets/AppliedPartsModel.h"

#include "database/AppliedPartsBlob.h"
#include "database/Database.h"
#include "database/SqlQuery.h"
#include "support/MessageHandler.h"
#include "testerdata/PnqRecords.h"

#include <QDataStream>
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
    , m_database(database ? database : currentDatabase())
{
}

AppliedPartsModel::~AppliedPartsModel() = default;

void AppliedPartsModel::load(int assetId)
{
    beginResetModel();
    m_parts.clear();
    SqlQuery query(m_database->connection());
    query.prepare(QStringLiteral("SELECT Name,ConnectionClass,NumConnections FROM AppliedPart WHERE AssetId=:AssetId "
                                 "ORDER BY Connection ASC"));
    query.bindValue(QStringLiteral(":AssetId"), assetId);
    if (query.exec()) {
        while (query.next()) {
            AppliedPart part;
            part.name = query.value(0).toString();
            part.connectionClass = query.value(1).toInt();
            part.numConnections = quint8(query.value(2).toUInt());
            m_parts.append(part);
        }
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
    case 0:
        return part.name;
    case 1:
        return part.connectionClass;
    case 2:
        return int(part.numConnections);
    default:
        return QVariant();
    }
}
