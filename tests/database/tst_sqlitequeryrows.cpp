#include "SchemaFixture.h"
#include "TestHarness.h"

#include "database/SqliteQueryRows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

namespace {

// Every kind of value SQLite stores, with the edges of each: NULL, empty text and blob, text
// beyond ASCII, reals, the largest integers.
const QStringList KindRows = {
    QStringLiteral("CREATE TABLE Kinds (Id INTEGER PRIMARY KEY, Number INTEGER, Real REAL, Name TEXT, Data BLOB)"),
    QStringLiteral("INSERT INTO Kinds VALUES (1, 9223372036854775807, 0.1, 'O''Brien & S\u00f6hne', X'00FF27')"),
    QStringLiteral("INSERT INTO Kinds VALUES (2, -9223372036854775808, -1e300, '', X'')"),
    QStringLiteral("INSERT INTO Kinds VALUES (3, NULL, NULL, NULL, NULL)"),
    QStringLiteral("INSERT INTO Kinds VALUES (4, 0, 3.0, '\u6771\u4eac \U0001F600', 'text in a blob column')"),
    QStringLiteral("INSERT INTO Kinds VALUES (5, '12', 7, 'line one\nline two', 42)"),
};

QString describe(const QVariant& value)
{
    return QStringLiteral("%1 %2 %3").arg(QLatin1String(value.typeName())).arg(value.isNull()).arg(value.toString());
}

} // namespace

class TestSqliteQueryRows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void valuesAsTheDriverGivesThem_data();
    void valuesAsTheDriverGivesThem();
    void visitedRowsReadAsKeptRows_data();
    void visitedRowsReadAsKeptRows();
    void readInBlocksOnDemand();
    void manyRowsAndLargeValuesAcrossBlocks();
    void readLockEndsWithTheLastRow();
    void closedConnectionEndsTheReading();
    void otherQueriesAreNotTaken();

private:
    QSqlQuery exec(const QString& statement, const QVariantList& values = {});

    SchemaFixture m_fixture;
    QSqlDatabase m_db;
};

void TestSqliteQueryRows::init()
{
    const QString file = m_fixture.path(QStringLiteral("rows.db"));
    QFile::remove(file);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
    m_db.setDatabaseName(file);
    QVERIFY(m_db.open());
    for (const QString& statement : KindRows)
        QVERIFY2(QSqlQuery(m_db).exec(statement), qPrintable(statement));
    QSqlQuery(m_db).exec(QStringLiteral("CREATE TABLE Many (Id INTEGER PRIMARY KEY, Name TEXT)"));
    QSqlQuery(m_db).exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1000) "
                                        "INSERT INTO Many SELECT i, 'Row ' || i FROM n"));
}

void TestSqliteQueryRows::cleanup()
{
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("rows"));
}

QSqlQuery TestSqliteQueryRows::exec(const QString& statement, const QVariantList& values)
{
    QSqlQuery query(m_db);
    query.prepare(statement);
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec())
        qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
    return query;
}

void TestSqliteQueryRows::valuesAsTheDriverGivesThem_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QVariantList>("values");
    QTest::newRow("every_kind") << QStringLiteral("SELECT * FROM Kinds") << QVariantList();
    QTest::newRow("expressions") << QStringLiteral("SELECT Id, Number + 1, Real * 2, Name || '!', length(Data) FROM Kinds")
                                 << QVariantList();
    QTest::newRow("positional_values") << QStringLiteral("SELECT Id, Name FROM Kinds WHERE Id > ? AND Id < ?")
                                       << QVariantList{1, 5};
    QTest::newRow("named_values") << QStringLiteral("SELECT Id, Name FROM Kinds WHERE Id > :From OR Name = :Name")
                                  << QVariantList{3, QString()};
    QTest::newRow("no_rows") << QStringLiteral("SELECT * FROM Kinds WHERE 1=0") << QVariantList();
}

void TestSqliteQueryRows::valuesAsTheDriverGivesThem()
{
    QFETCH(QString, statement);
    QFETCH(QVariantList, values);
    QSqlQuery driver = exec(statement, values);
    QStringList expected;
    const int columns = driver.record().count();
    const QString secondName = driver.record().fieldName(1);
    while (driver.next()) {
        for (int column = 0; column < columns; ++column)
            expected << describe(driver.value(column));
    }
    driver.finish();

    SqliteQueryRows rows;
    QVERIFY(rows.attach(exec(statement, values)));
    QCOMPARE(rows.columnCount(), columns);
    QCOMPARE(rows.columnName(1), secondName);
    QCOMPARE(rows.fetch(-1), expected.size() / qMax(1, columns));
    QVERIFY(!rows.canFetch());
    QStringList read;
    for (int row = 0; row < rows.rowCount(); ++row) {
        for (int column = 0; column < columns; ++column) {
            const QVariant value = rows.value(row, column);
            read << describe(value);
            // A NULL is a null text; an empty blob is a null byte array but no NULL.
            if (value.type() == QVariant::String) {
                QCOMPARE(rows.isNull(row, column), value.isNull());
                QCOMPARE(rows.text(row, column), value.toString());
            }
            if (value.type() == QVariant::LongLong)
                QCOMPARE(rows.integer(row, column), value.toLongLong());
        }
    }
    QCOMPARE(read, expected);
    QVERIFY(!rows.value(rows.rowCount(), 0).isValid());
    QVERIFY(!rows.value(0, columns).isValid());
}

void TestSqliteQueryRows::visitedRowsReadAsKeptRows_data()
{
    valuesAsTheDriverGivesThem_data();
}

void TestSqliteQueryRows::visitedRowsReadAsKeptRows()
{
    QFETCH(QString, statement);
    QFETCH(QVariantList, values);
    // Each value as the readers give it: NULL or not, as a whole number, as text; one column
    // beyond the last too.
    auto cellText = [](bool null, qint64 number, const QString& text) {
        return QStringLiteral("%1|%2|%3|%4").arg(null).arg(number).arg(text.isNull()).arg(text);
    };
    SqliteQueryRows kept;
    QVERIFY(kept.attach(exec(statement, values)));
    kept.fetch(-1);
    const int columns = kept.columnCount();
    QStringList expected;
    for (int row = 0; row < kept.rowCount(); ++row) {
        for (int column = 0; column <= columns; ++column)
            expected << cellText(kept.isNull(row, column), kept.integer(row, column), kept.text(row, column));
    }

    SqliteQueryRows visited;
    QVERIFY(visited.attach(exec(statement, values)));
    QStringList read;
    const int count = visited.visitRemaining([&](const SqliteQueryRows::CurrentRow& row) {
        for (int column = 0; column <= columns; ++column)
            read << cellText(row.isNull(column), row.integer(column), row.text(column));
    });
    QCOMPARE(count, kept.rowCount());
    QCOMPARE(read, expected);
    // Nothing is kept, and nothing is left to read.
    QCOMPARE(visited.rowCount(), 0);
    QVERIFY(!visited.canFetch());
    QCOMPARE(visited.visitRemaining([](const SqliteQueryRows::CurrentRow&) {}), 0);
}

void TestSqliteQueryRows::readInBlocksOnDemand()
{
    SqliteQueryRows rows;
    QVERIFY(rows.attach(exec(QStringLiteral("SELECT Id, Name FROM Many ORDER BY Id DESC"))));
    QCOMPARE(rows.rowCount(), 0);
    QCOMPARE(rows.fetch(256), 256);
    QCOMPARE(rows.fetch(256), 256);
    QCOMPARE(rows.rowCount(), 512);
    QVERIFY(rows.canFetch());
    QCOMPARE(rows.fetch(-1), 488);
    QVERIFY(!rows.canFetch());
    QCOMPARE(rows.fetch(10), 0);
    QCOMPARE(rows.value(0, 1).toString(), QStringLiteral("Row 1000"));
    QCOMPARE(rows.value(999, 0).toLongLong(), 1LL);
    // The statement and its values stay known for running it again.
    QCOMPARE(rows.query().lastQuery(), QStringLiteral("SELECT Id, Name FROM Many ORDER BY Id DESC"));
    rows.clear();
    QVERIFY(!rows.isAttached());
    QCOMPARE(rows.rowCount(), 0);
}

void TestSqliteQueryRows::manyRowsAndLargeValuesAcrossBlocks()
{
    // Enough rows and bytes to fill the small first blocks and more than one large block of
    // each kind, with values that fit no small block, and one larger than any block, between them.
    QVERIFY(QSqlQuery(m_db).exec(QStringLiteral("CREATE TABLE Wide (Id INTEGER PRIMARY KEY, Name TEXT, Data BLOB)")));
    QVERIFY(QSqlQuery(m_db).exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<100000) "
        "INSERT INTO Wide SELECT i, printf('%040d', i), CASE i WHEN 2 THEN zeroblob(100000) "
        "WHEN 50000 THEN zeroblob(3000000) WHEN 99999 THEN randomblob(2097152) ELSE NULL END FROM n")));
    QByteArray largest;
    {
        QSqlQuery blob = exec(QStringLiteral("SELECT Data FROM Wide WHERE Id = 99999"));
        QVERIFY(blob.next());
        largest = blob.value(0).toByteArray();
    }
    SqliteQueryRows rows;
    QVERIFY(rows.attach(exec(QStringLiteral("SELECT Id, Name, Data FROM Wide ORDER BY Id"))));
    QCOMPARE(rows.fetch(3), 3);
    QCOMPARE(rows.fetch(-1), 99997);
    QCOMPARE(rows.rowCount(), 100000);
    for (int row = 0; row < rows.rowCount(); ++row) {
        if (rows.integer(row, 0) != row + 1 || rows.text(row, 1) != QStringLiteral("%1").arg(row + 1, 40, 10, QLatin1Char('0')))
            QFAIL(qPrintable(QStringLiteral("row %1 reads %2 %3").arg(row).arg(rows.integer(row, 0)).arg(rows.text(row, 1))));
    }
    QCOMPARE(rows.value(1, 2).toByteArray(), QByteArray(100000, '\0'));
    QCOMPARE(rows.value(49999, 2).toByteArray(), QByteArray(3000000, '\0'));
    QCOMPARE(rows.value(99998, 2).toByteArray(), largest);
    QVERIFY(rows.isNull(99999, 2));
    QVERIFY(rows.isNull(2, 2));
}

void TestSqliteQueryRows::readLockEndsWithTheLastRow()
{
    QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
    writer.setDatabaseName(m_db.databaseName());
    writer.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    QVERIFY(writer.open());
    {
        SqliteQueryRows rows;
        QVERIFY(rows.attach(exec(QStringLiteral("SELECT Id FROM Many"))));
        rows.fetch(10);
        // Half read, the statement holds the file: another connection cannot write.
        QVERIFY(!QSqlQuery(writer).exec(QStringLiteral("UPDATE Many SET Name = 'x' WHERE Id = 1")));
        rows.fetch(-1);
        QVERIFY2(QSqlQuery(writer).exec(QStringLiteral("UPDATE Many SET Name = 'x' WHERE Id = 1")),
                 "the statement still holds the file after its last row");
        QCOMPARE(rows.rowCount(), 1000);
    }
    {
        // Rows visited after some were kept: the rest are visited, and the file is free after.
        SqliteQueryRows rows;
        QVERIFY(rows.attach(exec(QStringLiteral("SELECT Id FROM Many"))));
        QCOMPARE(rows.fetch(10), 10);
        QVERIFY(!QSqlQuery(writer).exec(QStringLiteral("UPDATE Many SET Name = 'y' WHERE Id = 1")));
        qint64 last = 0;
        QCOMPARE(rows.visitRemaining([&last](const SqliteQueryRows::CurrentRow& row) { last = row.integer(0); }), 990);
        QCOMPARE(last, 1000);
        QVERIFY2(QSqlQuery(writer).exec(QStringLiteral("UPDATE Many SET Name = 'y' WHERE Id = 1")),
                 "the statement still holds the file after its last row was visited");
    }
    writer.close();
    writer = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
}

void TestSqliteQueryRows::closedConnectionEndsTheReading()
{
    SqliteQueryRows rows;
    QVERIFY(rows.attach(exec(QStringLiteral("SELECT Id, Name FROM Many"))));
    QCOMPARE(rows.fetch(100), 100);
    // Closing the connection finalizes the statement; what was read stays, nothing more is read.
    m_db.close();
    QCOMPARE(rows.fetch(100), 0);
    QVERIFY(!rows.canFetch());
    QCOMPARE(rows.rowCount(), 100);
    QCOMPARE(rows.value(99, 1).toString(), QStringLiteral("Row 100"));
}

void TestSqliteQueryRows::otherQueriesAreNotTaken()
{
    SqliteQueryRows rows;
    QVERIFY(!rows.attach(QSqlQuery()));
    QSqlQuery failed(m_db);
    QVERIFY(!failed.exec(QStringLiteral("SELECT NoSuchColumn FROM Many")));
    QVERIFY(!rows.attach(failed));
    QSqlQuery update = exec(QStringLiteral("UPDATE Many SET Name = Name WHERE Id = 1"));
    QVERIFY(!rows.attach(update));
    QVERIFY(!rows.isAttached());
    QVERIFY(!rows.canFetch());
    QCOMPARE(rows.fetch(-1), 0);
}

ORVALIS_TEST_MAIN(TestSqliteQueryRows)
#include "tst_sqlitequeryrows.moc"
