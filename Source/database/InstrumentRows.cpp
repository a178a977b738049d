/*
 * Reads one instrument's settings and finds whether a type and serial number would collide with
 * another instrument. The check first compares them with the stored row through settings, then
 * searches with the key that findKey supplies.
 */
#include "database/InstrumentRows.h"

#include "database/Database.h"
#include "database/RowKey.h"
#include "database/SqlQuery.h"

namespace InstrumentRows {

std::optional<InstrumentSettings> settings(Database& database, int instrumentId)
{
    SqlQuery query(database.connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT InstrumentType,SerialNo,BaudRate,DataBits,Parity,StopBits FROM Instrument WHERE Id=:Id"));
    query.bindValue(QStringLiteral(":Id"), instrumentId);
    if (!query.execOrReport() || !query.next())
        return std::nullopt;
    InstrumentSettings row;
    row.instrumentType = query.value(QStringLiteral("InstrumentType")).toInt();
    row.serialNo = query.value(QStringLiteral("SerialNo")).toString();
    row.baudRate = query.value(QStringLiteral("BaudRate")).toInt();
    row.dataBits = query.value(QStringLiteral("DataBits")).toInt();
    row.parity = query.value(QStringLiteral("Parity")).toInt();
    row.stopBits = query.value(QStringLiteral("StopBits")).toInt();
    return row;
}

const RowKey& findKey()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const RowKey find(QStringLiteral("SELECT Id FROM Instrument"),
                             {{"InstrumentType", RowKey::Value}, {"SerialNo", RowKey::Text}}, QStringLiteral("ORDER BY Id"));
    return find;
}

int serialNoClash(Database& database, int instrumentId, int instrumentType, const QString& serialNo)
{
    if (RowKey::keyText(serialNo).isEmpty())
        return 0;
    if (instrumentId > 0) {
        const std::optional<InstrumentSettings> stored = settings(database, instrumentId);
        // Example: instruments 3 and 7 already share a type and key; saving 7 with a new baud rate
        // ends here with 0 instead of reporting 3.
        if (stored && stored->instrumentType == instrumentType && RowKey::sameKey(stored->serialNo, serialNo))
            return 0;
    }
    // The values follow the order of the columns in findKey: type, then serial number.
    return findKey().otherId(database, instrumentId, {instrumentType, serialNo});
}

} // namespace InstrumentRows
