// The database beside another program that holds its file: a sqlite3 shell in a process of its
// own takes the file's write lock (BEGIN IMMEDIATE) or the whole file (BEGIN EXCLUSIVE). A hold
// shorter than the wait is waited out by every write, a longer one is told once and truly, the
// window's thread paints and can stop waiting meanwhile, and a database opened while held is
// never taken for a new one.

#include "CutTexts.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "SqliteShell.h"
#include "TestHarness.h"

#include "database/AssetEdit.h"
#include "database/DatabaseTransaction.h"
#include "database/DatabaseWaitWindow.h"
#include "database/RememberedDatabase.h"
#include "database/SqlQuery.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteDatabase.h"
#include "support/Message.h"
#include "support/Settings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

const QStringList kRows = {
    "INSERT INTO Client (Id, Name) VALUES (1, 'ACME')",
    "INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'MAIN')",
    "INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'WARD 1'), (21, 10, 'WARD 8')",
    "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES (30, 'MAKER', 'M1', 'S1', 1)",
    "INSERT INTO Asset (Id, Name, Description, ServiceCode, SerialNo, LocationId, EquipmentId, RetestPeriod) VALUES "
    "(1, 'PUMP 1', 'infusion pump', '', 'S1', 20, 30, 12), (2, 'PUMP 2', '', '', 'S2', 21, 30, 12)",
};

// The writes of the window's thread, each through the data layer as its window runs it. Whether
// it stands.
bool write(SqliteDatabase& db, const QString& kind)
{
    if (kind == QLatin1String("apply")) {
        // As the asset page's Apply: reads (the asset's key, its latest test) before it writes.
        AssetEdit edit;
        edit.description = QStringLiteral("edited");
        edit.retestPeriod = 24;
        return DatabaseTransaction::run(&db, [&db, &edit]() {
            return db.assetKeepsKey(1, QStringLiteral("PUMP 1"), QStringLiteral("S1"))
                && db.updateAssetColumns(1, edit) == Database::EditOutcome::Stored;
        });
    }
    if (kind == QLatin1String("rename"))
        return db.renamePlace(Database::Place::Location, 21, QStringLiteral("Ward 9")) == Database::EditOutcome::Stored;
    QHash<int, QString> renamed;
    return db.mergePlaces(Database::Place::Location, 21, 20, QStringLiteral("(no name)"), renamed)
        == Database::EditOutcome::Stored;
}

// What the write leaves in the file: the asset's description and period, its location, and the
// locations' names.
QString stored(SchemaFixture& fixture, const QString& file)
{
    QStringList parts;
    for (const QVariantList& row :
         fixture.rows(file, QStringLiteral("SELECT a.Id, a.Description, a.RetestPeriod, l.Name FROM Asset a "
                                           "JOIN Location l ON l.Id=a.LocationId ORDER BY a.Id")))
        parts << QStringLiteral("%1:%2:%3:%4").arg(row.at(0).toString(), row.at(1).toString(), row.at(2).toString(),
                                                    row.at(3).toString());
    parts << fixture.value(file, QStringLiteral("SELECT group_concat(Name, '/') FROM (SELECT Name FROM Location "
                                                "ORDER BY Id)"))
                 .toString();
    return parts.join(QLatin1Char(' '));
}

const QString kUnchanged = QStringLiteral("1:infusion pump:12:WARD 1 2::12:WARD 8 WARD 1/WARD 8");

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Counts the paint events of a window.
class PaintedWindow : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

} // namespace

class TestHeldFile : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void shortHoldWaitedOut_data();
    void shortHoldWaitedOut();
    void longHoldToldOnceAndTruly_data();
    void longHoldToldOnceAndTruly();
    void refusalWithoutAWaitNamesNoSeconds();
    void windowPaintsAndTheUserStopsTheWait();
    void openingAHeldDatabase_data();
    void openingAHeldDatabase();

private:
    void holdsAndWrites();

    SchemaFixture m_fixture;
    QString m_file;
    int m_waits = 0;
};

void TestHeldFile::init()
{
    // The action of the test before is over.
    QCoreApplication::processEvents();
    if (!SqliteShell::available())
        QSKIP("no sqlite3 shell to hold the file with");
    m_file = m_fixture.createCurrent(QStringLiteral("held.db"));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    QVERIFY(m_fixture.execute(m_file, kRows));
    m_waits = 0;
}

void TestHeldFile::cleanup()
{
    SqliteBusyWait::setTimeoutMs(0);
    SqliteBusyWait::setWaitHook(nullptr);
    SqliteBusyWait::setWindow(nullptr);
    QFile::remove(m_file);
}

void TestHeldFile::holdsAndWrites()
{
    QTest::addColumn<QString>("hold");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("after");
    const QString edited = QStringLiteral("1:edited:24:WARD 1 2::12:WARD 8 WARD 1/WARD 8");
    const QString renamed = QStringLiteral("1:infusion pump:12:WARD 1 2::12:Ward 9 WARD 1/Ward 9");
    const QString merged = QStringLiteral("1:infusion pump:12:WARD 1 2::12:WARD 1 WARD 1");
    for (const char* hold : {"BEGIN IMMEDIATE", "BEGIN EXCLUSIVE"}) {
        const QString tag = QString::fromLatin1(hold).section(QLatin1Char(' '), 1).toLower();
        QTest::newRow(qPrintable(tag + QStringLiteral("_apply"))) << hold << "apply" << edited;
        QTest::newRow(qPrintable(tag + QStringLiteral("_rename"))) << hold << "rename" << renamed;
        QTest::newRow(qPrintable(tag + QStringLiteral("_merge"))) << hold << "merge" << merged;
    }
}

void TestHeldFile::shortHoldWaitedOut_data()
{
    holdsAndWrites();
}

// The other program lets go once the write has begun to wait (from the wait's own hook): the
// write is stored without a word.
void TestHeldFile::shortHoldWaitedOut()
{
    QFETCH(QString, hold);
    QFETCH(QString, kind);
    QFETCH(QString, after);
    SqliteDatabase db;
    QCOMPARE(db.open(m_file, false), 0);
    SqliteShell other(m_file);
    QCOMPARE(other.run(hold + QLatin1Char(';')), QString());
    SqliteBusyWait::setWaitHook([this, &other]() {
        if (++m_waits == 1)
            QCOMPARE(other.run(QStringLiteral("ROLLBACK;")), QString());
    });
    ReportCapture reports;
    QVERIFY(write(db, kind));
    QCOMPARE(reports.count(), 0);
    QCOMPARE(m_waits, 1);
    QVERIFY(!db.inTransaction());
    QCOMPARE(stored(m_fixture, m_file), after);
}

void TestHeldFile::longHoldToldOnceAndTruly_data()
{
    holdsAndWrites();
}

// The other program holds the file past the wait: one report, that says how long the program
// waited (it did), nothing stored; once the other program has let go the same write is stored.
void TestHeldFile::longHoldToldOnceAndTruly()
{
    QFETCH(QString, hold);
    QFETCH(QString, kind);
    QFETCH(QString, after);
    SqliteBusyWait::setTimeoutMs(2000);
    SqliteDatabase db;
    QCOMPARE(db.open(m_file, false), 0);
    {
        SqliteShell other(m_file);
        QCOMPARE(other.run(hold + QLatin1Char(';')), QString());
        SqliteBusyWait::setWaitHook([this]() { ++m_waits; });
        ReportCapture reports;
        QVERIFY(!write(db, kind));
        QCOMPARE(reports.count(), 1);
        const CapturedReport report = reports.reports().at(0);
        QCOMPARE(report.level, int(Zv::Message::Critical));
        QVERIFY2(QRegularExpression(QStringLiteral("^Another program holds the database, so nothing was stored. The "
                                                   "program waited 2(\\.\\d)? seconds for it; try again once the "
                                                   "other program has finished.$"))
                     .match(report.text)
                     .hasMatch(),
                 qPrintable(report.text));
        QCOMPARE(m_waits, 1);
        QVERIFY(!db.inTransaction());
        QCOMPARE(other.run(QStringLiteral("ROLLBACK;")), QString());
    }
    QCOMPARE(stored(m_fixture, m_file), kUnchanged);
    ReportCapture reports;
    QVERIFY(write(db, kind));
    QCOMPARE(reports.count(), 0);
    QCOMPARE(stored(m_fixture, m_file), after);
}

// A write whose time to wait has run out already (a serial filing's limit) is refused without
// waiting, and the report does not say that the program waited.
void TestHeldFile::refusalWithoutAWaitNamesNoSeconds()
{
    SqliteDatabase db;
    QCOMPARE(db.open(m_file, false), 0);
    SqliteShell other(m_file);
    QCOMPARE(other.run(QStringLiteral("BEGIN IMMEDIATE;")), QString());
    ReportCapture reports;
    {
        const SqliteBusyWait::Limit spent(0);
        QVERIFY(!write(db, QStringLiteral("apply")));
    }
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.reports().at(0).text, QStringLiteral("Another program holds the database, so nothing was stored. "
                                                          "Try again once the other program has finished."));
    QCOMPARE(other.run(QStringLiteral("ROLLBACK;")), QString());
    QCOMPARE(stored(m_fixture, m_file), kUnchanged);
}

// A write of the window's thread waits with the windows painting, in a window that says so; the
// user stops the wait there: nothing is stored and the report says that the user stopped it.
void TestHeldFile::windowPaintsAndTheUserStopsTheWait()
{
    // Long enough that only the user ends it.
    SqliteBusyWait::setTimeoutMs(30000);
    DatabaseWaitWindow::useForWaits();
    PaintedWindow shown;
    shown.resize(200, 100);
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    SqliteDatabase db;
    QCOMPARE(db.open(m_file, false), 0);
    SqliteShell other(m_file);
    QCOMPARE(other.run(QStringLiteral("BEGIN EXCLUSIVE;")), QString());

    int paintsAtStart = -1;
    int paintsWhenShown = -1;
    QString waitText;
    QStringList cut;
    SqliteBusyWait::setWaitHook([&]() {
        paintsAtStart = shown.paints;
        // Something the window must show afresh while the program waits.
        shown.update();
    });
    ModalAnswerer answerer;
    answerer.onShown([&](QWidget* window) {
        if (window->objectName() != QLatin1String(DatabaseWaitWindow::objectNameOfWindow()))
            return;
        paintsWhenShown = shown.paints;
        waitText = window->findChild<QLabel*>(QStringLiteral("waitText"))->text();
        cut = cutTexts(window);
        QPushButton* stop = window->findChild<QPushButton*>(QStringLiteral("stopWaiting"));
        QMetaObject::invokeMethod(stop, &QPushButton::click, Qt::QueuedConnection);
    });
    ReportCapture reports;
    QVERIFY(!write(db, QStringLiteral("apply")));
    QVERIFY2(paintsWhenShown > paintsAtStart, qPrintable(QStringLiteral("%1 %2").arg(paintsAtStart).arg(paintsWhenShown)));
    QVERIFY2(waitText.startsWith(QStringLiteral("Another program holds the database. The program waits for it to "
                                                "finish:")),
             qPrintable(waitText));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.reports().at(0).text,
             QStringLiteral("Another program holds the database, so nothing was stored. You stopped waiting for it; "
                            "try again once the other program has finished."));
    QCOMPARE(other.run(QStringLiteral("ROLLBACK;")), QString());
    QCOMPARE(stored(m_fixture, m_file), kUnchanged);
}

void TestHeldFile::openingAHeldDatabase_data()
{
    QTest::addColumn<QString>("hold");
    QTest::addColumn<bool>("letGo");
    QTest::addColumn<bool>("opened");
    QTest::newRow("exclusive_let_go_in_the_wait") << "BEGIN EXCLUSIVE" << true << true;
    QTest::newRow("exclusive_past_the_wait") << "BEGIN EXCLUSIVE" << false << false;
    // Another program writing: the file is read as it was, and opened.
    QTest::newRow("immediate_past_the_wait") << "BEGIN IMMEDIATE" << false << true;
}

// The program starts on the database it last used while another program holds it: it waits as
// every statement does, and either opens the database as it is or says that another program
// holds it; never does it take the database for a new one (no schema is written into it) nor
// call it damaged.
void TestHeldFile::openingAHeldDatabase()
{
    QFETCH(QString, hold);
    QFETCH(bool, letGo);
    QFETCH(bool, opened);
    SqliteBusyWait::setTimeoutMs(500);
    {
        Zv::Settings settings;
        settings.setValue(QStringLiteral("db/current/type"), 0);
        settings.setValue(QStringLiteral("db/current/fileName"), m_file);
    }
    const QByteArray before = fileHash(m_file);
    std::unique_ptr<Database> database;
    {
        SqliteShell other(m_file);
        QCOMPARE(other.run(hold + QLatin1Char(';')), QString());
        SqliteBusyWait::setWaitHook([&]() {
            if (++m_waits == 1 && letGo)
                QCOMPARE(other.run(QStringLiteral("ROLLBACK;")), QString());
        });
        ReportCapture reports;
        database.reset(openLastDatabase());
        QCOMPARE(database != nullptr, opened);
        QVERIFY(m_waits >= 1);
        if (opened) {
            QCOMPARE(reports.count(), 0);
        } else {
            QCOMPARE(reports.count(), 1);
            const CapturedReport report = reports.reports().at(0);
            QCOMPARE(report.level, int(Zv::Message::Critical));
            QVERIFY2(report.text.startsWith(QStringLiteral("Another program holds the database %1, so it was not "
                                                           "opened. The program waited 0.")
                                                .arg(QDir::toNativeSeparators(m_file))),
                     qPrintable(report.text));
        }
        other.run(QStringLiteral("ROLLBACK;"));
    }
    database.reset();
    QCOMPARE(fileHash(m_file), before);
    QCOMPARE(stored(m_fixture, m_file), kUnchanged);
}

ORVALIS_TEST_MAIN(TestHeldFile)
#include "tst_heldfile.moc"
