// Values of every kind SQLite stores, as a query's kept rows keep them (SqliteQueryRows: each row
// one run of bytes in growing blocks, large texts and blobs on their own) and read them back:
// each as the SQLite driver's own record gives it, a text as QString::fromUtf8 reads the bytes
// SQLite holds (as the asset tree reads its names; for valid UTF-8 the driver gives the same).
//
// Input: a column-count byte (1 to 8), then values row after row, each a kind byte (its value
// modulo 5: NULL, whole number, real, text, blob) and the value: 8 bytes of a number (little-
// endian, as many as are left), or a length byte and that many bytes of a text (any bytes, kept
// as they are) or blob; a length byte of 255 repeats the next byte 70,000 times, so that rows
// move to new blocks and values are kept apart. A row left short at the end is filled with NULLs.

#include "FuzzSupport.h"

#include "database/SqliteQueryRows.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

#include <cstring>

namespace {

struct FuzzValue
{
    int kind = 0; // 0 NULL, 1 whole number, 2 real, 3 text, 4 blob
    QVariant bound; // bound as a number, or the bytes of a text or blob
};

QList<QVector<FuzzValue>> rowsOf(const uint8_t* data, size_t size, int* columns)
{
    QList<QVector<FuzzValue>> rows;
    if (size == 0)
        return rows;
    *columns = 1 + data[0] % 8;
    size_t at = 1;
    qint64 bytes = 0;
    QVector<FuzzValue> row;
    while (at < size && rows.size() < 200 && bytes < 4000000) {
        FuzzValue value;
        value.kind = data[at++] % 5;
        if (value.kind == 1 || value.kind == 2) {
            uchar number[8] = {};
            const size_t taken = qMin<size_t>(8, size - at);
            std::memcpy(number, data + at, taken);
            at += taken;
            qint64 whole;
            std::memcpy(&whole, number, sizeof whole);
            double real;
            std::memcpy(&real, number, sizeof real);
            value.bound = value.kind == 1 ? QVariant(qlonglong(whole)) : QVariant(real);
        } else if (value.kind >= 3) {
            QByteArray text;
            if (at < size) {
                const int length = data[at++];
                if (length == 255) {
                    text = QByteArray(70000, at < size ? char(data[at++]) : 'x');
                } else {
                    const size_t taken = qMin<size_t>(size_t(length), size - at);
                    text = QByteArray(reinterpret_cast<const char*>(data + at), int(taken));
                    at += taken;
                }
            }
            bytes += text.size();
            value.bound = text;
        }
        row.append(value);
        if (row.size() == *columns) {
            rows.append(row);
            row.clear();
        }
    }
    if (!row.isEmpty()) {
        row.resize(*columns);
        rows.append(row);
    }
    return rows;
}

QSqlDatabase& database()
{
    static QSqlDatabase db;
    if (!db.isValid()) {
        db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fuzz_query_rows"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        FUZZ_CHECK(db.open());
    }
    return db;
}

// A value as the driver's record gives it, with its kind and bytes.
QString described(const QVariant& value)
{
    const QByteArray bytes = value.type() == QVariant::ByteArray ? value.toByteArray() : value.toString().toUtf8();
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(value.typeName())).arg(value.isNull()).arg(QLatin1String(bytes.toHex()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::coreApplication();
    int columns = 1;
    const QList<QVector<FuzzValue>> rows = rowsOf(data, size, &columns);
    QSqlDatabase& db = database();
    QSqlQuery query(db);
    FUZZ_CHECK(query.exec(QStringLiteral("DROP TABLE IF EXISTS F")));
    QStringList names;
    for (int column = 0; column < columns; ++column)
        names << QStringLiteral("c%1").arg(column);
    FUZZ_CHECK(query.exec(QStringLiteral("CREATE TABLE F (%1)").arg(names.join(QLatin1Char(',')))));
    db.transaction();
    for (const QVector<FuzzValue>& row : rows) {
        // A text is its bytes as they are, valid UTF-8 or not.
        QStringList places;
        for (const FuzzValue& value : row)
            places << (value.kind == 0 ? QStringLiteral("NULL") : value.kind == 3 ? QStringLiteral("CAST(? AS TEXT)") : QStringLiteral("?"));
        FUZZ_CHECK(query.prepare(QStringLiteral("INSERT INTO F VALUES (%1)").arg(places.join(QLatin1Char(',')))));
        for (const FuzzValue& value : row) {
            if (value.kind != 0)
                query.addBindValue(value.bound);
        }
        FUZZ_CHECK(query.exec());
    }
    db.commit();

    const QString select = QStringLiteral("SELECT * FROM F ORDER BY rowid");
    QStringList expected;
    QStringList kinds;
    for (const QString& name : qAsConst(names))
        kinds << name << QStringLiteral("typeof(%1)").arg(name) << QStringLiteral("CAST(%1 AS BLOB)").arg(name);
    QSqlQuery driver(db);
    FUZZ_CHECK(driver.exec(QStringLiteral("SELECT %1 FROM F ORDER BY rowid").arg(kinds.join(QLatin1Char(',')))));
    while (driver.next()) {
        for (int column = 0; column < columns; ++column) {
            const bool text = driver.value(3 * column + 1).toString() == QLatin1String("text");
            const QByteArray bytes = driver.value(3 * column + 2).toByteArray();
            // Every byte, a zero among them too.
            expected << described(text ? QVariant(QString::fromUtf8(bytes.constData(), bytes.size()))
                                       : driver.value(3 * column));
        }
    }
    driver.finish();

    SqliteQueryRows kept;
    QSqlQuery statement(db);
    FUZZ_CHECK(statement.exec(select));
    FUZZ_CHECK(kept.attach(statement));
    // The rows in two parts, as a view reads a first block and then the rest.
    kept.fetch(size % 7);
    kept.fetch(-1);
    FUZZ_CHECK(kept.rowCount() == rows.size() && !kept.canFetch());
    QStringList read;
    for (int row = 0; row < kept.rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const QVariant value = kept.value(row, column);
            read << described(value);
            FUZZ_CHECK(kept.isNull(row, column) == (value.type() == QVariant::String && value.isNull()));
            if (value.type() == QVariant::LongLong)
                FUZZ_CHECK(kept.integer(row, column) == value.toLongLong());
        }
    }
    FUZZ_CHECK(read == expected);
    return 0;
}
