// The test instruments as the instruments dialog lists, edits and removes them.

#include "database/Database.h"

#include "database/ColumnChanges.h"
#include "database/InstrumentSettings.h"
#include "database/DatabaseTransaction.h"
#include "database/RowKey.h"
#include "database/SqlQuery.h"

Database::EditOutcome Database::updateInstrumentSettings(int instrumentId, const InstrumentSettings& shown,
                                                         const InstrumentSettings& edited)
{
    ColumnChanges update(QStringLiteral("Instrument"));
    update.setWhenChanged(QStringLiteral("InstrumentType"), shown.instrumentType, edited.instrumentType);
    // A serial number shown with blanks around it (stored so by an earlier version) is stored in
    // its key form, so that a download finds the instrument again.
    const QString serialKey = RowKey::keyText(edited.serialNo);
    if (edited.serialNo != shown.serialNo || edited.serialNo != serialKey)
        update.set(QStringLiteral("SerialNo"), serialKey);
    update.setWhenChanged(QStringLiteral("BaudRate"), shown.baudRate, edited.baudRate);
    update.setWhenChanged(QStringLiteral("DataBits"), shown.dataBits, edited.dataBits);
    update.setWhenChanged(QStringLiteral("Parity"), shown.parity, edited.parity);
    update.setWhenChanged(QStringLiteral("StopBits"), shown.stopBits, edited.stopBits);
    if (update.isEmpty())
        return EditOutcome::Stored;
    const int changed = update.run(*this, instrumentId);
    if (changed < 0)
        return EditOutcome::Failed;
    return changed == 0 ? EditOutcome::Gone : EditOutcome::Stored;
}

bool Database::deleteInstrument(int instrumentId)
{
    return DatabaseTransaction::runAndEnd(this, [this, instrumentId]() {
        SqlQuery query(connection());
        query.prepare(QStringLiteral("DELETE FROM Instrument WHERE Id=:Id"));
        query.bindValue(QStringLiteral(":Id"), instrumentId);
        return query.execOrReport();
    });
}
