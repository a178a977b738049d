// The applied parts of an asset: the parts of the device that touch the patient.

#include "database/Database.h"

#include "database/KeptStatement.h"
#include "database/RowOperationLog.h"
#include "database/RowStatements.h"
#include "database/SqlQuery.h"

#include "testerdata/PatientConnectionTypeString.h"
#include "testerdata/PnqAppliedPartEntry.h"

#include <limits>

// Reads an asset's applied part rows as one short text, deletes them all, or inserts a new set.
// Inserting leaves existing rows in place, so replacing a set takes the delete first. Both writers
// return -1 before touching the table when the SQL status is already bad; the reader does not look
// at the status and gives an empty text for no rows or a failed query.
QString Database::appliedPartSummary(int assetId)
{
    SqlQuery query(connection());
    query.setForwardOnly(true);
    // Grouping by number as well as class makes each total a plain product: three rows of 2
    // connections give 6. Rows of the same class with another number get a bracket of their own.
    query.prepare(QStringLiteral("SELECT ConnectionClass,NumConnections,COUNT(Id) FROM AppliedPart "
                                 "WHERE AssetId=:AssetId GROUP BY ConnectionClass,NumConnections"));
    query.bindValue(QStringLiteral(":AssetId"), assetId);
    QString summary;
    if (!query.execOrReport())
        return summary;
    while (query.next()) {
        // The import keeps any 32-bit number of connections; the product is taken in 64 bits
        // and held at the largest value when even that would overflow.
        qint64 connections = 0;
        if (__builtin_mul_overflow(query.value(1).toLongLong(), query.value(2).toLongLong(), &connections))
            connections = std::numeric_limits<qint64>::max();
        summary += QStringLiteral("[%1%2] ")
                       .arg(connections)
                       .arg(Zv::PatientConnectionTypeString::toString(query.value(0).toInt(), true));
    }
    return summary;
}

int Database::deleteAppliedParts(int assetId)
{
    ROW_OPERATION_LOG("Database::deleteAppliedParts");
    if (!sqlStatus())
        return -1;

    static const KeptStatement remove(QStringLiteral("DELETE FROM AppliedPart WHERE AssetId=:AssetId"));
    return RowStatements::rowsChanged(*this, reusableQuery(remove), {assetId});
}

int Database::createAppliedParts(int assetId, const QVector<Zv::PnqAppliedPartEntry>& entries)
{
    ROW_OPERATION_LOG("Database::createAppliedParts");
    if (!sqlStatus())
        return -1;

    int inserted = 0;
    // An entry with 0 connections ends the list even if later ones are filled, and entries past
    // the tenth are ignored: connections of 3, 0, 2 store one row and return 1.
    for (int index = 0; index < qMin(entries.size(), 10) && entries.at(index).numberOfConnections != 0; ++index) {
        const Zv::PnqAppliedPartEntry& entry = entries.at(index);
        static const KeptInsert insert(QStringLiteral("AppliedPart"),
                                       {QStringLiteral("AssetId"), QStringLiteral("Name"),
                                        QStringLiteral("ConnectionClass"), QStringLiteral("Connection"),
                                        QStringLiteral("NumConnections")});
        // The entry's position, counted from 0, is stored as Connection. On a failure the rows
        // already inserted are not taken back here.
        if (RowStatements::rowsChanged(*this, insert.query(*this),
                                       {assetId, entry.name, entry.connectionClass, index, entry.numberOfConnections})
            < 0)
            return -1;
        ++inserted;
    }
    return inserted;
}
