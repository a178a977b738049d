#include "database/StoreRefusal.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

namespace {
// The property of the connection's driver that keeps its last refusal: the driver lives as long
// as its connection and belongs to the thread that uses it.
const char* const lastRefusalProperty = "orvalisLastStoreRefusal";

// SQLite's primary result codes (the low byte of an extended one).
enum SqliteCode {
    SqlitePerm = 3,
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteNoMem = 7,
    SqliteReadOnly = 8,
    SqliteIoErr = 10,
    SqliteCorrupt = 11,
    SqliteFull = 13,
    SqliteCantOpen = 14,
    SqliteProtocol = 15,
    SqliteAuth = 23,
    SqliteNotADb = 26,
};
} // namespace

StoreRefusal::Kind StoreRefusal::kindOf(const QSqlError& error, const QSqlDriver* driver)
{
    if (error.type() == QSqlError::NoError)
        return None;
    if (!driver || driver->dbmsType() != QSqlDriver::SQLite)
        return OfTheChange;
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok)
        return OfTheChange;
    switch (code) {
    case SqliteFull:
        return DiskFull;
    case SqliteReadOnly:
    case SqliteCantOpen:
    case SqlitePerm:
    case SqliteAuth:
        return ReadOnly;
    case SqliteBusy:
    case SqliteLocked:
    case SqliteProtocol:
        return Busy;
    case SqliteIoErr:
    case SqliteCorrupt:
    case SqliteNotADb:
    case SqliteNoMem:
        return Failing;
    default:
        return OfTheChange;
    }
}

bool StoreRefusal::refusesEveryChange(Kind kind)
{
    return kind != None && kind != OfTheChange;
}

void StoreRefusal::note(const QSqlError& error, const QSqlDriver* driver)
{
    if (!driver)
        return;
    // The driver is the connection's own; only its property is changed.
    const_cast<QSqlDriver*>(driver)->setProperty(lastRefusalProperty, int(kindOf(error, driver)));
}

void StoreRefusal::clear(const QSqlDatabase& connection)
{
    if (QSqlDriver* driver = connection.driver())
        driver->setProperty(lastRefusalProperty, QVariant());
}

StoreRefusal::Kind StoreRefusal::last(const QSqlDatabase& connection)
{
    const QSqlDriver* driver = connection.driver();
    return driver ? Kind(driver->property(lastRefusalProperty).toInt()) : None;
}

QString StoreRefusal::causeText(Kind kind)
{
    switch (kind) {
    case DiskFull:
        //: Cause of a stop, following "because"
        return tr("the disk that holds the database is full");
    case ReadOnly:
        //: Cause of a stop, following "because"
        return tr("the database cannot be written");
    case Busy:
        //: Cause of a stop, following "because"
        return tr("another program holds the database");
    case Failing:
        //: Cause of a stop, following "because"
        return tr("the database's file cannot be read or written");
    default:
        return QString();
    }
}
