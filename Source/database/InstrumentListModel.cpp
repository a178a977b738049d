/*
 * Fills a query model with the instruments in the order of their Ids, through WindowRead, and
 * remembers whether that read was refused.
 */
#include "database/InstrumentListModel.h"

#include "database/Database.h"
#include "database/WindowRead.h"

#include <QSqlError>

InstrumentListModel::InstrumentListModel(QObject* parent)
    : QSqlQueryModel(parent)
{
}

bool InstrumentListModel::refresh(Database& database)
{
    const WindowRead::Outcome outcome =
        //: What could not be read when another program holds the database
        WindowRead::run(database.connection(), tr("the test instruments"), [this, &database]() {
            setQuery(QStringLiteral("SELECT Id,InstrumentType,SerialNo FROM Instrument ORDER BY Id"),
                     database.connection());
            // With SQLite, which reports no result size, the model loads rows in batches; the loop
            // reads to the end.
            while (canFetchMore())
                fetchMore();
            return !lastError().isValid();
        });
    // Tells a refusal from a failed read, since both return false.
    m_refused = outcome == WindowRead::Refused;
    return outcome == WindowRead::Read;
}

bool InstrumentListModel::readRefused() const
{
    return m_refused;
}
