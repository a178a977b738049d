#include "database/InstrumentRows.h"

#include "database/Database.h"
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

} // namespace InstrumentRows
