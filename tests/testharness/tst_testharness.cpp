// The shared test library itself: a user report that no capture expects fails the running test,
// whichever thread made it.
#include "ReportCapture.h"
#include "TestHarness.h"

#include "support/Message.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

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
};

ORVALIS_TEST_MAIN(TestHarnessSelf)
#include "tst_testharness.moc"
