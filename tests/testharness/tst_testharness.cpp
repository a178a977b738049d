// The shared test library itself: a user report that no capture expects fails the running test,
// whichever thread made it.
#include "ReportCapture.h"
#include "TestHarness.h"

#include "support/Message.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/SpecialFolders.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Sets an environment variable for the scope, then puts back what was there.
class EnvironmentChange
{
public:
    EnvironmentChange(const char* name, const QString& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, QFile::encodeName(value));
        Zv::resetFolderCache();
    }
    ~EnvironmentChange()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
        Zv::resetFolderCache();
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

void reportOnWorker(const QString& text)
{
    std::unique_ptr<QThread> worker(QThread::create([text]() { Zv::showWarning(8, text, __FILE__, __LINE__); }));
    worker->start();
    worker->wait();
}

// Run in a child process, one function at a time, with the harness's report routing.
class Inner : public QObject
{
    Q_OBJECT
private slots:
    // The test joins the worker without running an event loop: the failure comes when the
    // function has ended.
    void workerReportJoined()
    {
        reportOnWorker(QStringLiteral("joined worker report"));
        QVERIFY(true);
    }
    // The test waits in an event loop: the failure comes while it waits.
    void workerReportWhileWaiting()
    {
        std::unique_ptr<QThread> worker(
            QThread::create([]() { Zv::showWarning(8, QStringLiteral("waited worker report"), __FILE__, __LINE__); }));
        QSignalSpy finished(worker.get(), &QThread::finished);
        worker->start();
        QVERIFY(finished.wait(30000));
        worker->wait();
        QCoreApplication::sendPostedEvents();
    }
    void workerReportCaptured()
    {
        ReportCapture capture;
        reportOnWorker(QStringLiteral("expected worker report"));
        QCOMPARE(capture.count(Zv::Message::Warning, 8), 1);
    }
    void guiReport() { Zv::showWarning(8, QStringLiteral("gui report"), __FILE__, __LINE__); }
    void nothingReported() {}
};

int runInner()
{
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    ReportCapture::installDefault();
    Inner inner;
    return QTest::qExec(&inner, QStringList() << QStringLiteral("inner") << TestHarness::childArguments());
}

} // namespace

ORVALIS_CHILD_CASE(inner)
{
    return runInner();
}

class TestHarnessSelf : public QObject
{
    Q_OBJECT
private slots:
    void unexpectedReportFailsTheTest_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<QString>("text");
        QTest::newRow("worker_joined") << "workerReportJoined" << true << "joined worker report";
        QTest::newRow("worker_while_waiting") << "workerReportWhileWaiting" << true << "waited worker report";
        QTest::newRow("worker_captured") << "workerReportCaptured" << false << "";
        QTest::newRow("gui_thread") << "guiReport" << true << "gui report";
        QTest::newRow("none") << "nothingReported" << false << "";
    }
    void unexpectedReportFailsTheTest()
    {
        QFETCH(QString, function);
        QFETCH(bool, fails);
        QFETCH(QString, text);
        const TestHarness::ChildResult r = TestHarness::runChild(QStringLiteral("inner"), QStringList() << function);
        QVERIFY2(r.finished, r.err.constData());
        QCOMPARE(r.exitStatus, QProcess::NormalExit);
        const QString out = QString::fromLocal8Bit(r.out);
        QCOMPARE(r.exitCode, fails ? 1 : 0);
        QVERIFY2(out.contains(fails ? QStringLiteral("1 failed") : QStringLiteral("0 failed")), qPrintable(out));
        if (fails)
            QVERIFY2(out.contains(QStringLiteral("FAIL!  : Inner::%1() unexpected user report: level 3 code 8 \"%2\"")
                                      .arg(function, text)),
                     qPrintable(out));
    }

    // A root named from outside (as a developer's shell could name one) is not taken for the
    // temporary root: the program stops before it makes anything there or runs a test.
    void foreignRootRefused()
    {
        const QString foreign = TestHarness::rootDir() + QStringLiteral("/foreign");
        QVERIFY(QDir().mkpath(foreign));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVALIS_TEST_ROOT"), foreign);
        env.insert(QStringLiteral("ORVALIS_TEST_CHILD"), QStringLiteral("1"));
        const TestHarness::ChildResult r = TestHarness::runProgram(
            QCoreApplication::applicationFilePath(),
            {QStringLiteral("--child"), QStringLiteral("inner"), QStringLiteral("nothingReported")}, env);
        QVERIFY2(r.finished, r.err.constData());
        QCOMPARE(r.exitStatus, QProcess::NormalExit);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("The test harness refuses to run"), r.err.constData());
        QVERIFY2(!r.out.contains("Totals"), r.out.constData());
        QCOMPARE(QDir(foreign).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // A program that outlives its time-out is killed with the programs it started and told as not
    // finished: one that closed its outputs first (whose pipes end long before it does), and one
    // whose own child holds them. The sleep is the child's, which the harness must end; the bound
    // on the wait is the time-out's whole point, given generously.
    void timeOutEndsTheChildAndItsChildren_data()
    {
        QTest::addColumn<QString>("script");
        QTest::newRow("outputs_closed") << QStringLiteral("echo $$; exec >&- 2>&-; sleep 120");
        QTest::newRow("grandchild_holds_outputs") << QStringLiteral("sleep 120 & echo $!; wait");
        QTest::newRow("grandchild_outputs_closed") << QStringLiteral("sleep 120 >&- 2>&- & echo $!; exec >&- 2>&-; wait");
    }
    void timeOutEndsTheChildAndItsChildren()
    {
        QFETCH(QString, script);
        QElapsedTimer clock;
        clock.start();
        const TestHarness::ChildResult r =
            TestHarness::runProgram(QStringLiteral("sh"), {QStringLiteral("-c"), script}, QProcessEnvironment(), QString(), 1000);
        const qint64 took = clock.elapsed();
        QVERIFY2(!r.finished, r.out.constData());
        QCOMPARE(r.exitStatus, QProcess::CrashExit);
        QVERIFY2(took < 60000, qPrintable(QString::number(took)));
        // The process the script names (itself or its child) is gone, reaped by whoever it
        // belonged to.
        bool named = false;
        const int pid = r.out.trimmed().toInt(&named);
        QVERIFY2(named && pid > 0, r.out.constData());
        const auto running = [pid]() {
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                return false;
            const QByteArray fields = stat.readAll();
            const int state = fields.lastIndexOf(')') + 2;
            return state < fields.size() && fields.at(state) != 'Z' && fields.at(state) != 'X';
        };
        QTRY_VERIFY_WITH_TIMEOUT(!running(), 20000);
    }

    // Each place a user's files could be written to is checked against the temporary root.
    void pathsOutsideTheRoot_data()
    {
        QTest::addColumn<QByteArray>("variable");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("none") << QByteArray() << QStringList();
        QTest::newRow("home") << QByteArray("HOME")
                              << QStringList{"HOME", "home folder", "home location", "documents location", "documents folder"};
        QTest::newRow("config") << QByteArray("XDG_CONFIG_HOME")
                                << QStringList{"XDG_CONFIG_HOME", "configuration location", "program configuration location"};
        QTest::newRow("data") << QByteArray("XDG_DATA_HOME")
                              << QStringList{"XDG_DATA_HOME", "data location", "program data location"};
        QTest::newRow("cache") << QByteArray("XDG_CACHE_HOME")
                               << QStringList{"XDG_CACHE_HOME", "cache location", "program cache location"};
        QTest::newRow("product_data") << QByteArray("ORVALIS_DATA_HOME") << QStringList{"product data folder"};
    }
    void pathsOutsideTheRoot()
    {
        QFETCH(QByteArray, variable);
        QFETCH(QStringList, found);
        // A folder beside the root, whose name begins as the root's does.
        const QString elsewhere = TestHarness::rootDir() + QStringLiteral("-elsewhere");
        std::unique_ptr<EnvironmentChange> change;
        if (!variable.isEmpty())
            change.reset(new EnvironmentChange(variable.constData(), elsewhere));
        const QStringList outside = TestHarness::pathsOutside(TestHarness::rootDir());
        QStringList named;
        for (const QString& entry : outside) {
            QVERIFY2(entry.contains(elsewhere), qPrintable(entry));
            named << entry.section(QStringLiteral(": "), 0, 0);
        }
        QCOMPARE(named, found);
    }
};

ORVALIS_TEST_MAIN(TestHarnessSelf)
#include "tst_testharness.moc"
