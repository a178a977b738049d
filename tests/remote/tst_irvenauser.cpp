#include "IrvenaAnalyser.h"
#include "RemoteWidgetTestCase.h"
#include "TestHarness.h"

#include "core/CW_QDoubleSpinBox.h"
#include "remote/Irvena_FlowVolume.h"
#include "remote/Irvena_User.h"
#include "remote/RemoteResources.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using RemoteFixture::pickAssets;

namespace {

// The start frame of a flow test after its checksum and sequence number: length 31, Start.
const QByteArray IrvenaUserFlowStart = QByteArray::fromHex("1f00000002000000");

struct IrvenaUserMenuCall
{
    int kind;
    IrvenaTestWidget* widget;
};

} // namespace

// The user test as a step of a channel's sequence in the remote-control window, the analyser on
// a pseudo-terminal and the results in a real database file.
class TestIrvenaUser : public RemoteWidgetTestCase
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void form();
    void stepBetweenFlowTests_data();
    void stepBetweenFlowTests();
    void answerNoStoresFailAndEndsSequence();
    void yesOnLastStepLeavesIdle_data();
    void yesOnLastStepLeavesIdle();
    void contextMenuOnlyWhileNotWaiting();

private:
    // Adds the tests on channel 0 and starts the sequence for asset 1.
    void startSequence(const QList<IrvenaTestWidget::Kind>& kinds);
    // The flow step at the position: its start frame, the analyser's confirmation, one record
    // and its stop; the result stored. Reads what the window sent until it is quiet.
    void runFlowStep(int position);
    Irvena_User* userAt(int position) const;
    template <class T>
    T* control(IrvenaTestWidget* test, const char* name) const
    {
        return test->frame()->findChild<T*>(QLatin1String(name));
    }
    void press(IrvenaTestWidget* test, const char* name) { emit control<QPushButton>(test, name)->pressed(); }
    bool shown(IrvenaTestWidget* test, const char* name) const
    {
        return control<QWidget>(test, name)->isVisibleTo(test->frame());
    }
    int resultCount() { return value(QStringLiteral("SELECT count(*) FROM Result")).toInt(); }

    QList<IrvenaUserMenuCall> m_menuCalls;
};

void TestIrvenaUser::initTestCase()
{
    startCase({IrvenaTestWidget::FlowVolume, IrvenaTestWidget::User});
}

void TestIrvenaUser::init()
{
    QVERIFY(openWindow(QStringLiteral("user"), QStringLiteral("(1,'Pump 1','volumetric',12)"),
                       {QStringLiteral("Left"), QString(), QString(), QString()}));
    m_menuCalls.clear();
    IrvenaTestWidget::setContextMenuHandler([this](IrvenaManager*, int kind, IrvenaTestWidget* widget, bool) {
        m_menuCalls.append({kind, widget});
    });
}

void TestIrvenaUser::cleanup()
{
    IrvenaTestWidget::setContextMenuHandler(nullptr);
    closeWindow();
}

void TestIrvenaUser::cleanupTestCase()
{
    endCase();
}

void TestIrvenaUser::startSequence(const QList<IrvenaTestWidget::Kind>& kinds)
{
    for (IrvenaTestWidget::Kind kind : kinds)
        QVERIFY(addTest<IrvenaTestWidget>(kind));
    m_answerer->answerWith([](QWidget* picker) { pickAssets(picker, {1}); });
    QMetaObject::invokeMethod(m_window, "startTestSequences");
    QVERIFY(m_window->isSequenceRunning(0));
}

void TestIrvenaUser::runFlowStep(int position)
{
    auto* flow = m_window->testTabs(0)->widget(position)->findChild<Irvena_FlowVolume*>();
    QVERIFY(flow);
    const int before = resultCount();
    QCOMPARE(m_analyser->readExactly(33, 5000).mid(6, 8), IrvenaUserFlowStart);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    IrvenaAnalyser::Record record;
    record.elapsedSeconds = 10;
    record.volume = 0.3f;
    record.instantFlow = 100;
    record.averageFlow = 100;
    QVERIFY(deliver(IrvenaAnalyser::data(0, record)));
    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QTRY_COMPARE(resultCount(), before + 1);
    m_analyser->readUntilQuiet(30, 3000);
}

Irvena_User* TestIrvenaUser::userAt(int position) const
{
    return m_window->testTabs(0)->widget(position)->findChild<Irvena_User*>();
}

// The form as the user first sees it: empty name of at most 200 characters, the units list with
// the Celsius item keeping its blank, the value and the pass question hidden.
void TestIrvenaUser::form()
{
    auto* test = addTest<Irvena_User>(IrvenaTestWidget::User);
    QVERIFY(test);
    QCOMPARE(test->testId(), 253);
    QCOMPARE(test->frame()->objectName(), QStringLiteral("frameUser"));
    QCOMPARE(control<QLineEdit>(test, "testName")->text(), QString());
    QCOMPARE(control<QLineEdit>(test, "testName")->maxLength(), 200);
    auto* units = control<QComboBox>(test, "testUnits");
    QVERIFY(units->isEditable());
    QCOMPARE(units->count(), 24);
    QCOMPARE(units->currentText(), QString());
    QCOMPARE(units->itemText(1), QString::fromUtf8("\xc2\xb0" "C "));
    QCOMPARE(units->itemText(9), QStringLiteral("mmHg"));
    QCOMPARE(units->itemText(23), QStringLiteral("hrs"));
    auto* result = control<CW_QDoubleSpinBox>(test, "testResult");
    QCOMPARE(result->maximum(), 99.99);
    QCOMPARE(result->decimals(), 2);
    QVERIFY(!shown(test, "testResult"));
    QVERIFY(!shown(test, "labelResult"));
    QVERIFY(!shown(test, "groupNextSequence"));
    QVERIFY(control<QLineEdit>(test, "testName")->isEnabled());
    QVERIFY(!control<QPushButton>(test, "buttonNextSequence")->isEnabled());
    auto* tabs = test->frame()->findChild<QTabWidget*>(QStringLiteral("tabUser"));
    QCOMPARE(tabs->count(), 1);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Configuration"));
}

void TestIrvenaUser::stepBetweenFlowTests_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<bool>("asksValue");
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("stored");

    // Only the pass question: the value is the field's, never changed.
    QTest::newRow("no units") << QString() << false << -1.0 << 0.0;
    QTest::newRow("mmHg") << QStringLiteral("mmHg") << true << 12.5 << 12.5;
}

// Flow, user test, flow on one channel: the user step sends nothing and leaves the channel
// inactive; Yes stores its name, units, value and pass, and the third step starts at once with
// the same asset, all three in one result set.
void TestIrvenaUser::stepBetweenFlowTests()
{
    QFETCH(QString, units);
    QFETCH(bool, asksValue);
    QFETCH(double, typed);
    QFETCH(double, stored);

    startSequence({IrvenaTestWidget::FlowVolume, IrvenaTestWidget::User, IrvenaTestWidget::FlowVolume});
    Irvena_User* user = userAt(1);
    control<QLineEdit>(user, "testName")->setText(QStringLiteral("Alarm audible"));
    control<QComboBox>(user, "testUnits")->setEditText(units);
    runFlowStep(0);

    press(m_window->testTabs(0)->widget(0)->findChild<IrvenaTestWidget*>(), "buttonNextSequence");
    QVERIFY(user->isBusy());
    QCOMPARE(m_window->activeTest(0), user);
    QVERIFY(!m_window->session()->isChannelActive(0));
    QCOMPARE(RemoteResources::iconPath(m_window->channelManager(), 0), QStringLiteral(":/icons/icons/progress_1.png"));
    QVERIFY(shown(user, "groupNextSequence"));
    QCOMPARE(shown(user, "testResult"), asksValue);
    QCOMPARE(shown(user, "labelResult"), asksValue);
    QVERIFY(!control<QLineEdit>(user, "testName")->isEnabled());
    QVERIFY(!control<QComboBox>(user, "testUnits")->isEnabled());
    QVERIFY(control<QPushButton>(user, "buttonStopSequence")->isEnabled());
    QVERIFY(!m_window->testTabs(0)->isTabEnabled(2));
    if (asksValue) {
        QCOMPARE(control<CW_QDoubleSpinBox>(user, "testResult")->value(), 0.0);
        control<CW_QDoubleSpinBox>(user, "testResult")->setValue(typed);
    }

    press(user, "buttonNextSequence");
    QCOMPARE(resultCount(), 2);
    const QList<QVariantList> row = rows(QStringLiteral(
        "SELECT TestId, Status, Result, CustomName, CustomUnits, length(Data), ResultSetId FROM Result ORDER BY Id "
        "DESC LIMIT 1"));
    QCOMPARE(row.size(), 1);
    QCOMPARE(row[0][0].toInt(), 253);
    QCOMPARE(row[0][1].toInt(), 1);
    QCOMPARE(row[0][2].toDouble(), stored);
    QCOMPARE(row[0][3].toString(), QStringLiteral("Alarm audible"));
    QCOMPARE(row[0][4].toString(), units);
    QVERIFY(row[0][5].isNull() || row[0][5].toInt() == 0);
    QVERIFY(!user->isBusy());
    QVERIFY(!shown(user, "groupNextSequence"));
    QVERIFY(!shown(user, "testResult"));

    // The third step has started with nothing sent in between.
    runFlowStep(2);
    QCOMPARE(value(QStringLiteral("SELECT count(DISTINCT ResultSetId) FROM Result")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT OverallResult FROM ResultSet")).toInt(), 1);
}

// No: the step is stored as failed with its name, units and value, failing the set, and the
// sequence ends there: the third test never starts and the user test is idle again.
void TestIrvenaUser::answerNoStoresFailAndEndsSequence()
{
    startSequence({IrvenaTestWidget::FlowVolume, IrvenaTestWidget::User, IrvenaTestWidget::FlowVolume});
    Irvena_User* user = userAt(1);
    control<QLineEdit>(user, "testName")->setText(QStringLiteral("Door latch"));
    control<QComboBox>(user, "testUnits")->setEditText(QStringLiteral("mm"));
    runFlowStep(0);
    press(m_window->testTabs(0)->widget(0)->findChild<IrvenaTestWidget*>(), "buttonNextSequence");
    control<CW_QDoubleSpinBox>(user, "testResult")->setValue(3.25);

    press(user, "buttonStopSequence");
    const QList<QVariantList> row = rows(
        QStringLiteral("SELECT TestId, Status, Result, CustomName, CustomUnits FROM Result ORDER BY Id DESC LIMIT 1"));
    QCOMPARE(row.size(), 1);
    QCOMPARE(row[0], (QVariantList{253, 2, 3.25, QStringLiteral("Door latch"), QStringLiteral("mm")}));
    QCOMPARE(value(QStringLiteral("SELECT OverallResult FROM ResultSet")).toInt(), 2);
    QCOMPARE(m_window->testTabIconKind(0, 1), 3);

    QVERIFY(!m_window->isSequenceRunning(0));
    QVERIFY(!user->isBusy());
    QVERIFY(!user->inSequence());
    QVERIFY(!m_window->activeTest(0));
    QVERIFY(!shown(user, "groupNextSequence"));
    QVERIFY(control<QLineEdit>(user, "testName")->isEnabled());
    QVERIFY(!control<QPushButton>(user, "buttonNextSequence")->isEnabled());
    QVERIFY(m_window->testTabs(0)->isTabEnabled(2));
    auto* third = m_window->testTabs(0)->widget(2)->findChild<IrvenaTestWidget*>();
    QVERIFY(!third->isBusy());
    QCOMPARE(resultCount(), 2);
}

void TestIrvenaUser::yesOnLastStepLeavesIdle_data()
{
    QTest::addColumn<QString>("units");
    QTest::addColumn<QByteArray>("element");

    // Length, id 253, the name with its NUL, the units with theirs.
    QTest::newRow("Celsius keeps its blank") << QString::fromUtf8("\xc2\xb0" "C ")
                                             << QByteArray::fromHex("0bfd" "4c65616b00" "b0432000");
    // Free-text units reach the element cut to the 25 characters its reader takes.
    QTest::newRow("long units cut") << QStringLiteral("abcdefghijklmnopqrstuvwxyz0123")
                                    << QByteArray::fromHex("21fd" "4c65616b00"
                                                           "6162636465666768696a6b6c6d6e6f707172737475767778"
                                                           "7900");
}

// The user test as the last step: Yes stores it, the sequence is over and the widget is idle
// with its tab enabled; the channel's run list saved as the asset's sequence ends with the user
// element.
void TestIrvenaUser::yesOnLastStepLeavesIdle()
{
    QFETCH(QString, units);
    QFETCH(QByteArray, element);

    startSequence({IrvenaTestWidget::FlowVolume, IrvenaTestWidget::User});
    Irvena_User* user = userAt(1);
    control<QLineEdit>(user, "testName")->setText(QStringLiteral("Leak"));
    control<QComboBox>(user, "testUnits")->setEditText(units);
    runFlowStep(0);
    press(m_window->testTabs(0)->widget(0)->findChild<IrvenaTestWidget*>(), "buttonNextSequence");
    QVERIFY(user->isBusy());

    press(user, "buttonNextSequence");
    QCOMPARE(rows(QStringLiteral("SELECT Status, CustomName, CustomUnits FROM Result WHERE TestId = 253")),
             (QList<QVariantList>{{1, QStringLiteral("Leak"), units}}));
    QVERIFY(!m_window->isSequenceRunning(0));
    QVERIFY(!user->isBusy());
    QVERIFY(!user->inSequence());
    QVERIFY(!m_window->activeTest(0));
    QVERIFY(m_window->testTabs(0)->isTabEnabled(1));
    QVERIFY(m_window->testTabs(0)->isTabEnabled(0));
    QVERIFY(m_window->testTabs(0)->tabsClosable());
    QVERIFY(control<QLineEdit>(user, "testName")->isEnabled());
    QVERIFY(control<QComboBox>(user, "testUnits")->isEnabled());
    QVERIFY(!control<QPushButton>(user, "buttonNextSequence")->isEnabled());
    QVERIFY(!shown(user, "groupNextSequence"));
    QCOMPARE(m_window->testTabIconKind(0, 1), 2);

    const QByteArray sequence =
        value(QStringLiteral("SELECT Data FROM TestSequence WHERE AssetId = 1 AND InstrumentType = 512")).toByteArray();
    QVERIFY(sequence.endsWith(element));
    QCOMPARE(value(QStringLiteral("SELECT TestSequenceData FROM ResultSet")).toByteArray(), sequence);
}

// The context menu is refused while the step waits for the answer and served after it.
void TestIrvenaUser::contextMenuOnlyWhileNotWaiting()
{
    startSequence({IrvenaTestWidget::User});
    Irvena_User* user = userAt(0);
    QVERIFY(user->isBusy());
    auto* tabs = user->frame()->findChild<QTabWidget*>(QStringLiteral("tabUser"));
    QCOMPARE(tabs->contextMenuPolicy(), Qt::CustomContextMenu);
    emit tabs->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(m_menuCalls.isEmpty());

    press(user, "buttonNextSequence");
    QVERIFY(!user->isBusy());
    emit tabs->customContextMenuRequested(QPoint(5, 5));
    QCOMPARE(m_menuCalls.size(), 1);
    QCOMPARE(m_menuCalls[0].kind, 0);
    QCOMPARE(m_menuCalls[0].widget, static_cast<IrvenaTestWidget*>(user));
}

ORVALIS_TEST_MAIN(TestIrvenaUser)
#include "tst_irvenauser.moc"
