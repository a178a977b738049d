// The applied parts of an asset as the database holds them (any name, class and number of
// connections; the version-1 import stores whatever 32-bit values it finds) through the asset
// model into the applied-parts blob, read back by the blob's reader, and the summary shown for
// the asset.
//
// Input: records of one connection-class byte, four bytes of connections (little-endian), a
// name length byte and that many name bytes (UTF-8).

#include "FuzzSupport.h"

#include "SchemaFixture.h"
#include "database/SqliteTestDatabase.h"

#include "assets/AppliedPartsModel.h"
#include "testerdata/PnqRecords.h"

#include <QSqlQuery>

namespace {

struct Part
{
    qint64 connectionClass;
    qint64 connections;
    QString name;
};

QList<Part> partsOf(const uint8_t* data, size_t size)
{
    QList<Part> parts;
    size_t at = 0;
    while (at + 6 <= size && parts.size() < 40) {
        Part part;
        part.connectionClass = qint8(data[at]);
        part.connections = qint32(quint32(data[at + 1]) | quint32(data[at + 2]) << 8 | quint32(data[at + 3]) << 16
                                  | quint32(data[at + 4]) << 24);
        const size_t length = qMin<size_t>(data[at + 5], size - at - 6);
        part.name = QString::fromUtf8(reinterpret_cast<const char*>(data + at + 6), int(length));
        parts.append(part);
        at += 6 + length;
    }
    return parts;
}

// One database for the whole process, never destroyed: its connection must not be closed after
// Qt's SQL drivers are gone at the process's end.
SqliteTestDatabase& database()
{
    static SchemaFixture fixture; // removes its folder at the end
    static SqliteTestDatabase* db = nullptr;
    if (!db) {
        const QString file = fixture.createCurrent();
        FUZZ_CHECK(!file.isEmpty());
        FUZZ_CHECK(fixture.execute(file, {QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (1, 'Pump')")}));
        db = new SqliteTestDatabase(file);
        // Speed over safety: the file is thrown away.
        QSqlQuery(db->connection()).exec(QStringLiteral("PRAGMA synchronous = OFF"));
        QSqlQuery(db->connection()).exec(QStringLiteral("PRAGMA journal_mode = MEMORY"));
    }
    return *db;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::coreApplication();
    SqliteTestDatabase& db = database();
    const QList<Part> parts = partsOf(data, size);

    db.connection().transaction();
    QSqlQuery query(db.connection());
    FUZZ_CHECK(query.exec(QStringLiteral("DELETE FROM AppliedPart")));
    query.prepare(QStringLiteral("INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, NumConnections) "
                                 "VALUES (1, ?, ?, ?, ?)"));
    for (int i = 0; i < parts.size(); ++i) {
        query.addBindValue(parts.at(i).name);
        query.addBindValue(parts.at(i).connectionClass);
        query.addBindValue(i);
        query.addBindValue(parts.at(i).connections);
        FUZZ_CHECK(query.exec());
    }
    db.connection().commit();

    db.appliedPartSummary(1);

    AppliedPartsModel model(&db);
    model.load(1);
    FUZZ_CHECK(model.rowCount() == parts.size());
    QByteArray blob;
    model.toByteArray(blob);

    QDataStream stream(blob);
    Fuzz::setUp(stream, QDataStream::BigEndian);
    qint32 count = -1;
    stream >> count;
    QVector<Zv::PnqAppliedPartEntry> entries;
    Zv::readAppliedPartEntries(stream, entries);
    // The blob holds at most ten parts, and nothing after its ten entries.
    FUZZ_CHECK(count >= 0 && count <= 10 && count == qMin(parts.size(), 10));
    FUZZ_CHECK(stream.status() == QDataStream::Ok && stream.atEnd());
    return 0;
}
