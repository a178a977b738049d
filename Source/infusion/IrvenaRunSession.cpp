#include "infusion/IrvenaRunSession.h"

#include "infusion/IrvenaClock.h"
#include "infusion/IrvenaRunHost.h"
#include "infusion/IrvenaTestRun.h"
#include "infusion/IrvenaTimer.h"
#include "infusion/OrvalisDataPacket.h"
#include "infusion/PacketController.h"

#include "core/Accessors.h"
#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/ResultSetRow.h"
#include "database/RowKey.h"
#include "database/SqliteBusyWait.h"
#include "database/StoreRefusal.h"
#include "support/MessageHandler.h"
#include "testerdata/PnqSequenceElements.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QEventLoop>
#include <QLocale>

// The result set a channel's tests go into, from the first test that makes it on: shared by the
// channel and the tests that wait to be stored into it, so that a test stored late still joins
// the set of the tests it ran with.
struct IrvenaRunSession::ResultSetSlot
{
    // The stored set, 0 while none is.
    int id = 0;
    int assetId = -1;
    // The set's key once its first filing chose it (date and tester text): a filing the database
    // reported refused but kept is found by it.
    QDateTime date;
    QString tag;
    // The tests this session stored in the set, in order.
    int filed = 0;
};

// A test ended with what it is to store: its rows (unless stored, or not to be stored) and the
// channel's run list when its sequence was over.
struct IrvenaRunSession::Waiting
{
    WaitingTest test;
    IrvenaTestOutcome outcome;
    QString resultTag;
    bool timedOut = false;
    bool stoppedByUser = false;
    std::shared_ptr<ResultSetSlot> set;
    bool rowsStored = false;
    // A filing of its rows was tried before: they may stand although it was reported refused.
    bool tried = false;
    bool withRunList = false;
    // Its asset was found deleted by another copy of the program.
    bool assetGone = false;
    QByteArray runList;
    QString sequenceName;
};

namespace {

std::function<bool()>& irvenaCommittedHook()
{
    static std::function<bool()> hook;
    return hook;
}

} // namespace

struct IrvenaRunSession::Channel
{
    bool active = false;
    IrvenaTestRun* run = nullptr;
    int assetId = -1;
    std::shared_ptr<ResultSetSlot> set;
    Zv::PnqSequenceElementList runList;
    QString sequenceName;
};

IrvenaRunSession::IrvenaRunSession(IrvenaRunHost* host, QObject* parent)
    : QObject(parent)
    , m_host(host)
    , m_connectionTimer(nullptr)
    , m_waitLoop(nullptr)
    , m_replyReceived(false)
    , m_connectionTimedOut(false)
    , m_channels(new Channel[ChannelCount])
    , m_waitingCause(StoreRefusal::None)
    , m_retryTimer(nullptr)
    , m_filing(false)
{
}

IrvenaRunSession::~IrvenaRunSession()
{
    m_controller.reset();
    m_port.close();
    for (int ch = 0; ch < ChannelCount; ++ch)
        clearRunList(ch);
}

void IrvenaRunSession::setCommittedHook(std::function<bool()> hook)
{
    irvenaCommittedHook() = std::move(hook);
}

bool IrvenaRunSession::open(const QString& portName)
{
    if (!m_port.open(portName))
        return false;
    m_controller.reset(new PacketController(this));
    connect(&m_port, &IrvenaPort::readyRead, m_controller.get(), &PacketController::read);
    return true;
}

bool IrvenaRunSession::connectToAnalyser()
{
    m_connectionTimedOut = false;
    m_connectionTimer = new IrvenaTimer(this);
    m_connectionTimer->setSingleShot(true);
    connect(m_connectionTimer, &IrvenaTimer::timeout, this, &IrvenaRunSession::connectionTimedOut);
    m_connectionTimer->start(ConnectionWaitMs);
    for (int n = 1; n <= ChannelCount; ++n) {
        m_replyReceived = false;
        if (n > 1 && m_connectionTimer)
            m_connectionTimer->start(ConnectionWaitMs);
        OrvalisPacket::DataPacket request;
        request.makeRequestInfo(quint8(n));
        sendPacket(request);
        if (!waitForReply())
            return false;
    }
    dropConnectionTimer();
    return true;
}

bool IrvenaRunSession::waitForReply()
{
    if (!m_replyReceived && !m_connectionTimedOut) {
        // Sleeps until the reply or the time-out quits it; the port and the timers run meanwhile.
        QEventLoop loop;
        m_waitLoop = &loop;
        loop.exec();
        m_waitLoop = nullptr;
    }
    return !m_connectionTimedOut;
}

void IrvenaRunSession::dropConnectionTimer()
{
    if (m_connectionTimer) {
        m_connectionTimer->stop();
        m_connectionTimer->deleteLater();
        m_connectionTimer = nullptr;
    }
}

void IrvenaRunSession::connectionTimedOut()
{
    dropConnectionTimer();
    m_connectionTimedOut = true;
    if (m_waitLoop)
        m_waitLoop->quit();
}

void IrvenaRunSession::beginTest(int channel, IrvenaTestRun* run, int assetId, Zv::PnqTestSequenceElement* step,
                                 const QString& sequenceName)
{
    if (channel < 0 || channel >= ChannelCount) {
        delete step;
        return;
    }
    Channel& c = m_channels[channel];
    c.run = run;
    c.assetId = assetId;
    if (step)
        c.runList.append(step);
    c.sequenceName = sequenceName;
}

void IrvenaRunSession::releaseTest(int channel)
{
    if (channel >= 0 && channel < ChannelCount)
        m_channels[channel].run = nullptr;
}

void IrvenaRunSession::clearRunList(int channel)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    qDeleteAll(m_channels[channel].runList);
    m_channels[channel].runList.clear();
}

void IrvenaRunSession::forgetResultSet(int channel)
{
    if (channel >= 0 && channel < ChannelCount)
        m_channels[channel].set.reset();
}

int IrvenaRunSession::resultSetOf(int channel) const
{
    if (channel < 0 || channel >= ChannelCount || !m_channels[channel].set)
        return 0;
    return m_channels[channel].set->id;
}

void IrvenaRunSession::stopChannel(int channel)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    OrvalisPacket::DataPacket stop;
    stop.makeStop(quint8(channel + 1));
    sendPacket(stop);
    if (m_controller)
        m_controller->stopChannelTimer(channel);
    setChannelActive(channel, false);
}

void IrvenaRunSession::endTest(int channel, bool store, bool timedOut, bool stoppedByUser)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    const QString tag = m_controller ? m_controller->resultTag(channel) : QStringLiteral("[][]");
    storeTestResult(channel, tag, store, timedOut, stoppedByUser);
}

QByteArray IrvenaRunSession::readAll()
{
    return m_port.readAll();
}

void IrvenaRunSession::sendPacket(const OrvalisPacket::DataPacket& packet)
{
    m_port.write(packet.frame());
}

bool IrvenaRunSession::isChannelActive(int channel) const
{
    return channel >= 0 && channel < ChannelCount && m_channels[channel].active;
}

void IrvenaRunSession::setChannelActive(int channel, bool active)
{
    if (channel >= 0 && channel < ChannelCount)
        m_channels[channel].active = active;
}

void IrvenaRunSession::dispatchData(int channel, const IrvenaDataRecord& record)
{
    if (!isChannelActive(channel))
        return;
    IrvenaTestRun* run = m_channels[channel].run;
    if (!run)
        return;
    run->takeRecord(record);
    m_host->showRecord(channel, record);
    if (m_channels[channel].run != run || !run->reachedEnd(record))
        return;
    // Delivered: the channel is idle before the test is stored, so that neither a later record
    // nor the analyser's own stop reaches it again.
    stopChannel(channel);
    endTest(channel, true, false, false);
    m_host->testReachedTarget(channel);
}

void IrvenaRunSession::setChannelStatus(int channelNumber, const QString& deviceSerial, const QString&,
                                        const QString& channelInfo, const QString&, const QString&)
{
    if (channelNumber < 1 || channelNumber > ChannelCount)
        return;
    m_host->showChannelStatus(channelNumber, deviceSerial, channelInfo);
    m_replyReceived = true;
    if (m_waitLoop)
        m_waitLoop->quit();
}

void IrvenaRunSession::storeTestResult(int channel, const QString& resultTag, bool store, bool timedOut,
                                       bool stoppedByUser)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    Channel& c = m_channels[channel];
    IrvenaTestRun* const run = c.run;
    const int assetId = run ? c.assetId : -1;
    const int testId = run ? run->testId() : 0;
    IrvenaTestOutcome outcome;
    if (run)
        outcome = run->finish();
    // The host may release the run; it is not touched after this.
    m_host->testEnded(channel, outcome.status);
    // Once the channel's sequence is over, the tests run on it since its last start are the
    // asset's sequence, saved after the test.
    const bool goesOn = m_host->sequenceGoesOn(channel);
    if (!run || !currentDatabase() || (!store && goesOn))
        return;

    auto test = std::make_shared<Waiting>();
    test->test.channel = channel;
    test->test.assetId = assetId;
    test->test.testId = testId;
    QDateTime now = IrvenaClock::instance()->now();
    test->test.ended = now.addMSecs(-now.time().msec());
    test->outcome = outcome;
    test->resultTag = resultTag;
    test->timedOut = timedOut;
    test->stoppedByUser = stoppedByUser;
    test->rowsStored = !store;
    if (store && (!c.set || c.set->assetId != assetId)) {
        c.set = std::make_shared<ResultSetSlot>();
        c.set->assetId = assetId;
    }
    if (c.set && c.set->assetId == assetId)
        test->set = c.set;
    if (!goesOn) {
        test->withRunList = true;
        QDataStream stream(&test->runList, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_8);
        stream.setByteOrder(QDataStream::LittleEndian);
        Zv::writeSequenceElements(stream, c.runList);
        test->sequenceName = c.sequenceName;
    }
    // Behind the tests that wait already, whose refusal has been told: then nothing waits for
    // another program again, and the user is not told again.
    const bool othersWait = !m_waiting.isEmpty();
    m_waiting.append(test);
    // Ended while the session files (a box or the wait window runs the events): the filing
    // under way takes it in turn.
    if (!m_filing)
        afterFiling(fileWaiting(!othersWait), !othersWait);
}

int IrvenaRunSession::fileWaiting(bool waitForOthers)
{
    std::unique_ptr<SqliteBusyWait::Limit> noWait;
    if (!waitForOthers)
        noWait = std::make_unique<SqliteBusyWait::Limit>(0);
    // A refusal of every change is told by the host, with the tests it keeps waiting.
    StoreRefusal::Gathering refusals;
    StoreRefusal::Kind refusal = StoreRefusal::None;
    QList<int> assetGone;
    m_filing = true;
    while (!m_waiting.isEmpty()) {
        const std::shared_ptr<Waiting> test = m_waiting.first();
        if (fileTest(*test)) {
            m_waiting.removeOne(test);
            continue;
        }
        refusal = refusals.kind();
        if (StoreRefusal::refusesEveryChange(refusal))
            break;
        // Refused for itself (reported where it was met) or for an asset that is gone (told):
        // trying again would be refused the same way.
        refusal = StoreRefusal::None;
        if (test->assetGone)
            assetGone << test->test.channel;
        m_waiting.removeOne(test);
    }
    m_filing = false;
    refusals.stop();
    refusals.take();
    // Told once the gathering has ended: what the box's events run is none of this filing's.
    for (int channel : qAsConst(assetGone))
        Zv::showWarning(0,
                        //: Told when a test run by remote control ends for an asset another copy of the
                        //: program deleted during the test; %1 is the channel's number
                        tr("The result of the test on channel %1 was not stored: its asset is no longer in "
                           "the database, another copy of the program has deleted it. Choose an asset that "
                           "is in the database and run the test again.")
                            .arg(channel + 1),
                        __FILE__, __LINE__);
    return refusal;
}

void IrvenaRunSession::afterFiling(int refusal, bool tell)
{
    const bool wasWaiting = m_waitingCause != StoreRefusal::None;
    if (m_waiting.isEmpty()) {
        m_waitingCause = StoreRefusal::None;
        if (m_retryTimer)
            m_retryTimer->stop();
        if (wasWaiting)
            m_host->testsWaiting(false);
        return;
    }
    if (refusal != StoreRefusal::None)
        m_waitingCause = refusal;
    // Made once tests first wait: the session's timers are its link's until then.
    if (!m_retryTimer) {
        m_retryTimer = new IrvenaTimer(this);
        connect(m_retryTimer, &IrvenaTimer::timeout, this, &IrvenaRunSession::retryWaitingTests);
    }
    if (!m_retryTimer->isActive())
        m_retryTimer->start(RetryMs);
    m_host->testsWaiting(tell || !wasWaiting);
}

void IrvenaRunSession::retryWaitingTests()
{
    if (!m_waiting.isEmpty() && !m_filing)
        afterFiling(fileWaiting(false), false);
}

bool IrvenaRunSession::storeWaitingTests()
{
    if (!m_waiting.isEmpty() && !m_filing)
        afterFiling(fileWaiting(true), true);
    return m_waiting.isEmpty();
}

void IrvenaRunSession::dropWaitingTests()
{
    if (m_filing)
        return;
    m_waiting.clear();
    afterFiling(StoreRefusal::None, false);
}

QList<IrvenaRunSession::WaitingTest> IrvenaRunSession::waitingTests() const
{
    QList<WaitingTest> tests;
    for (const std::shared_ptr<Waiting>& test : m_waiting) {
        if (!test->rowsStored)
            tests << test->test;
    }
    return tests;
}

bool IrvenaRunSession::hasWaitingTests() const
{
    return !m_waiting.isEmpty();
}

QStringList IrvenaRunSession::waitingLines() const
{
    QStringList lines;
    for (const WaitingTest& test : waitingTests()) {
        QString kind;
        switch (test.testId) {
        case 235:
            kind = tr("flow test");
            break;
        case 236:
            kind = tr("occlusion test");
            break;
        case 237:
            kind = tr("PCA test");
            break;
        default:
            kind = tr("user test");
            break;
        }
        //: One test measured by the infusion analyser that waits to be stored: %1 the channel's number, %2 the
        //: test's kind, %3 the time it ended
        lines << tr("Channel %1: the %2 that ended at %3")
                     .arg(test.channel + 1)
                     .arg(kind, QLocale().toString(test.ended.time(), QLocale::ShortFormat));
    }
    const int runLists = m_waiting.size() - lines.size();
    if (runLists > 0)
        //: Waiting to be stored beside the tests: the list of tests run on a channel, saved as the asset's sequence
        lines << tr("the test sequence of %n channel(s)", nullptr, runLists);
    return lines;
}

QString IrvenaRunSession::waitingText(int refusal) const
{
    const QStringList lines = waitingLines();
    const QString cause = StoreRefusal::causeText(StoreRefusal::Kind(refusal));
    const QString remedy = StoreRefusal::remedyText(StoreRefusal::Kind(refusal));
    //: Told when the database refuses to store tests the infusion analyser measured; %1 the cause (following
    //: "because"), %2 the list of what waits, one a line, %3 what the user does (before ", then")
    return tr("The results below were measured but are not stored yet, because %1:\n%2\n\nThe program keeps them "
              "and stores them as soon as the database takes them. You can also %3, then store them with \"Store "
              "Waiting Results\".")
        .arg(cause, lines.join(QLatin1Char('\n')), remedy);
}

bool IrvenaRunSession::fileTest(Waiting& test)
{
    Database* db = currentDatabase();
    if (!db)
        return false;
    if (!test.rowsStored) {
        // One filing: the first statement that fails or a commit the database refuses keeps
        // nothing of the test, and a set made for it is not the channel's set. An asset another
        // copy of the program deleted meanwhile is told as such, nothing filed for it.
        ResultSetSlot& set = *test.set;
        const int setBefore = set.id;
        const int filedBefore = set.filed;
        bool gone = false;
        if (!DatabaseTransaction::runAndEnd(db, [&]() {
                const Database::EditOutcome standing = db->assetStanding(test.test.assetId);
                gone = standing == Database::EditOutcome::Gone;
                if (standing == Database::EditOutcome::Gone || standing == Database::EditOutcome::Failed)
                    return false;
                const bool again = test.tried;
                test.tried = true;
                return (again && foundStored(*db, test)) || storeRows(*db, test);
            })
            || (irvenaCommittedHook() && !irvenaCommittedHook()())) {
            set.id = setBefore;
            set.filed = filedBefore;
            test.assetGone = gone;
            return false;
        }
        test.rowsStored = true;
        m_host->testStored(test.test.channel);
    }
    return !test.withRunList || saveRunList(test);
}

bool IrvenaRunSession::foundStored(Database& db, Waiting& test)
{
    ResultSetSlot& set = *test.set;
    // Never filed: nothing to find.
    if (!set.date.isValid())
        return false;
    QVector<Database::HeldResultSet> held;
    if (!db.heldResultSets(set.assetId, set.date, set.tag, held))
        return false;
    for (const Database::HeldResultSet& found : qAsConst(held)) {
        if ((set.id > 0 && found.id != set.id) || found.tests.size() <= set.filed)
            continue;
        // The test this session would store next in the set.
        const Database::HeldTest& stored = found.tests.at(set.filed);
        if (stored.testId == test.test.testId && stored.data == test.outcome.data
            && qFuzzyCompare(1.0 + stored.result, 1.0 + test.outcome.value)
            && RowKey::sameKey(stored.customName, test.outcome.customName)
            && RowKey::sameKey(stored.customUnits, test.outcome.customUnits)) {
            set.id = found.id;
            ++set.filed;
            return true;
        }
    }
    return false;
}

bool IrvenaRunSession::storeRows(Database& db, Waiting& test)
{
    ResultSetSlot& set = *test.set;
    const int assetId = test.test.assetId;
    const int overall = test.outcome.status == 1 && !test.timedOut ? 1 : 2;
    if (set.id <= 0) {
        // A set of the asset dated this very second would be taken for this one: the new set
        // takes the next free second. The date chosen is the set's key from here on.
        QDateTime date = set.date.isValid() ? set.date : test.test.ended;
        while (db.resultSetExists(assetId, date) > 0)
            date = date.addSecs(1);
        set.date = date;
        set.tag = test.resultTag;
        // The stored texts keep the translation context of the window that stored them before.
        QString comments;
        if (test.timedOut)
            comments = QCoreApplication::translate("IrvenaManager", "Comms Port Error : A timeout error occurred "
                                                                    "during remote control mode.\nWARNING : "
                                                                    "Incomplete data.");
        else if (test.stoppedByUser)
            comments = QCoreApplication::translate("IrvenaManager", "User stopped test.\nWARNING : Incomplete data.");
        ResultSetRow row;
        row.overallResult = overall;
        row.date = date;
        row.testMode = 1;
        row.assetId = assetId;
        row.assetMake = QStringLiteral("Halvern Irvena Make");
        row.assetModel = QStringLiteral("Halvern Irvena Model");
        row.comments = comments;
        row.testSequenceName = QStringLiteral("Sequence name");
        row.testerName = QStringLiteral("Halvern Irvena");
        row.testerSerialNo = test.resultTag;
        row.baudRate = 921600;
        set.id = db.createNewResultSet(row);
        if (set.id <= 0)
            return false;
    } else if (overall == 2) {
        // A later failed step fails the whole set.
        if (!db.setResultSetOverallResult(set.id, 2))
            return false;
    }
    const IrvenaTestOutcome& outcome = test.outcome;
    if (db.createTest(set.id, quint8(test.test.testId), overall, 0.0, outcome.value, 0, -1, 0, 0, 0, 0,
                      outcome.customName, outcome.customUnits, outcome.data)
        <= 0)
        return false;
    ++set.filed;
    return db.updateLatestResultSetForAsset(assetId, set.id, test.test.ended) >= 0;
}

bool IrvenaRunSession::saveRunList(Waiting& test)
{
    Database* db = currentDatabase();
    if (!db)
        return false;
    // The asset's sequence and its set's copy of it stand or fall together: a refused statement
    // ends the filing there.
    const bool saved = DatabaseTransaction::runAndEnd(db, [&]() {
        if (db->saveTestSequenceForAsset(test.test.assetId, InstrumentType, test.sequenceName, test.runList) <= 0)
            return false;
        if (test.set && test.set->id > 0) {
            const QString name = QCoreApplication::translate("IrvenaManager", "Irvena Test Import");
            db->updateResultSetTestSequence(test.set->id, name, test.runList);
        }
        return db->sqlStatus();
    });
    if (saved)
        test.withRunList = false;
    return saved;
}

void IrvenaRunSession::channelTimedOut(int channel)
{
    if (channel >= 0 && channel < ChannelCount)
        m_host->channelTimedOut(channel);
}

bool IrvenaRunSession::askStoreIncompleteData()
{
    return m_host->askStoreIncompleteData();
}
