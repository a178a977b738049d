// The test instruments as the instruments dialog lists, edits and removes them.

#include "database/Database.h"

#include "database/DatabaseTransaction.h"
#include "database/RowKey.h"
#include "database/SqlQuery.h"

Database::EditOutcome Database::updateInstrumentSettings(int instrumentId, int instrumentType,
                                                         const QString& serialNo, int baudRate, int dataBits,
                                                         int parity, int stopBits)
{
    SqlQuery query(connection());
    query.prepare(QStringLiteral("UPDATE Instrument SET InstrumentType=:InstrumentType,SerialNo=:SerialNo,"
                                 "BaudRate=:BaudRate,DataBits=:DataBits,Parity=:Parity,StopBits=:StopBits "
                                 "WHERE Id=:Id"));
    query.bindValue(QStringLiteral(":InstrumentType"), instrumentType);
    query.bindValue(QStringLiteral(":SerialNo"), RowKey::keyText(serialNo));
    query.bindValue(QStringLiteral(":BaudRate"), baudRate);
    query.bindValue(QStringLiteral(":DataBits"), dataBits);
    query.bindValue(QStringLiteral(":Parity"), parity);
    query.bindValue(QStringLiteral(":StopBits"), stopBits);
    query.bindValue(QStringLiteral(":Id"), instrumentId);
    if (!query.execOrReport())
        return EditOutcome::Failed;
    return query.numRowsAffected() == 0 ? EditOutcome::Gone : EditOutcome::Stored;
}

void Database::deleteInstrument(int instrumentId)
{
    DatabaseTransaction transaction(this);
    if (!transaction.isOpen())
        return;
    SqlQuery query(connection());
    query.prepare(QStringLiteral("DELETE FROM Instrument WHERE Id=:Id"));
    query.bindValue(QStringLiteral(":Id"), instrumentId);
    query.execOrReport();
}
