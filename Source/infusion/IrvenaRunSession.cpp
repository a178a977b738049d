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
#include "support/MessageHandler.h"
#include "testerdata/PnqSequenceElements.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QEventLoop>

struct IrvenaRunSession::Channel
{
    bool active = false;
    IrvenaTestRun* run = nullptr;
    int assetId = -1;
    int resultSet = 0;
    int resultSetAsset = -1;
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
{
}

IrvenaRunSession::~IrvenaRunSession()
{
    m_controller.reset();
    m_port.close();
    for (int ch = 0; ch < ChannelCount; ++ch)
        clearRunList(ch);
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
        m_channels[channel].resultSet = 0;
}

int IrvenaRunSession::resultSetOf(int channel) const
{
    return channel >= 0 && channel < ChannelCount ? m_channels[channel].resultSet : 0;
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

    Database* db = currentDatabase();
    bool refused = false;
    if (run && store && db) {
        // One filing: the first statement that fails or a commit the database refuses (reported
        // once) keeps nothing of the test, which is then not stored, and a set made for it is
        // forgotten. An asset another copy of the program deleted meanwhile is told as such,
        // nothing filed for it.
        const int setBefore = c.resultSet;
        const int setAssetBefore = c.resultSetAsset;
        bool gone = false;
        if (DatabaseTransaction::runAndEnd(db, [&]() {
                const Database::EditOutcome standing = db->assetStanding(assetId);
                gone = standing == Database::EditOutcome::Gone;
                if (standing == Database::EditOutcome::Gone || standing == Database::EditOutcome::Failed)
                    return false;
                return storeRows(*db, channel, assetId, testId, outcome, resultTag, timedOut, stoppedByUser);
            })) {
            m_host->testStored(channel);
        } else {
            c.resultSet = setBefore;
            c.resultSetAsset = setAssetBefore;
            refused = true;
            if (gone)
                Zv::showWarning(0,
                                //: Told when a test run by remote control ends for an asset another copy of the
                                //: program deleted during the test; %1 is the channel's number
                                tr("The result of the test on channel %1 was not stored: its asset is no longer in "
                                   "the database, another copy of the program has deleted it. Choose an asset that "
                                   "is in the database and run the test again.")
                                    .arg(channel + 1),
                                __FILE__, __LINE__);
        }
    }
    // After a test the database refused, the run list is left as stored: it would be refused the
    // same way and told a second time for the one test.
    if (!m_host->sequenceGoesOn(channel) && run && !refused)
        saveRunList(channel, assetId);
}

bool IrvenaRunSession::storeRows(Database& db, int channel, int assetId, int testId, const IrvenaTestOutcome& outcome,
                                 const QString& resultTag, bool timedOut, bool stoppedByUser)
{
    Channel& c = m_channels[channel];
    const int overall = outcome.status == 1 && !timedOut ? 1 : 2;
    QDateTime now = IrvenaClock::instance()->now();
    now = now.addMSecs(-now.time().msec());
    if (c.resultSet <= 0 || c.resultSetAsset != assetId) {
        // A set of the asset dated this very second would be taken for this one: the new set
        // takes the next free second.
        while (db.resultSetExists(assetId, now) > 0)
            now = now.addSecs(1);
        // The stored texts keep the translation context of the window that stored them before.
        QString comments;
        if (timedOut)
            comments = QCoreApplication::translate("IrvenaManager", "Comms Port Error : A timeout error occurred "
                                                                    "during remote control mode.\nWARNING : "
                                                                    "Incomplete data.");
        else if (stoppedByUser)
            comments = QCoreApplication::translate("IrvenaManager", "User stopped test.\nWARNING : Incomplete data.");
        ResultSetRow set;
        set.overallResult = overall;
        set.date = now;
        set.testMode = 1;
        set.assetId = assetId;
        set.assetMake = QStringLiteral("Halvern Irvena Make");
        set.assetModel = QStringLiteral("Halvern Irvena Model");
        set.comments = comments;
        set.testSequenceName = QStringLiteral("Sequence name");
        set.testerName = QStringLiteral("Halvern Irvena");
        set.testerSerialNo = resultTag;
        set.baudRate = 921600;
        c.resultSet = db.createNewResultSet(set);
        c.resultSetAsset = assetId;
        if (c.resultSet <= 0)
            return false;
    } else if (overall == 2) {
        // A later failed step fails the whole set.
        if (!db.setResultSetOverallResult(c.resultSet, 2))
            return false;
    }
    if (db.createTest(c.resultSet, quint8(testId), overall, 0.0, outcome.value, 0, -1, 0, 0, 0, 0, outcome.customName,
                      outcome.customUnits, outcome.data)
        <= 0)
        return false;
    return db.updateLatestResultSetForAsset(assetId, c.resultSet, now) >= 0;
}

void IrvenaRunSession::saveRunList(int channel, int assetId)
{
    Database* db = currentDatabase();
    if (!db)
        return;
    Channel& c = m_channels[channel];
    QByteArray sequence;
    QDataStream stream(&sequence, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    Zv::writeSequenceElements(stream, c.runList);
    // The asset's sequence and its set's copy of it stand or fall together: a refused statement
    // (reported) ends the filing there.
    DatabaseTransaction::runAndEnd(db, [&]() {
        if (db->saveTestSequenceForAsset(assetId, InstrumentType, c.sequenceName, sequence) <= 0)
            return false;
        if (c.resultSet > 0 && c.resultSetAsset == assetId) {
            const QString name = QCoreApplication::translate("IrvenaManager", "Irvena Test Import");
            db->updateResultSetTestSequence(c.resultSet, name, sequence);
        }
        return db->sqlStatus();
    });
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
