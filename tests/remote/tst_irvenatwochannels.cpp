/*
 * Plays a fixed run of two flow tests side by side through the real window and widgets, then
 * compares the stored rows and all bytes sent with the tables of TwoChannelFlowRun. Test code acts
 * as the analyser: it sends confirmations, data records and stops over the pseudo-terminal and
 * waits for the widgets to take them in. The run covers three ways for a test to end: by the
 * analyser, by the user and by silence on the line. The clock moves just when told to, so its
 * steps are part of the expected result.
 */
#include "IrvenaAnalyser.h"
#include "RemoteFixture.h"
#include "RemoteWidgetTestCase.h"
#include "TestHarness.h"
#include "infusion/TwoChannelFlowRun.h"

#include "infusion/IrvenaClock.h"
#include "remote/Irvena_FlowVolume.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

// The two-channel flow run of TwoChannelFlowRun through the remote-control window and its flow
// and volume test widgets, the analyser on a pseudo-terminal: the rows stored and the bytes
// sent are those of the run's tables.
class TestIrvenaTwoChannels : public RemoteWidgetTestCase
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void storesTheRun();

private:
    // Finds the field by object name, as a decimal spin box first and a whole-number one
    // otherwise.
    static void set(IrvenaTestWidget* test, const char* name, double value);
    static void choose(IrvenaTestWidget* test, const char* name, int index);
    // The analyser's records of both channels at the elapsed second, a second after the last.
    bool recordsAt(quint64 elapsed, Irvena_FlowVolume* left, Irvena_FlowVolume* mid);
};

void TestIrvenaTwoChannels::initTestCase()
{
    startCase({IrvenaTestWidget::FlowVolume});
}

void TestIrvenaTwoChannels::init()
{
    QVERIFY(openWindow(QStringLiteral("twochannels"), TwoChannelFlowRun::assetValues(),
                       TwoChannelFlowRun::descriptions()));
    QVERIFY(m_schema.execute(m_file, TwoChannelFlowRun::placeStatements()));
}

void TestIrvenaTwoChannels::cleanup()
{
    closeWindow();
}

void TestIrvenaTwoChannels::cleanupTestCase()
{
    endCase();
}

// A value for a whole-number field is cut toward zero by int(). With an unknown name, QFAIL marks
// the test as failed but returns only from this helper, so the caller runs on.
void TestIrvenaTwoChannels::set(IrvenaTestWidget* test, const char* name, double value)
{
    if (auto* decimal = test->frame()->findChild<QDoubleSpinBox*>(QLatin1String(name)))
        decimal->setValue(value);
    else if (auto* integer = test->frame()->findChild<QSpinBox*>(QLatin1String(name)))
        integer->setValue(int(value));
    else
        QFAIL(name);
}

void TestIrvenaTwoChannels::choose(IrvenaTestWidget* test, const char* name, int index)
{
    test->frame()->findChild<QComboBox*>(QLatin1String(name))->setCurrentIndex(index);
}

// At elapsed 2, for example, each widget must hold two samples before the call returns true. A
// failed delivery ends the chain early and skips the wait.
bool TestIrvenaTwoChannels::recordsAt(quint64 elapsed, Irvena_FlowVolume* left, Irvena_FlowVolume* mid)
{
    // The clock moves before the records are sent, so that they arrive in the new second.
    IrvenaClock::instance()->advance(1000);
    return deliver(IrvenaAnalyser::data(0, TwoChannelFlowRun::leftRecord(elapsed)))
           && deliver(IrvenaAnalyser::data(1, TwoChannelFlowRun::midRecord(elapsed)))
           && QTest::qWaitFor([&] {
                  // The bytes reach the widgets through the event loop, so both sample counts are
                  // polled; going on sooner could mix this second with the next.
                  return left->result().samples.size() == int(elapsed) && mid->result().samples.size() == int(elapsed);
              });
}

void TestIrvenaTwoChannels::storesTheRun()
{
    Irvena_FlowVolume* left = addTest<Irvena_FlowVolume>(IrvenaTestWidget::FlowVolume, 0);
    QVERIFY(left);
    set(left, "spinnerBackPressure", -12.7);
    set(left, "spinnerUpperLimit", 10);
    set(left, "spinnerLowerLimit", 10);
    m_window->findChild<QLineEdit*>(QStringLiteral("ch1SequenceName"))->setText(QStringLiteral("Pump check"));
    Irvena_FlowVolume* mid = addTest<Irvena_FlowVolume>(IrvenaTestWidget::FlowVolume, 1);
    QVERIFY(mid);
    choose(mid, "comboPressureType", 2);
    set(mid, "spinnerBackPressure", 2.5);
    set(mid, "spinnerFlowRate", 50);
    set(mid, "spinnerSamplingWindow", 10);
    choose(mid, "comboErrorType", Irvena_FlowVolume::AverageFlowError);
    set(mid, "spinnerUpperLimit", 5);
    set(mid, "spinnerLowerLimit", 5);

    // Starts the left test for asset 1 and the mid test for asset 2; each start must send a frame
    // of 33 bytes.
    QCOMPARE(RemoteFixture::pressStart(*m_answerer, *m_analyser, left, 1, 33).size(), 33);
    QCOMPARE(RemoteFixture::pressStart(*m_answerer, *m_analyser, mid, 2, 33).size(), 33);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QVERIFY(deliver(IrvenaAnalyser::confirm(1)));
    // Data is sent only once both confirmations have been handled and the channels count as
    // active.
    QTRY_VERIFY(m_window->session()->isChannelActive(0) && m_window->session()->isChannelActive(1));
    for (quint64 elapsed = 1; elapsed <= 3; ++elapsed)
        QVERIFY(recordsAt(elapsed, left, mid));

    // The analyser ends the first channel's test.
    IrvenaClock::instance()->advance(1000);
    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    // The stop travels over the terminal, so the stored row is waited for.
    QTRY_COMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);

    // The user stops the second's and keeps its results.
    IrvenaClock::instance()->advance(1000);
    // The answer is queued first because the question box runs inside the pressed signal. The
    // result is therefore stored when the emit returns, and the count below needs no wait.
    m_answerer->answer(QMessageBox::Yes);
    emit mid->frame()->findChild<QPushButton*>(QStringLiteral("buttonStopTest"))->pressed();
    QCOMPARE(m_answerer->seenTexts().last(), QStringLiteral("Test Stopped"));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 2);

    // The first channel again, for the second asset, until the analyser falls silent.
    QVERIFY(!RemoteFixture::pressStart(*m_answerer, *m_analyser, left, 2, 33).isEmpty());
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QTRY_VERIFY(m_window->session()->isChannelActive(0));
    IrvenaClock::instance()->advance(1000);
    QVERIFY(deliver(IrvenaAnalyser::data(0, TwoChannelFlowRun::leftRecord(1))));
    // One sample, not four: the restart has dropped the three samples of the left widget's first
    // run.
    QTRY_COMPARE(left->result().samples.size(), 1);
    // The silence brings up two boxes, so two answers are queued before the clock moves.
    m_answerer->answer(QMessageBox::Ok);
    m_answerer->answer(QMessageBox::Yes);
    // Twenty separate seconds, not one jump, let whatever counts the ticks see each of them pass
    // without a record.
    for (int tick = 0; tick < 20; ++tick)
        IrvenaClock::instance()->advance(1000);
    QCOMPARE(m_answerer->seenTexts().mid(m_answerer->seenTexts().size() - 2),
             (QStringList{QStringLiteral("Channel 1"), QStringLiteral("Comms Port Error")}));
    // Together with the two titles above, this shows that both queued answers were used.
    QCOMPARE(m_answerer->unanswered(), 0);
    QVERIFY(!left->isBusy());
    QVERIFY(!mid->isBusy());

    const QStringList rows = TwoChannelFlowRun::storedRows(m_schema, m_file);
    // Takes in what is still on its way, so that received() is complete before it is compared.
    m_analyser->readUntilQuiet(30, 3000);
    const QByteArray sent = m_analyser->received();
    QCOMPARE(rows, TwoChannelFlowRun::expectedRows());
    // Compared as hex so that a mismatch prints readable text.
    QCOMPARE(sent.toHex(), TwoChannelFlowRun::expectedSent().toHex());
}

ORVALIS_TEST_MAIN(TestIrvenaTwoChannels)
#include "tst_irvenatwochannels.moc"
