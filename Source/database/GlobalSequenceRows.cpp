/*
 * Reads the sequence rows of one instrument type over the database's own connection and records
 * the outcome in its SQL status.
 */
#include "database/GlobalSequenceRows.h"

#include "database/Database.h"
#include "database/SqlQuery.h"

#include <QVariant>

namespace GlobalSequenceRows {

QVector<Row> ofInstrumentType(Database& database, int instrumentType)
{
    QVector<Row> rows;
    SqlQuery query(database.connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT Id, Name, Data FROM GlobalTestSequence WHERE InstrumentType = :InstrumentType"));
    query.bindValue(QStringLiteral(":InstrumentType"), instrumentType);
    const bool ok = query.execOrReport();
    // Combined with the old status, so that a success here does not hide an earlier failure.
    database.setSqlStatus(database.sqlStatus() && ok);
    while (ok && query.next())
        rows.append({query.value(0).toInt(), query.value(1).toString(), query.value(2).toByteArray()});
    return rows;
}

} // namespace GlobalSequenceRows
