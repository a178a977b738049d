#include "SchemaFixture.h"
#include "TestHarness.h"

#include "database/SqliteQueryRows.h"
#include "database/SqliteStatementRun.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

#include <limits>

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
    void everyValueKeptAtTheEdgesOfGrowingBlocks_data();
    void everyValueKeptAtTheEdgesOfGrowingBlocks();
    void readLockEndsWithTheLastRow();
    void closedConnectionEndsTheReading();
    void otherQueriesAreNotTaken();
    void directRunStoresAndReadsAsTheDriver_data();
    void directRunStoresAndReadsAsTheDriver();
    void directRunLeavesOtherQueriesToTheDriver();
    void directRunKeepsEveryTextOfEveryRow();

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
    // A row keeps a whole number in 1, 2, 4 or 8 bytes, and a size past 30 after its head byte.
    QTest::newRow("integers_at_the_edges_of_their_sizes")
        << QStringLiteral("SELECT -129, -128, 127, 128, -32769, -32768, 32767, 32768, -2147483649, -2147483648, "
                          "2147483647, 2147483648, 0, -1")
        << QVariantList();
    QTest::newRow("sizes_about_the_head_byte")
        << QStringLiteral("SELECT printf('%030d', 7), printf('%031d', 7), zeroblob(30), zeroblob(31), '', x''")
        << QVariantList();
    // A row that does not fit in the rest of its block moves to the next with what it holds so
    // far; a value larger than a row keeps among its bytes is kept apart.
    QTest::newRow("rows_across_blocks_and_large_values")
        << QStringLiteral("SELECT 'abc', zeroblob(70000), 1.5 UNION ALL SELECT 'de', zeroblob(262144), 2 "
                          "UNION ALL SELECT 'f', zeroblob(262145), 3 UNION ALL SELECT printf('%0300000d', 4), NULL, 4")
        << QVariantList();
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
        for (int column = 0; column <= columns; ++column) {
            read << cellText(row.isNull(column), row.integer(column), row.text(column));
            // A NULL read as a number or not in one look at the value.
            qint64 number = -1;
            const bool notNull = row.nonNullInteger(column, &number);
            if (notNull == row.isNull(column) || (notNull && number != row.integer(column)))
                read << QStringLiteral("nonNullInteger(%1) %2 %3").arg(column).arg(notNull).arg(number);
        }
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

void TestSqliteQueryRows::everyValueKeptAtTheEdgesOfGrowingBlocks_data()
{
    // Blocks grow from a small first one to the largest, doubling: a result that ends just
    // before, on or after the edge of a block (of rows' starts: 4,096, then 8,192 and so on up
    // to 262,144 a block; of bytes: 64 KiB up to 2 MiB a block), and values that fit no block
    // of the size that would come next.
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("textBytes");
    QTest::newRow("one block of starts, less one row") << 4095 << 1;
    QTest::newRow("one block of starts") << 4096 << 1;
    QTest::newRow("one block of starts and one row") << 4097 << 1;
    QTest::newRow("two blocks of starts and one row") << 4096 + 8192 + 1 << 1;
    QTest::newRow("growing blocks of starts, less one row") << 262144 - 4096 - 1 << 0;
    QTest::newRow("growing blocks of starts and one row") << 262144 - 4096 + 1 << 0;
    QTest::newRow("first largest block of starts and one row") << 2 * 262144 - 4096 + 1 << 0;
    QTest::newRow("byte blocks of every size") << 2000 << 3000;
    QTest::newRow("values larger than the next byte block") << 40 << 300000;
}

void TestSqliteQueryRows::everyValueKeptAtTheEdgesOfGrowingBlocks()
{
    QFETCH(int, rows);
    QFETCH(int, textBytes);
    QVERIFY(QSqlQuery(m_db).exec(QStringLiteral("CREATE TABLE Edge (Id INTEGER PRIMARY KEY, Name TEXT)")));
    QVERIFY(QSqlQuery(m_db).exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                       "INSERT INTO Edge SELECT i, CASE WHEN %2 > 0 THEN printf('%' || '0%2d', i) END FROM n")
            .arg(rows)
            .arg(textBytes)));
    SqliteQueryRows kept;
    QVERIFY(kept.attach(exec(QStringLiteral("SELECT Id, Name FROM Edge ORDER BY Id"))));
    QCOMPARE(kept.fetch(-1), rows);
    for (int row = 0; row < rows; ++row) {
        const QString number = QString::number(row + 1);
        const QString name = textBytes > 0 ? QString(textBytes - number.size(), QLatin1Char('0')) + number : QString();
        if (kept.integer(row, 0) != row + 1 || kept.text(row, 1) != name || kept.isNull(row, 1) != (textBytes == 0))
            QFAIL(qPrintable(QStringLiteral("row %1 reads %2 (%3 bytes)").arg(row).arg(kept.integer(row, 0)).arg(kept.text(row, 1).size())));
    }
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

void TestSqliteQueryRows::directRunStoresAndReadsAsTheDriver_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("null_text") << QVariant(QString());
    QTest::newRow("empty_text") << QVariant(QStringLiteral(""));
    QTest::newRow("text_beyond_ascii") << QVariant(QStringLiteral("S\u00f6hne \u6771\u4eac \U0001F600"));
    QTest::newRow("lone_surrogate") << QVariant(QString(QChar(0xd800)) + QStringLiteral("x"));
    // ASCII texts are bound as their bytes, up to a length; past it, or with a character beyond
    // ASCII anywhere, as UTF-16.
    QTest::newRow("ascii_text") << QVariant(QStringLiteral("Room 12 'B'"));
    QTest::newRow("ascii_with_nul") << QVariant(QStringLiteral("a") + QChar(0) + QStringLiteral("b"));
    QTest::newRow("ascii_longest_short") << QVariant(QString(256, QLatin1Char('x')));
    QTest::newRow("ascii_long") << QVariant(QString(257, QLatin1Char('x')));
    QTest::newRow("ascii_then_beyond") << QVariant(QString(255, QLatin1Char('x')) + QChar(0x80));
    QTest::newRow("delete_character") << QVariant(QStringLiteral("\x7f"));
    QTest::newRow("null_bytes") << QVariant(QByteArray());
    QTest::newRow("empty_bytes") << QVariant(QByteArray(""));
    QTest::newRow("bytes") << QVariant(QByteArray("\0\xff'", 3));
    QTest::newRow("int_min") << QVariant(std::numeric_limits<int>::min());
    QTest::newRow("bool") << QVariant(true);
    QTest::newRow("real") << QVariant(0.1);
    QTest::newRow("not_a_number") << QVariant(qQNaN());
    QTest::newRow("int64_max") << QVariant(std::numeric_limits<qint64>::max());
    QTest::newRow("uint_max") << QVariant(std::numeric_limits<uint>::max());
    QTest::newRow("date_time") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 7)));
    QTest::newRow("date") << QVariant(QDate(2024, 2, 29));
    QTest::newRow("time") << QVariant(QTime(7, 8, 9, 10));
    QTest::newRow("invalid") << QVariant();
    // A variant made null of its type binds NULL whatever it holds.
    QTest::newRow("null_int") << QVariant(QVariant::Int);
    QTest::newRow("null_real") << QVariant(QVariant::Double);
    QTest::newRow("null_bool") << QVariant(QVariant::Bool);
    QTest::newRow("null_typed_text") << QVariant(QVariant::String);
    QTest::newRow("null_typed_bytes") << QVariant(QVariant::ByteArray);
}

void TestSqliteQueryRows::directRunStoresAndReadsAsTheDriver()
{
    QFETCH(QVariant, value);
    QVERIFY(exec(QStringLiteral("CREATE TABLE Stored (Id INTEGER PRIMARY KEY, Value)")).isActive());
    const QString insert = QStringLiteral("INSERT INTO Stored (Id, Value) VALUES (:Id, :Value)");
    QSqlQuery driver = exec(insert, {1, value});
    QVERIFY(driver.isActive());

    QSqlQuery prepared(m_db);
    QVERIFY(prepared.prepare(insert));
    prepared.bindValue(QStringLiteral(":Id"), 2);
    prepared.bindValue(QStringLiteral(":Value"), value);
    SqliteStatementRun direct(prepared);
    QVERIFY(direct.isValid());
    QVERIFY(direct.execute());
    QVERIFY(!direct.hasRow());
    QCOMPARE(direct.lastInsertId(), qint64(2));
    QCOMPARE(direct.rowsChanged(), 1);

    // Stored alike: the same type and the same bytes.
    QSqlQuery both = exec(QStringLiteral("SELECT typeof(a.Value) = typeof(b.Value) AND hex(a.Value) = hex(b.Value), "
                                         "typeof(a.Value) FROM Stored a, Stored b WHERE a.Id=1 AND b.Id=2"));
    QVERIFY(both.next());
    QVERIFY2(both.value(0).toInt() == 1, qPrintable(both.value(1).toString()));

    // Read back, each value is the one the driver gives.
    QSqlQuery read(m_db);
    QVERIFY(read.prepare(QStringLiteral("SELECT Value, Value, Value FROM Stored WHERE Id=:Id")));
    read.bindValue(QStringLiteral(":Id"), 2);
    QVERIFY(read.exec() && read.next());
    const QVariant expected = read.value(0);
    read.finish();
    SqliteStatementRun readDirect(read);
    QVERIFY(readDirect.isValid());
    QVERIFY(readDirect.execute());
    QVERIFY(readDirect.hasRow());
    QCOMPARE(describe(readDirect.value(0)), describe(expected));
    QCOMPARE(readDirect.intValue(1), expected.toInt());
    QCOMPARE(readDirect.doubleValue(2), expected.toDouble());
    QVERIFY(!readDirect.next());
    QVERIFY(!readDirect.failed());
}

void TestSqliteQueryRows::directRunKeepsEveryTextOfEveryRow()
{
    // Rows of six texts stored one after another through one run, as the tests of a result set
    // are: short and long texts, more of them in a row than the run keeps without copying, each
    // row's texts unlike the row's before; then a search by two texts stepped through many rows.
    QVERIFY(exec(QStringLiteral("CREATE TABLE Texts (Id INTEGER PRIMARY KEY, A, B, C, D, E, F)")).isActive());
    QSqlQuery insert(m_db);
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO Texts (A, B, C, D, E, F) VALUES (?, ?, ?, ?, ?, ?)")));
    const auto text = [](int row, int column) {
        const int lengths[] = {1, 256, 3, 256, 200, 256};
        const int length = (lengths[column] + row) % 257;
        return QString(length, QLatin1Char(char('a' + (row + column) % 26)))
            + QStringLiteral("%1.%2").arg(row).arg(column);
    };
    const int rows = 40;
    {
        SqliteStatementRun direct(SqliteStatementRun::statementOf(insert));
        QVERIFY(direct.isValid());
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < 6; ++column)
                QVERIFY(direct.bind(column, text(row, column)));
            QVERIFY(direct.execute());
        }
    }
    QSqlQuery stored = exec(QStringLiteral("SELECT A, B, C, D, E, F FROM Texts ORDER BY Id"));
    for (int row = 0; row < rows; ++row) {
        QVERIFY(stored.next());
        for (int column = 0; column < 6; ++column)
            QCOMPARE(stored.value(column).toString(), text(row, column));
    }
    QVERIFY(!stored.next());
    stored.finish();

    // The search's texts are read by every step, to the last row.
    QSqlQuery search(m_db);
    QVERIFY(search.prepare(QStringLiteral("SELECT Id FROM Texts WHERE A >= ? AND F <> ? ORDER BY Id")));
    const QVariant values[] = {QStringLiteral("a"), text(3, 5)};
    SqliteStatementRun direct(search, values, 2);
    QVERIFY(direct.isValid());
    QVERIFY(direct.execute());
    int found = 0;
    for (bool row = direct.hasRow(); row; row = direct.next())
        ++found;
    QVERIFY(!direct.failed());
    QCOMPARE(found, rows - 1);
    // Run again with the same values: the same rows.
    QVERIFY(direct.execute());
    found = 0;
    for (bool row = direct.hasRow(); row; row = direct.next())
        ++found;
    QCOMPARE(found, rows - 1);
}

void TestSqliteQueryRows::directRunLeavesOtherQueriesToTheDriver()
{
    // Not prepared, or a value too many: the driver runs and reports these.
    QSqlQuery unprepared(m_db);
    QVERIFY(!SqliteStatementRun(unprepared).isValid());
    QSqlQuery tooMany(m_db);
    QVERIFY(tooMany.prepare(QStringLiteral("SELECT Id FROM Kinds WHERE Id=?")));
    tooMany.bindValue(0, 1);
    tooMany.bindValue(1, 2);
    QVERIFY(!SqliteStatementRun(tooMany).isValid());
    QVERIFY(!tooMany.exec());
    // A named value never bound is NULL, as the driver binds it.
    QSqlQuery missing(m_db);
    QVERIFY(missing.prepare(QStringLiteral("SELECT count(*) FROM Kinds WHERE Name IS :Name")));
    SqliteStatementRun unbound(missing);
    QVERIFY(unbound.isValid());
    QVERIFY(unbound.execute() && unbound.hasRow());
    QCOMPARE(unbound.intValue(0), 1);

    // A failing statement tells SQLite's message as the driver tells it.
    QSqlQuery failing(m_db);
    QVERIFY(failing.prepare(QStringLiteral("INSERT INTO Kinds (Id) VALUES (:Id)")));
    failing.bindValue(QStringLiteral(":Id"), 1);
    QVERIFY(!failing.exec());
    const QSqlError expected = failing.lastError();
    SqliteStatementRun direct(failing);
    QVERIFY(direct.isValid());
    QVERIFY(!direct.execute());
    QVERIFY(direct.failed());
    QCOMPARE(direct.error().text(), expected.text());
    QCOMPARE(direct.error().nativeErrorCode(), expected.nativeErrorCode());
    QCOMPARE(direct.error().type(), expected.type());
    // Reset after the failure: the next run binds and runs again.
    failing.bindValue(QStringLiteral(":Id"), 6);
    SqliteStatementRun again(failing);
    QVERIFY(again.execute());
    QCOMPARE(again.rowsChanged(), 1);
}
