// Every find by which a download or an import finds a row again (a place under its parent,
// equipment, an asset, an instrument, a global test sequence) is served whole by an index: the
// plan SQLite makes for each statement the find runs searches an index on every key column the
// find compares, and never reads a table row by row. So a find costs about the same in a database
// of a thousand rows as in one of a hundred thousand. Checked in a new database and in one that
// the update scripts brought from 2.6.2 to the current version, with the key texts given, empty,
// and a mix of both (an empty text matches a stored '' and NULL alike).

#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "SqliteTestDatabase.h"
#include "TestHarness.h"

#include "database/Database.h"

#include <QDir>
#include <QSqlDriver>
#include <QTest>

#include <sqlite3.h>

namespace {

// The SELECT statements run on a connection while it lives, as their texts with placeholders.
class SelectTrace
{
public:
    explicit SelectTrace(const QSqlDatabase& connection)
    {
        const QVariant handle = connection.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_database = *static_cast<sqlite3* const*>(handle.data());
        if (m_database)
            sqlite3_trace_v2(m_database, SQLITE_TRACE_STMT, &SelectTrace::seen, this);
    }
    ~SelectTrace()
    {
        if (m_database)
            sqlite3_trace_v2(m_database, 0, nullptr, nullptr);
    }
    SelectTrace(const SelectTrace&) = delete;
    SelectTrace& operator=(const SelectTrace&) = delete;

    bool isValid() const { return m_database != nullptr; }
    const QStringList& selects() const { return m_selects; }

    // The plan's lines (the detail column of EXPLAIN QUERY PLAN), its placeholders left unbound.
    QStringList plan(const QString& statement) const
    {
        QStringList lines;
        sqlite3_stmt* explain = nullptr;
        const QByteArray text = QByteArrayLiteral("EXPLAIN QUERY PLAN ") + statement.toUtf8();
        if (sqlite3_prepare_v2(m_database, text.constData(), -1, &explain, nullptr) != SQLITE_OK)
            return {QStringLiteral("not prepared: ") + QString::fromUtf8(sqlite3_errmsg(m_database))};
        while (sqlite3_step(explain) == SQLITE_ROW)
            lines << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(explain, 3)));
        sqlite3_finalize(explain);
        return lines;
    }

private:
    static int seen(unsigned, void* context, void* statement, void*)
    {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && qstrnicmp(sql, "SELECT", 6) == 0)
            static_cast<SelectTrace*>(context)->m_selects << QString::fromUtf8(sql);
        return 0;
    }

    sqlite3* m_database = nullptr;
    QStringList m_selects;
};

// What is wrong with the plan of a find over the key columns; empty when every table it reads is
// searched through an index on all of them.
QString planFault(const QStringList& plan, const QStringList& keyColumns)
{
    int searches = 0;
    for (const QString& line : plan) {
        if (line.startsWith(QLatin1String("SCAN")))
            return QStringLiteral("reads the table row by row: ") + line;
        if (!line.startsWith(QLatin1String("SEARCH")))
            continue;
        ++searches;
        if (!line.contains(QLatin1String(" INDEX ")))
            return QStringLiteral("searches without an index: ") + line;
        for (const QString& column : keyColumns)
            if (!line.contains(QStringLiteral("%1=?").arg(column)))
                return QStringLiteral("leaves %1 to be read row by row: %2").arg(column, line);
    }
    return searches > 0 ? QString() : QStringLiteral("searches nothing: ") + plan.join(QLatin1String(" | "));
}

} // namespace

class TestFindPlans : public QObject
{
    Q_OBJECT

private:
    SchemaFixture m_fixture;

    // A database file of the current version: made new, or a 2.6.2 one brought up by the update
    // scripts that follow it, in their order.
    QString databaseFile(const QString& schema)
    {
        const QString name = schema + QStringLiteral(".db");
        QFile::remove(m_fixture.path(name));
        if (schema == QLatin1String("new"))
            return m_fixture.createCurrent(name);
        const QString file = m_fixture.createVersion262(name);
        if (file.isEmpty())
            return QString();
        QStringList scripts = QDir(SchemaFixture::schemasFolder())
                                  .entryList({QStringLiteral("update.??.??.??.sqlite.sql")}, QDir::Files, QDir::Name);
        for (const QString& script : scripts)
            if (script > QLatin1String("update.02.06.02.sqlite.sql")
                && !m_fixture.runScript(file, SchemaFixture::schemasFolder() + QLatin1Char('/') + script))
                return QString();
        return file;
    }

private slots:
    void everyFindSearchesAnIndex_data()
    {
        QTest::addColumn<QString>("schema");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("keyColumns");

        const QStringList place{QStringLiteral("Name")};
        const QStringList site{QStringLiteral("ClientId"), QStringLiteral("Name")};
        const QStringList location{QStringLiteral("SiteId"), QStringLiteral("Name")};
        const QStringList equipment{QStringLiteral("Manufacturer"), QStringLiteral("Model"), QStringLiteral("SerialNo"),
                                    QStringLiteral("EquipmentClass")};
        const QStringList asset{QStringLiteral("Name"), QStringLiteral("SerialNo")};
        const QStringList instrument{QStringLiteral("InstrumentType"), QStringLiteral("SerialNo")};
        const QStringList sequence{QStringLiteral("Name")};
        for (const char* schema : {"new", "updated"}) {
            const auto row = [schema](const char* tag, const char* find, const QStringList& values,
                                      const QStringList& columns) {
                QTest::addRow("%s/%s", schema, tag) << schema << find << values << columns;
            };
            row("client", "client", {"City Hospital"}, place);
            row("client_unnamed", "client", {""}, place);
            row("site", "site", {"North Campus"}, site);
            row("site_unnamed", "site", {"  "}, site);
            row("location", "location", {"Ward 3"}, location);
            row("location_unnamed", "location", {""}, location);
            row("equipment", "equipment", {"Acme Medical", "IP-200", "SN4471"}, equipment);
            row("equipment_without_maker", "equipment", {"", "IP-200", "SN4471"}, equipment);
            row("equipment_with_serial_only", "equipment", {"", "", "SN4471"}, equipment);
            row("equipment_without_texts", "equipment", {"", "", ""}, equipment);
            row("asset", "asset", {"Infusion Pump 7", "SN4471"}, asset);
            row("asset_without_serial", "asset", {"Infusion Pump 7", ""}, asset);
            row("asset_without_name", "asset", {"", "SN4471"}, asset);
            row("asset_without_texts", "asset", {"", ""}, asset);
            row("instrument", "instrument", {"TX-000123"}, instrument);
            row("instrument_without_serial", "instrument", {""}, instrument);
            row("sequence", "sequence", {"Class I"}, sequence);
            row("sequence_unnamed", "sequence", {""}, sequence);
        }
    }
    void everyFindSearchesAnIndex()
    {
        QFETCH(QString, schema);
        QFETCH(QString, find);
        QFETCH(QStringList, values);
        QFETCH(QStringList, keyColumns);
        const QString file = databaseFile(schema);
        QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
        // The parent of the sites and locations found.
        QVERIFY2(m_fixture.execute(file, {QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'City Hospital')"),
                                          QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North')")}),
                 qPrintable(m_fixture.lastError()));
        ReportCapture capture;
        {
            SqliteTestDatabase db(file);
            SelectTrace trace(db.connection());
            QVERIFY(trace.isValid());
            if (find == QLatin1String("client"))
                db.createNewClient(values.at(0));
            else if (find == QLatin1String("site"))
                db.createNewSite(1, values.at(0));
            else if (find == QLatin1String("location"))
                db.createNewLocation(1, values.at(0));
            else if (find == QLatin1String("equipment"))
                db.createNewEquipment(values.at(0), values.at(1), values.at(2), 1);
            else if (find == QLatin1String("asset"))
                db.assetExists(values.at(0), values.at(1));
            else if (find == QLatin1String("instrument"))
                db.createNewInstrument(1, values.at(0), QDate(), QString(), 9600, 8, 0, 0);
            else
                db.globalTestSequenceId(values.at(0), 1);
            QVERIFY(db.sqlStatus());
            int finds = 0;
            for (const QString& statement : trace.selects()) {
                if (!statement.contains(QLatin1String(" FROM ")))
                    continue;
                ++finds;
                const QString fault = planFault(trace.plan(statement), keyColumns);
                QVERIFY2(fault.isEmpty(), qPrintable(statement + QStringLiteral("\n  ") + fault));
            }
            QCOMPARE(finds, 1);
        }
        QCOMPARE(capture.count(), 0);
    }
};

ORVALIS_TEST_MAIN(TestFindPlans)
#include "tst_findplans.moc"
