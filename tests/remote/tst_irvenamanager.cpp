#include "ModalAnswerer.h"
#include "RemoteFixture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "database/SqliteTestDatabase.h"
#include "infusion/IrvenaClock.h"
#include "infusion/IrvenaTimer.h"
#include "remote/RemoteResources.h"
#include "support/SerialLine.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include <memory>
#include <termios.h>

using RemoteFixture::openWindow;

namespace {

// Whether a connecting window still runs its reply timer.
bool irvenaConnectionTimerRunning()
{
    // The window is looked up among the top-level widgets because this runs while
    // IrvenaManager::create() is still waiting, so the caller has no pointer to it yet.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<IrvenaManager*>(widget)) {
            // Without a timer child findChild() gives null, which counts as not running.
            auto* timer = window->findChild<IrvenaTimer*>();
            return timer && timer->isActive();
        }
    }
    return false;
}

} // namespace

using RemoteFixture::pickAssets;
using RemoteFixture::standIns;

class TestIrvenaManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void fittedChannelsAndBaud();
    void noAnswerOnThirdChannel();
    void strayByteBeforeFirstAnswer();
    void heldPort();
    void tabsKeepPositions();
    void startButtonRules();
    void pickerCancelledLeavesChannelIdle();
    void startTwiceDoesNothing();
    void closeRefusedWhileBusy();
    void escapeDoesNotClose();
    void dataAndTimeoutsReachRunningTest();
    void incompleteDataQuestion_data();
    void incompleteDataQuestion();

private:
    IrvenaManager* connectedWindow();
    QPushButton* button(const char* name) const;
    void addTests(int count);

    // Made once in initTestCase() and deleted in cleanupTestCase(), so whatever a test changes on
    // it is still there for the next one unless init() sets it back.
    RemoteMainWindow* m_main = nullptr;
    std::unique_ptr<PtyInstrument> m_analyser;
    // A QPointer turns null when the window is destroyed, whoever destroys it. That makes the
    // delete in cleanup() harmless after such a test and lets closeRefusedWhileBusy() check that
    // the window is gone.
    QPointer<IrvenaManager> m_window;
    SchemaFixture m_schema;
    QString m_file;
    std::unique_ptr<ModalAnswerer> m_answerer;
};

void TestIrvenaManager::initTestCase()
{
    // The clock goes to manual before any window exists. Reply timers then run out through
    // advance() and not through real time, so a wait of five seconds costs the tests nothing.
    IrvenaClock::instance()->setManual(QDateTime(QDate(2024, 5, 6), QTime(10, 0, 0)));
    RemoteFixture::registerStandIns();
    m_main = new RemoteMainWindow;
    setMainWindow(m_main);
    m_file = m_schema.createCurrent();
    QVERIFY(!m_file.isEmpty());
    // Id 2 is the asset that pickerCancelledLeavesChannelIdle() picks, and Id 1 the one the other
    // tests pick. Both rows must exist before the database becomes the current one.
    QVERIFY(m_schema.execute(m_file, {QStringLiteral("INSERT INTO Asset (Id,Name,Description) VALUES "
                                                     "(1,'Pump 1','volumetric'),(2,'Pump 2','syringe')")}));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
}

void TestIrvenaManager::init()
{
    m_analyser.reset(new PtyInstrument);
    QVERIFY(m_analyser->isValid());
    m_answerer.reset(new ModalAnswerer);
    // Progress windows are left out of the answering, so the counts and texts compared in the
    // tests concern the other modal windows.
    m_answerer->passOver(RemoteFixture::isProgress);
    // Set back for each test because m_main is shared and closeRefusedWhileBusy() switches this to
    // false.
    m_main->connectionActions = true;
    m_main->connectionCalls = 0;
}

void TestIrvenaManager::cleanup()
{
    // The window goes first, while the main window, the answerer and the instrument it worked with
    // still exist. Deleting a null QPointer does nothing, which covers tests whose window was
    // refused or already removed.
    delete m_window;
    m_main->updateRemoveRemoteMode();
    m_answerer.reset();
    m_analyser.reset();
}

void TestIrvenaManager::cleanupTestCase()
{
    // The global pointers are cleared before the main window is deleted, so neither is left
    // pointing at a destroyed object.
    setCurrentDatabase(nullptr);
    setMainWindow(nullptr);
    delete m_main;
}

// The link asks the window whether the records of channels that stopped answering are stored;
// the window asks the user.
void TestIrvenaManager::incompleteDataQuestion_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("store");
    // The button travels as an int because the column is declared as int; the test turns it back
    // into a StandardButton.
    QTest::newRow("store_incomplete") << int(QMessageBox::Yes) << true;
    QTest::newRow("discard_incomplete") << int(QMessageBox::No) << false;
}

void TestIrvenaManager::incompleteDataQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, store);
    QVERIFY(connectedWindow());
    // Queued before the call, since askStoreIncompleteData() returns only when its message box has
    // been answered.
    m_answerer->answer(QMessageBox::StandardButton(answer));
    QCOMPARE(static_cast<IrvenaRunHost*>(m_window.data())->askStoreIncompleteData(), store);
    QCOMPARE(m_answerer->answered(), 1);
    QCOMPARE(m_answerer->seenTexts(), QStringList{QStringLiteral("Comms Port Error")});
}

IrvenaManager* TestIrvenaManager::connectedWindow()
{
    // Four names mean four fitted channels. The window is also shown, because the tests of closing
    // and of the Escape key check isVisible(). The result is null when the connection failed, so
    // callers wrap this in QVERIFY.
    m_window = openWindow(*m_analyser, {QStringLiteral("Left"), QStringLiteral("Mid"), QStringLiteral("Right"),
                                        QStringLiteral("Far")});
    if (m_window)
        m_window->show();
    return m_window;
}

QPushButton* TestIrvenaManager::button(const char* name) const
{
    return m_window->findChild<QPushButton*>(QLatin1String(name));
}

void TestIrvenaManager::addTests(int count)
{
    // The kinds alternate, beginning with flow: a count of 4 gives flow, occlusion, flow,
    // occlusion. The tests land in the channel whose tab is current, so a caller picks the channel
    // first.
    for (int i = 0; i < count; ++i)
        QMetaObject::invokeMethod(m_window, i % 2 ? "addOcclusionTest" : "addFlowVolumeTest");
}

void TestIrvenaManager::fittedChannelsAndBaud()
{
    // An empty name makes a channel that is not fitted: its tab keeps its place and its number but
    // is disabled.
    m_window = openWindow(*m_analyser, {QStringLiteral("Left"), QString(), QStringLiteral("Right"), QString()});
    QVERIFY(m_window);
    QVERIFY(!m_window->connectionFailed());
    QVERIFY(m_analyser->failures().isEmpty());
    QTabWidget* channels = m_window->channelManager();
    QCOMPARE(channels->tabText(0), QStringLiteral("Channel 1 : Left"));
    QCOMPARE(channels->tabText(1), QStringLiteral("Channel 2 : Not Fitted"));
    QCOMPARE(channels->tabText(2), QStringLiteral("Channel 3 : Right"));
    QCOMPARE(channels->tabText(3), QStringLiteral("Channel 4 : Not Fitted"));
    QVERIFY(channels->isTabEnabled(0) && channels->isTabEnabled(2));
    QVERIFY(!channels->isTabEnabled(1) && !channels->isTabEnabled(3));
    QCOMPARE(channels->currentIndex(), 0);
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("labelIrvenaSN"))->text(), QStringLiteral("IRV-0042"));
    // A good connection opens no message box, neither one that was answered nor one that was left
    // over.
    QCOMPARE(m_answerer->answered() + m_answerer->unanswered(), 0);

    // 115200 baud 8N1 without flow control, though the transfer dialog said 9600.
    termios settings;
    QVERIFY(m_analyser->portSettings(&settings));
    QCOMPARE(cfgetospeed(&settings), speed_t(B115200));
    QCOMPARE(settings.c_cflag & CSIZE, tcflag_t(CS8));
    // With these bits clear there is no parity, one stop bit and no RTS/CTS handshake.
    QCOMPARE(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
}

void TestIrvenaManager::noAnswerOnThirdChannel()
{
    // The third request's wait: five seconds of the injected clock, given once it started; a
    // millisecond short of them the window still waits.
    int starts = 0;
    bool waitingAt4999 = false;
    QMetaObject::Connection ticking =
        connect(IrvenaClock::instance(), &IrvenaClock::timerStarted, this, [&starts, &waitingAt4999] {
            // Each request starts the timer once, so the third start belongs to channel 3. The
            // zero-length single shot puts the advance off until the event loop runs again, when
            // the code that started the timer has returned.
            if (++starts == 3) {
                QTimer::singleShot(0, [&waitingAt4999] {
                    // 4999 ms leave the timer active and one more brings the total to 5000 ms,
                    // when the wait ends. The state is noted between the two steps because
                    // create() returns only afterwards.
                    IrvenaClock::instance()->advance(4999);
                    waitingAt4999 = irvenaConnectionTimerRunning();
                    IrvenaClock::instance()->advance(1);
                });
            }
        });
    m_answerer->answer(QMessageBox::Ok);
    m_analyser->startScript([](PtyInstrument& self) {
        // Three names are at hand, but the last argument limits the script to two answers, so the
        // third request stays open.
        IrvenaAnalyser::answerIdentityRequests(self, QStringLiteral("IRV-1"),
                                               {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, 2);
    });
    QWidget* window = IrvenaManager::create(m_main, m_analyser->portName(), 115200);
    // The handler refers to local variables of this function, while its context object lives on;
    // it has to be cut off before they go out of scope.
    disconnect(ticking);
    QVERIFY(m_analyser->waitScript());
    QVERIFY(!window);
    // Exactly three waits were started: the failure ended the connection instead of moving on to
    // channel 4.
    QCOMPARE(starts, 3);
    QVERIFY(waitingAt4999);
    QCOMPARE(m_answerer->seenTexts(), QStringList{QStringLiteral("Irvena Connection Error")});
    // No fourth request went out; the connection actions were never taken away.
    QVERIFY(m_analyser->expectSilence(50));
    QVERIFY(m_main->connectionActions);
    QCOMPARE(m_main->remoteWindowCount(), 0);
}

// A zero byte on the line ahead of the analyser's first identity answer: the window still
// connects with every channel's identity.
void TestIrvenaManager::strayByteBeforeFirstAnswer()
{
    m_analyser->startScript([](PtyInstrument& self) {
        // The stray byte is built with the count constructor, as a QByteArray made from the
        // literal "\0" would be empty. The script returns false when it could not answer all four
        // requests; then the clock is moved by hand, since otherwise create() would go on waiting
        // and the test would hang.
        if (!IrvenaAnalyser::answerIdentityRequests(self, QStringLiteral("IRV-3"),
                                                    {QStringLiteral("Left"), QStringLiteral("Mid"), QString(),
                                                     QStringLiteral("Far")},
                                                    4, 10000, QByteArray(1, '\0')))
            // Ends the window's wait for an answer that is not coming.
            QMetaObject::invokeMethod(
                IrvenaClock::instance(), [] { IrvenaClock::instance()->advance(5000); }, Qt::QueuedConnection);
    });
    m_window = static_cast<IrvenaManager*>(IrvenaManager::create(m_main, m_analyser->portName(), 115200));
    // The script has to be finished before its failures are read.
    QVERIFY(m_analyser->waitScript());
    QVERIFY(m_analyser->failures().isEmpty());
    QVERIFY(m_window);
    QVERIFY(!m_window->connectionFailed());
    QTabWidget* channels = m_window->channelManager();
    QCOMPARE(channels->tabText(0), QStringLiteral("Channel 1 : Left"));
    QCOMPARE(channels->tabText(1), QStringLiteral("Channel 2 : Mid"));
    // The unfitted channel lies between fitted ones, so an identity shifted by the extra byte
    // would show up in the tab texts.
    QCOMPARE(channels->tabText(2), QStringLiteral("Channel 3 : Not Fitted"));
    QCOMPARE(channels->tabText(3), QStringLiteral("Channel 4 : Far"));
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("labelIrvenaSN"))->text(), QStringLiteral("IRV-3"));
    QCOMPARE(m_answerer->answered() + m_answerer->unanswered(), 0);
}

void TestIrvenaManager::heldPort()
{
    // The port is held open until the end of the function, so the window's own attempt to open it
    // fails and create() returns null after one message.
    Zv::SerialLine holder;
    QVERIFY(holder.open(m_analyser->portName()));
    m_answerer->answer(QMessageBox::Ok);
    QWidget* window = IrvenaManager::create(m_main, m_analyser->portName(), 115200);
    QVERIFY(!window);
    QCOMPARE(m_answerer->seenTexts(), QStringList{QStringLiteral("Comms Port Error")});
    QVERIFY(m_main->connectionActions);
}

void TestIrvenaManager::tabsKeepPositions()
{
    QVERIFY(connectedWindow());
    // The list is shared by the whole case. Once emptied, an index in it is the order of creation
    // within this test.
    standIns().clear();
    addTests(4);
    QTabWidget* tabs = m_window->testTabs(0);
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(tabs->currentIndex(), 3);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Flow Test"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Occlusion Test"));
    auto positions = [] {
        QList<int> out;
        for (const QPointer<StandInTestWidget>& w : qAsConst(standIns()))
            out << (w ? w->sequencePosition() : -2);
        return out;
    };
    QCOMPARE(positions(), (QList<int>{0, 1, 2, 3}));

    // Dragging the first tab to the third place: two adjacent moves.
    tabs->tabBar()->moveTab(0, 1);
    tabs->tabBar()->moveTab(1, 2);
    QCOMPARE(positions(), (QList<int>{2, 0, 1, 3}));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(standIns().at(positions().indexOf(i))->parentWidget(), tabs->widget(i));

    // Closing the tab at 1: the ones behind move forward, the closed widget goes at once.
    QPointer<StandInTestWidget> closed = standIns().at(2);
    QMetaObject::invokeMethod(m_window, "ch1CloseTab", Q_ARG(int, 1));
    QVERIFY(!closed);
    QCOMPARE(positions(), (QList<int>{1, 0, -2, 2}));

    // Other channels' widgets are not moved by this channel's tabs.
    m_window->channelManager()->setCurrentIndex(1);
    // Goes into channel 2, where numbering begins at 0 again. Closing a tab of channel 1
    // afterwards must not lower that number.
    addTests(1);
    QCOMPARE(standIns().last()->sequencePosition(), 0);
    m_window->channelManager()->setCurrentIndex(0);
    QMetaObject::invokeMethod(m_window, "ch1CloseTab", Q_ARG(int, 0));
    QCOMPARE(standIns().last()->sequencePosition(), 0);
}

void TestIrvenaManager::startButtonRules()
{
    QVERIFY(connectedWindow());
    QPushButton* start = button("buttonStartChannelTestSequences");
    QVERIFY(!start->isEnabled());
    addTests(1);
    QVERIFY(start->isEnabled());
    QMetaObject::invokeMethod(m_window, "ch1CloseTab", Q_ARG(int, 0));
    QVERIFY(!start->isEnabled());
    addTests(1);
    QVERIFY(start->isEnabled());

    // Another channel without tests, then back.
    m_window->channelManager()->setCurrentIndex(2);
    QVERIFY(!start->isEnabled());
    QVERIFY(button("buttonAddFlowVolumeTest")->isEnabled());
    // The channel is made active while another one is on show; its buttons are checked after
    // switching to it. An active channel allows neither starting nor adding, although it has a
    // test.
    m_window->session()->setChannelActive(0, true);
    m_window->channelManager()->setCurrentIndex(0);
    QVERIFY(!start->isEnabled());
    QVERIFY(!button("buttonAddUserTest")->isEnabled());
    m_window->session()->setChannelActive(0, false);
    // The detour over channel 2 makes the window work out the buttons again, as channel 1 was
    // already the current tab when its state changed.
    m_window->channelManager()->setCurrentIndex(1);
    m_window->channelManager()->setCurrentIndex(0);
    QVERIFY(start->isEnabled());
    QVERIFY(button("buttonAddUserTest")->isEnabled());
}

void TestIrvenaManager::pickerCancelledLeavesChannelIdle()
{
    QVERIFY(connectedWindow());
    addTests(2);
    QTabWidget* tabs = m_window->testTabs(0);
    // Cancelling the asset picker must undo the start completely: no sequence, no active test, and
    // tabs that can be moved and closed as before.
    m_answerer->answerWith([](QWidget* picker) { QMetaObject::invokeMethod(picker, "onCancelled"); });
    QMetaObject::invokeMethod(m_window, "startTestSequences");
    QCOMPARE(m_answerer->answered(), 1);
    QVERIFY(!m_window->isSequenceRunning(0));
    QVERIFY(tabs->isMovable());
    QVERIFY(tabs->tabsClosable());
    QVERIFY(!m_window->activeTest(0));

    // A new sequence can be started.
    m_answerer->answerWith([](QWidget* picker) { pickAssets(picker, {2}); });
    QMetaObject::invokeMethod(m_window, "startTestSequences");
    QVERIFY(m_window->isSequenceRunning(0));
    QVERIFY(m_window->activeTest(0));
    QCOMPARE(m_window->activeTest(0)->assetId(), 2);
    QCOMPARE(m_window->activeTest(0)->sequencePosition(), 0);
    // While a sequence runs its tabs are locked in place; the running test's tab stays enabled and
    // the waiting one is disabled.
    QVERIFY(!tabs->isMovable());
    QVERIFY(!tabs->tabsClosable());
    QVERIFY(tabs->isTabEnabled(0));
    QVERIFY(!tabs->isTabEnabled(1));
}

void TestIrvenaManager::startTwiceDoesNothing()
{
    QVERIFY(connectedWindow());
    standIns().clear();
    addTests(2);
    m_answerer->answerWith([](QWidget* picker) { pickAssets(picker, {1}); });
    QMetaObject::invokeMethod(m_window, "startTestSequences");
    QCOMPARE(standIns().at(0)->starts, 1);
    QMetaObject::invokeMethod(m_window, "startTestSequences");
    QCOMPARE(m_answerer->answered(), 1);
    QCOMPARE(m_answerer->unanswered(), 0);
    QCOMPARE(standIns().at(0)->starts, 1);
    QCOMPARE(standIns().at(1)->starts, 0);
    QCOMPARE(m_window->sequencePosition(0), 0);
}

void TestIrvenaManager::closeRefusedWhileBusy()
{
    QVERIFY(connectedWindow());
    // The main window has to know this window, since updateRemoveRemoteMode() is expected to leave
    // it alone now and to remove it once it is closed.
    m_main->addRemoteWindow(m_window);
    standIns().clear();
    addTests(1);
    m_answerer->answerWith([](QWidget* picker) { pickAssets(picker, {1}); });
    QMetaObject::invokeMethod(m_window, "startTestSequences");
    QVERIFY(m_window->isSequenceRunning(0));

    // Three ways of ending the window are tried during a run: its button, close() and the main
    // window's clean-up. The answered count stays at 1, the picker, so the refusal asks nothing.
    QMetaObject::invokeMethod(m_window, "onCloseButton");
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    m_main->updateRemoveRemoteMode();
    QVERIFY(m_window);
    QCOMPARE(m_answerer->answered(), 1);

    // The test ends (the analyser's stop): the only tab was the last one.
    m_window->session()->endTest(0, false, false, false);
    QVERIFY(!m_window->isSequenceRunning(0));
    QVERIFY(!m_window->session()->isChannelActive(0));
    QVERIFY(m_window->close());
    QVERIFY(!m_window->isVisible());
    // connectionFailed() is also true after an ordinary close; escapeDoesNotClose() relies on that
    // when it checks for false.
    QVERIFY(m_window->connectionFailed());
    // Set to false by hand so that the true found below can only come from
    // updateRemoveRemoteMode().
    m_main->connectionActions = false;
    m_main->updateRemoveRemoteMode();
    QVERIFY(!m_window);
    QVERIFY(m_main->connectionActions);
    QCOMPARE(m_main->remoteWindowCount(), 0);
}

void TestIrvenaManager::escapeDoesNotClose()
{
    QVERIFY(connectedWindow());
    QTest::keyClick(m_window, Qt::Key_Escape);
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->connectionFailed());
}

void TestIrvenaManager::dataAndTimeoutsReachRunningTest()
{
    QVERIFY(connectedWindow());
    standIns().clear();
    addTests(1);
    m_answerer->answerWith([](QWidget* picker) { pickAssets(picker, {1}); });
    QMetaObject::invokeMethod(m_window, "startTestSequences");
    QCOMPARE(m_window->testTabIconKind(0, 0), 1);
    // The running test tells of the time-out; an idle channel has nobody to tell.
    QString iconWhileOpen;
    // The warning icon has to be read while the box is open, because it is gone once
    // channelTimedOut() returns. The handler must click Ok itself, or the box would stay open and
    // block the test.
    m_answerer->answerWith([this, &iconWhileOpen](QWidget* box) {
        iconWhileOpen = RemoteResources::iconPath(m_window->testTabs(0), 0);
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    m_window->channelTimedOut(0);
    m_window->channelTimedOut(1);
    QCOMPARE(m_answerer->seenTexts().filter(QStringLiteral("Channel")), QStringList{QStringLiteral("Channel 1")});
    QCOMPARE(iconWhileOpen, QStringLiteral(":/icons/icons/exclamation.png"));
    QCOMPARE(m_window->testTabIconKind(0, 0), 0);
    // A time-out is only reported: the channel stays active and the same test keeps running.
    QVERIFY(m_window->session()->isChannelActive(0));
    QCOMPARE(m_window->activeTest(0), standIns().at(0).data());
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it.
ORVALIS_TEST_MAIN(TestIrvenaManager)
#include "tst_irvenamanager.moc"
