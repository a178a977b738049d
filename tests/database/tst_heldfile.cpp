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
#include "ShowReportDialogs.h"
#include "support/DialogMessage.h"
#include "support/Message.h"
#include "support/Settings.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>

#include <memory>

#include <sys/socket.h>
#include <unistd.h>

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
        return DatabaseTransaction::runAndEnd(&db, [&db, &edit]() {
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

// Notes what ran, and whether it ran inside SQLite's busy handler.
class RunNotes : public QObject
{
    Q_OBJECT
public:
    QStringList ran;
    QStringList inside;

    void note(const QString& what)
    {
        ran << what;
        if (SqliteBusyWait::insideBusyHandler())
            inside << what;
    }

public slots:
    void zeroTimerBySlotName() { note(QStringLiteral("zero timer by slot name")); }
};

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
    void refusedReadToldAsReadAndTheNextWriteStored();
    void nothingRunsInsideTheBusyHandler();
    void waitCountsWholeSeconds_data();
    void waitCountsWholeSeconds();
    void refusalBoxSaysWhyOverTheWindowInUse();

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

// A read refused while another program holds the file is told as a read that could not be
// done, not as a change not stored; once the other program has let go, the next write of the
// connection is stored: the read's failure does not swallow it.
void TestHeldFile::refusedReadToldAsReadAndTheNextWriteStored()
{
    SqliteBusyWait::setTimeoutMs(100);
    SqliteDatabase db;
    QCOMPARE(db.open(m_file, false), 0);
    {
        SqliteShell other(m_file);
        QCOMPARE(other.run(QStringLiteral("BEGIN EXCLUSIVE;")), QString());
        ReportCapture reports;
        // The click is an action of the window's event loop, which waits for the next once it is
        // over.
        QEventLoop loop;
        int found = 0;
        QTimer::singleShot(0, &loop, [&]() {
            found = db.assetExists(QStringLiteral("PUMP 1"), QStringLiteral("S1"));
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        loop.exec();
        QCOMPARE(found, -1);
        QCOMPARE(reports.count(), 1);
        QVERIFY2(reports.reports().at(0).text.startsWith(QStringLiteral("Another program holds the database, so it "
                                                                        "could not be read and nothing was changed.")),
                 qPrintable(reports.reports().at(0).text));
        QCOMPARE(other.run(QStringLiteral("ROLLBACK;")), QString());
    }
    ReportCapture reports;
    QVERIFY(write(db, QStringLiteral("apply")));
    QCOMPARE(reports.count(), 0);
    QCOMPARE(stored(m_fixture, m_file), QStringLiteral("1:edited:24:WARD 1 2::12:WARD 8 WARD 1/WARD 8"));
}

// While the window's thread waits for another program, nothing posted to it before the wait runs
// inside SQLite's busy handler: a queued call, a zero timer by slot name and by functor, a socket
// notification, and a second write queued on the same connection. Both writes are in the file.
void TestHeldFile::nothingRunsInsideTheBusyHandler()
{
    SqliteBusyWait::setTimeoutMs(30000);
    DatabaseWaitWindow::useForWaits();
    SqliteDatabase db;
    QCOMPARE(db.open(m_file, false), 0);
    SqliteShell other(m_file);
    QCOMPARE(other.run(QStringLiteral("BEGIN EXCLUSIVE;")), QString());
    // The other program lets go once the wait window shows.
    ModalAnswerer answerer;
    answerer.onShown([&](QWidget* window) {
        if (window->objectName() == QLatin1String(DatabaseWaitWindow::objectNameOfWindow()) && ++m_waits == 1)
            QCOMPARE(other.run(QStringLiteral("ROLLBACK;")), QString());
    });

    RunNotes notes;
    int sockets[2] = {-1, -1};
    QCOMPARE(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
    QSocketNotifier notifier(sockets[0], QSocketNotifier::Read);
    QObject::connect(&notifier, &QSocketNotifier::activated, &notes, [&]() {
        char byte = 0;
        QCOMPARE(::read(sockets[0], &byte, 1), ssize_t(1));
        notes.note(QStringLiteral("socket notification"));
    });
    QCOMPARE(::write(sockets[1], "x", 1), ssize_t(1));
    QMetaObject::invokeMethod(&notes, [&]() { notes.note(QStringLiteral("queued call")); }, Qt::QueuedConnection);
    QTimer::singleShot(0, &notes, SLOT(zeroTimerBySlotName()));
    QTimer::singleShot(0, &notes, [&]() { notes.note(QStringLiteral("zero timer by functor")); });
    bool renamed = false;
    QMetaObject::invokeMethod(&notes, [&]() {
        renamed = write(db, QStringLiteral("rename"));
        notes.note(QStringLiteral("second write"));
    }, Qt::QueuedConnection);

    ReportCapture reports;
    QVERIFY(write(db, QStringLiteral("apply")));
    QTRY_COMPARE(notes.ran.size(), 5);
    QVERIFY2(notes.inside.isEmpty(), qPrintable(notes.inside.join(QStringLiteral(", "))));
    QVERIFY(renamed);
    QCOMPARE(reports.count(), 0);
    QVERIFY(!db.inTransaction());
    QCOMPARE(stored(m_fixture, m_file), QStringLiteral("1:edited:24:WARD 1 2::12:Ward 9 WARD 1/Ward 9"));
    ::close(sockets[0]);
    ::close(sockets[1]);
}

void TestHeldFile::waitCountsWholeSeconds_data()
{
    QTest::addColumn<int>("waitedMs");
    QTest::addColumn<int>("allowedMs");
    QTest::addColumn<QString>("seconds");
    QTest::newRow("shown_first") << 300 << 5000 << "0 of 5";
    QTest::newRow("just_past_one") << 1001 << 5000 << "1 of 5";
    QTest::newRow("almost_two") << 1999 << 5000 << "1 of 5";
    QTest::newRow("two") << 2000 << 5000 << "2 of 5";
    QTest::newRow("limited") << 2500 << 3000 << "2 of 3";
}

// The wait counts the seconds a clock would: one second into the wait it says 1, not 2.
void TestHeldFile::waitCountsWholeSeconds()
{
    QFETCH(int, waitedMs);
    QFETCH(int, allowedMs);
    QFETCH(QString, seconds);
    QCOMPARE(SqliteBusyWait::waitingText(waitedMs, allowedMs),
             QStringLiteral("Another program holds the database. The program waits for it to finish: %1 seconds.")
                 .arg(seconds));
}

// A write the database refuses for every change is told in a box over the window the user works
// in, whose message is the program's own sentence, the statement and SQLite's words behind Show
// Details.
void TestHeldFile::refusalBoxSaysWhyOverTheWindowInUse()
{
    SqliteDatabase db;
    QCOMPARE(db.open(m_file, false), 0);
    QSqlQuery readOnly(db.connection());
    QVERIFY(readOnly.exec(QStringLiteral("PRAGMA query_only=1")));
    QDialog editor;
    editor.setObjectName(QStringLiteral("editor"));
    editor.resize(320, 200);
    editor.move(300, 250);
    editor.show();
    editor.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&editor));

    ShowReportDialogs dialogs;
    ModalAnswerer answerer;
    QWidget* parent = nullptr;
    QString message;
    QString details;
    QRect box;
    answerer.answerWith([&](QWidget* window) {
        parent = window->parentWidget();
        message = window->findChild<QLabel*>(QStringLiteral("message"))->text();
        details = window->findChild<QPlainTextEdit*>(QStringLiteral("msgDetails"))->toPlainText();
        box = window->frameGeometry();
        static_cast<QDialog*>(window)->accept();
    });
    QVERIFY(!write(db, QStringLiteral("apply")));
    QCOMPARE(answerer.shownCount("Zv::DialogMessage"), 1);
    QCOMPARE(parent, &editor);
    QVERIFY2(editor.frameGeometry().contains(box.center()),
             qPrintable(QStringLiteral("%1,%2").arg(box.center().x()).arg(box.center().y())));
    QVERIFY2(message.startsWith(QStringLiteral("The database cannot be written, so the change was not stored.")), qPrintable(message));
    QVERIFY2(!message.contains(QStringLiteral("Last query")), qPrintable(message));
    QVERIFY2(details.startsWith(QStringLiteral("Last query:\n")), qPrintable(details));
    QVERIFY2(details.contains(QStringLiteral("attempt to write a readonly database")), qPrintable(details));
    QCOMPARE(stored(m_fixture, m_file), kUnchanged);
}

ORVALIS_TEST_MAIN(TestHeldFile)
#include "tst_heldfile.moc"
