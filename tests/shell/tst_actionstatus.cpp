// One action of the window's thread after another, beside another program that holds the
// database: what one action was refused never stops the next action's write, nor one that runs
// while it waits for the other program or shows a box; and an action refused goes on refused
// after a box it shows, whatever the box's events met.

#include "HoldingProgram.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TesterSerialLink.h"
#include "SqliteShell.h"
#include "TestHarness.h"
#include "WindowActions.h"
#include "transfer/RecordBytes.h"

#include "assets/AssetTabBase.h"
#include "assets/AssetTabs.h"
#include "database/DatabaseTransaction.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteDatabase.h"
#include "results/DialogReferenceGraphs.h"

#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using WindowActions::asAnAction;

namespace {

const QStringList kRows = {
    "INSERT INTO Client (Id, Name) VALUES (1, 'ACME')",
    "INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'MAIN')",
    "INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'WARD 1')",
    "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES (30, 'MAKER', 'M1', 'S1', 1)",
    "INSERT INTO Asset (Id, Name, Description, ServiceCode, SerialNo, LocationId, EquipmentId, RetestPeriod) VALUES "
    "(1, 'PUMP 1', 'infusion pump', 'SC1', 'S1', 20, 30, 12)",
    "INSERT INTO RefGraphs (Id, Name, NumPoints, Points) VALUES (70, 'Stored', 1, '10,20')",
};

} // namespace

class TestActionStatus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nextActionStoresAfterARefusedSubmit_data();
    void nextActionStoresAfterARefusedSubmit();
    void writeQueuedDuringAnotherActionsWaitIsItsOwn();
    void refusedActionStaysRefusedAcrossItsBox_data();
    void refusedActionStaysRefusedAcrossItsBox();

private:
    QVariant value(const QString& statement) { return m_fixture->value(m_file, statement); }
    // A client stored by a write of its own transaction; whether the write stands.
    bool storeClient(const QString& name)
    {
        return DatabaseTransaction::runAndEnd(currentDatabase(), [&name]() {
            QSqlQuery insert(currentDatabase()->connection());
            insert.prepare(QStringLiteral("INSERT INTO Client (Name) VALUES (:Name)"));
            insert.bindValue(QStringLiteral(":Name"), name);
            return insert.exec();
        });
    }
    int clients(const QString& name)
    {
        return value(QStringLiteral("SELECT count(*) FROM Client WHERE Name='%1'").arg(name)).toInt();
    }

    std::unique_ptr<SchemaFixture> m_fixture;
    QString m_file;
};

void TestActionStatus::init()
{
    if (!SqliteShell::available())
        QSKIP("no sqlite3 shell to hold the file with");
    m_fixture = std::make_unique<SchemaFixture>();
    m_file = m_fixture->createCurrent(QStringLiteral("actions.db"));
    QVERIFY2(!m_file.isEmpty() && m_fixture->execute(m_file, kRows), qPrintable(m_fixture->lastError()));
    SqliteBusyWait::setTimeoutMs(100);
    auto* database = new SqliteDatabase;
    QCOMPARE(database->open(m_file, false), 0);
    setCurrentDatabase(database);
}

void TestActionStatus::cleanup()
{
    SqliteBusyWait::setWindow(nullptr);
    SqliteBusyWait::setWaitHook(nullptr);
    SqliteBusyWait::setTimeoutMs(0);
    setCurrentDatabase(nullptr);
    m_fixture.reset();
}

void TestActionStatus::nextActionStoresAfterARefusedSubmit_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<bool>("submitRefused");
    for (const char* next : {"asset Apply", "serial download"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1 after a refused Submit").arg(QLatin1String(next))))
            << QString::fromLatin1(next) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1 alone").arg(QLatin1String(next)))) << QString::fromLatin1(next)
                                                                                       << false;
    }
}

// Reference Graphs' Submit refused while another program holds the file (told once); the other
// program lets go and the user goes on: an edit of an asset applied, or a tester's download over
// the serial line, stores all of it as it would without the Submit before, and tells nothing.
void TestActionStatus::nextActionStoresAfterARefusedSubmit()
{
    QFETCH(QString, next);
    QFETCH(bool, submitRefused);
    if (submitRefused) {
        DialogReferenceGraphs graphs(nullptr);
        QSqlTableModel* model = graphs.model();
        QVERIFY(model->setData(model->index(0, 3), "10,25"));
        ReportCapture refused;
        {
            HoldingProgram other(m_file, QStringLiteral("BEGIN EXCLUSIVE"));
            QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
            asAnAction([&graphs]() { graphs.findChild<QPushButton*>(QStringLiteral("drg_submitBtn"))->click(); });
        }
        QCOMPARE(refused.count(), 1);
        QCOMPARE(value(QStringLiteral("SELECT Points FROM RefGraphs WHERE Id=70")).toString(), QStringLiteral("10,20"));
    }
    ReportCapture reports;
    if (next == QLatin1String("asset Apply")) {
        AssetTabs tabs;
        QMetaObject::invokeMethod(tabs.testResultsTab(), "connectNewDatabase");
        tabs.assetSelected(1);
        tabs.findChild<QTabWidget*>()->setCurrentIndex(0);
        auto* description = tabs.findChild<QLineEdit*>(QStringLiteral("description"));
        QVERIFY(description);
        description->selectAll();
        QTest::keyClick(description, Qt::Key_Delete);
        QTest::keyClicks(description, QStringLiteral("edited"));
        bool applied = false;
        asAnAction([&tabs, &applied]() { applied = tabs.apply(); });
        QVERIFY(applied);
        QCOMPARE(value(QStringLiteral("SELECT Description FROM Asset WHERE Id=1")).toString(), QStringLiteral("edited"));
    } else {
        const QList<QByteArray> records = {RecordBytes::headerRecord("Halvern TX6/TX8", "2", "TX-000777"),
                                           RecordBytes::assetRecord(1, QByteArray(), "SENT 1", "A1"),
                                           RecordBytes::assetRecord(1, QByteArray(), "SENT 2", "A2"),
                                           RecordBytes::endRecord()};
        QString why;
        const int acknowledged = TesterSerialLink::deliver(records, &why);
        QVERIFY2(acknowledged >= 0, qPrintable(why));
        QCOMPARE(acknowledged, records.size());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Asset WHERE Name IN ('SENT 1', 'SENT 2')")).toInt(), 2);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Instrument WHERE SerialNo='TX-000777'")).toInt(), 1);
    }
    QCOMPARE(reports.count(), 0);
}

// Another program holds the file while an action's write waits for it in the wait window; a write
// queued meanwhile (a timer's, a serial line's, a queued call's) runs in the wait window's events:
// it is an action of its own, which waits for the file itself and stores once the other program
// lets go, as the waiting action does after it.
void TestActionStatus::writeQueuedDuringAnotherActionsWaitIsItsOwn()
{
    SqliteBusyWait::setTimeoutMs(600000); // the other program lets go at the test's word
    auto other = std::make_unique<HoldingProgram>(m_file, QStringLiteral("BEGIN IMMEDIATE"));
    QVERIFY2(other->error().isEmpty(), qPrintable(other->error()));
    WindowActions::EventsWait window;
    bool queued = false;
    int queuedStands = -1;
    window.hook = [&](int nesting) {
        if (nesting == 1 && !queued) {
            // The waiting action's BEGIN was refused; another action's write is queued.
            queued = true;
            QMetaObject::invokeMethod(
                qApp, [&]() { queuedStands = storeClient(QStringLiteral("QUEUED")) ? 1 : 0; }, Qt::QueuedConnection);
        } else if (other && (nesting == 2 || queuedStands != -1)) {
            // The queued write waits for the file in turn (or has given up): the other program
            // lets go.
            other.reset();
        }
    };
    SqliteBusyWait::setWindow(&window);
    ReportCapture reports;
    bool waitingStands = false;
    asAnAction([&]() { waitingStands = storeClient(QStringLiteral("WAITING")); });
    QVERIFY(queued);
    QCOMPARE(queuedStands, 1);
    QVERIFY(waitingStands);
    QCOMPARE(clients(QStringLiteral("QUEUED")), 1);
    QCOMPARE(clients(QStringLiteral("WAITING")), 1);
    QCOMPARE(reports.count(), 0);
    QVERIFY(!currentDatabase()->inTransaction());
}

void TestActionStatus::refusedActionStaysRefusedAcrossItsBox_data()
{
    QTest::addColumn<bool>("refusalInTheBox");
    QTest::newRow("a write in the box") << false;
    QTest::newRow("another refusal, then a write in the box") << true;
}

// An action's read is refused while another program holds the file, and the action shows a box.
// Meanwhile other actions run in the box's events: a read refused in turn, if so, then, once the
// other program has let go, a write, which stores. Once the box is closed, the action that was
// refused goes on refused: its write does not run.
void TestActionStatus::refusedActionStaysRefusedAcrossItsBox()
{
    QFETCH(bool, refusalInTheBox);
    auto other = std::make_unique<HoldingProgram>(m_file, QStringLiteral("BEGIN EXCLUSIVE"));
    QVERIFY2(other->error().isEmpty(), qPrintable(other->error()));
    ReportCapture reports;
    Database* database = currentDatabase();
    Database::EditOutcome read = Database::EditOutcome::Stored;
    Database::EditOutcome readInTheBox = Database::EditOutcome::Stored;
    int boxWriteStands = -1;
    bool actionWriteRan = false;
    bool actionWriteStands = true;
    asAnAction([&]() {
        read = database->assetStanding(1);
        QMessageBox box(QMessageBox::Information, QStringLiteral("Asset"), QStringLiteral("Read"), QMessageBox::Ok);
        QTimer::singleShot(0, &box, [&]() {
            if (refusalInTheBox)
                readInTheBox = database->assetStanding(1);
            QTimer::singleShot(0, &box, [&]() {
                other.reset();
                boxWriteStands = storeClient(QStringLiteral("IN THE BOX")) ? 1 : 0;
                box.done(QMessageBox::Ok);
            });
        });
        box.exec();
        actionWriteStands = DatabaseTransaction::runAndEnd(database, [&]() {
            actionWriteRan = true;
            QSqlQuery insert(database->connection());
            return insert.exec(QStringLiteral("INSERT INTO Client (Name) VALUES ('AFTER THE BOX')"));
        });
    });
    QCOMPARE(int(read), int(Database::EditOutcome::Failed));
    if (refusalInTheBox)
        QCOMPARE(int(readInTheBox), int(Database::EditOutcome::Failed));
    QCOMPARE(boxWriteStands, 1);
    QCOMPARE(clients(QStringLiteral("IN THE BOX")), 1);
    QVERIFY(!actionWriteRan);
    QVERIFY(!actionWriteStands);
    QCOMPARE(clients(QStringLiteral("AFTER THE BOX")), 0);
    QVERIFY(reports.count() >= 1);
    // The action is over: the next one writes.
    bool nextStands = false;
    asAnAction([&]() { nextStands = storeClient(QStringLiteral("NEXT")); });
    QVERIFY(nextStands);
    QCOMPARE(clients(QStringLiteral("NEXT")), 1);
}

ORVALIS_TEST_MAIN(TestActionStatus)
#include "tst_actionstatus.moc"
