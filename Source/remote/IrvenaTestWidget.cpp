/*
 * Runs one test on one analyser channel, from the choice of the asset to the end of the run.
 * startTest clears the old run, locks the controls and tabs, sends the start frame and registers
 * the widget as the channel's active test; processData then shows each record, and stopTest or
 * finishTest ends the run. m_busy marks a run that holds the controls, and m_inSequence decides
 * whether finishTest frees them or leaves them locked for the next step.
 */
#include "remote/IrvenaTestWidget.h"

#include "remote/IrvenaAssetSelector.h"
#include "remote/IrvenaContextMenu.h"
#include "remote/IrvenaManager.h"
#include "remote/IrvenaWidgetRun.h"
#include "remote/RemoteResources.h"

#include "infusion/IrvenaDataRecord.h"
#include "infusion/IrvenaRunSession.h"
#include "infusion/IrvenaRunTimes.h"
#include "infusion/IrvenaSample.h"
#include "infusion/OrvalisDataPacket.h"
#include "infusion/PacketController.h"
#include "testerdata/Pressure.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>

namespace {

// The shared context menu of the test widgets, unless a test sets another handler.
IrvenaTestWidget::ContextMenuHandler& irvenaTestWidgetContextMenu()
{
    // Made on first use and returned by reference, so setContextMenuHandler replaces it for all
    // test widgets at once.
    static IrvenaTestWidget::ContextMenuHandler handler = [](IrvenaManager* window, int menuKind,
                                                             IrvenaTestWidget* widget, bool testActions) {
        IrvenaContextMenu::instance()->showMenu(window, menuKind, widget, testActions);
    };
    return handler;
}

const quint32 IrvenaTestWidgetDaySeconds = 86400;

} // namespace

IrvenaTestWidget::IrvenaTestWidget(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel)
    : QDialog(page)
    , m_window(window)
    , m_channelTabs(channelTabs)
    , m_channel(channel)
    , m_assetId(-1)
    , m_widgetRun(new IrvenaWidgetRun(this))
    , m_run(m_widgetRun.get())
    , m_sequencePosition(-1)
    , m_progressIndex(0)
    , m_inSequence(false)
    , m_busy(false)
{
    RemoteResources::init();
    // Never a window of its own: the user sees its frame in the tab.
    setWindowFlags(Qt::Widget);
    hide();
}

IrvenaTestWidget::~IrvenaTestWidget() = default;

void IrvenaTestWidget::setContextMenuHandler(ContextMenuHandler handler)
{
    irvenaTestWidgetContextMenu() = std::move(handler);
}

int IrvenaTestWidget::testIdOf(Kind kind)
{
    switch (kind) {
    case FlowVolume:
        return 235;
    case Occlusion:
        return 236;
    case Pca:
        return 237;
    case User:
        return 253;
    }
    return 0;
}

int IrvenaTestWidget::testId() const
{
    return testIdOf(kind());
}

void IrvenaTestWidget::setSequencePosition(int position)
{
    m_sequencePosition = position;
}

int IrvenaTestWidget::resultStatus() const
{
    return m_run->status();
}

void IrvenaTestWidget::setResultStatus(int status)
{
    m_run->setStatus(status);
}

IrvenaRunSession* IrvenaTestWidget::session() const
{
    return m_window->session();
}

QString IrvenaTestWidget::testName() const
{
    return QString();
}

QString IrvenaTestWidget::testUnits() const
{
    return QString();
}

double IrvenaTestWidget::testResult() const
{
    return 0.0;
}

void IrvenaTestWidget::resetRun()
{
    setResultStatus(0);
    clearResult();
}

void IrvenaTestWidget::clearResult()
{
}

void IrvenaTestWidget::prepareGraphs()
{
}

void IrvenaTestWidget::makeStartFrame(OrvalisPacket::DataPacket&)
{
}

void IrvenaTestWidget::afterStart()
{
}

void IrvenaTestWidget::showRecord(const IrvenaDataRecord&)
{
}

int IrvenaTestWidget::writeRecord(QDataStream&)
{
    return resultStatus();
}

bool IrvenaTestWidget::showsTimes() const
{
    return false;
}

quint32 IrvenaTestWidget::durationSeconds() const
{
    return IrvenaTestWidgetDaySeconds;
}

bool IrvenaTestWidget::stopAsks() const
{
    return true;
}

void IrvenaTestWidget::startStep()
{
    startTest(true);
}

QString IrvenaTestWidget::readoutText(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// Works on a copy, so the caller's sample stays in mmHg. The input must be in mmHg: a sample
// already converted would be converted a second time.
IrvenaSample IrvenaTestWidget::inPressureUnit(IrvenaSample sample, int unit)
{
    convertPressure(sample.pressure, PressureMmHg, unit);
    convertPressure(sample.pressure2, PressureMmHg, unit);
    convertPressure(sample.pressure3, PressureMmHg, unit);
    return sample;
}

void IrvenaTestWidget::setControlsEnabled(bool enabled)
{
    // The name "-" flips the state for the names after it. With buttonStartTest, "-",
    // buttonStopTest and enabled false, Start is disabled and Stop enabled. Names without a
    // control in the frame are skipped.
    bool state = enabled;
    QWidget* outer = frame();
    for (const QString& name : controlNames()) {
        if (name == QLatin1String("-")) {
            state = !state;
            continue;
        }
        if (QWidget* control = outer->findChild<QWidget*>(name))
            control->setEnabled(state);
    }
    // Closing or dragging tabs would change the sequence positions, so both are off while the
    // controls are locked.
    m_channelTabs->setTabsClosable(enabled);
    m_channelTabs->setMovable(enabled);
    emit changeIrvenaManagerButtons(enabled);
}

void IrvenaTestWidget::setOtherTabsEnabled(bool enabled)
{
    const int current = m_channelTabs->currentIndex();
    for (int i = 0; i < m_channelTabs->count(); ++i) {
        if (i != current)
            m_channelTabs->setTabEnabled(i, enabled);
    }
}

void IrvenaTestWidget::setTabIcons(const QString& path)
{
    // The widget's parent is its tab page. If that page is not among the channel's tabs, the shown
    // tab gets the icon instead.
    const int own = m_channelTabs->indexOf(parentWidget());
    RemoteResources::setTabIcon(m_channelTabs, own >= 0 ? own : m_channelTabs->currentIndex(), path);
    RemoteResources::setTabIcon(m_window->channelManager(), m_channel, path);
}

void IrvenaTestWidget::startTest()
{
    startTest(false);
}

void IrvenaTestWidget::startTest(bool fromSequence)
{
    // Done before the picker, so cancelling still leaves the earlier status and result cleared.
    // The asset itself survives a cancel, as the picker works on a copy.
    resetRun();
    if (!fromSequence) {
        int chosen = m_assetId;
        IrvenaAssetSelector picker(this, chosen);
        if (picker.exec() != QDialog::Accepted)
            return;
        m_assetId = chosen;
    }
    m_progressIndex = 0;
    setTabIcons(RemoteResources::progressIconPath(0));
    prepareGraphs();
    setControlsEnabled(false);
    setOtherTabsEnabled(false);
    m_busy = true;

    OrvalisPacket::DataPacket start;
    makeStartFrame(start);
    session()->sendPacket(start);
    m_window->setActiveTest(m_channel, this);
    afterStart();
}

void IrvenaTestWidget::processData(const IrvenaDataRecord& record)
{
    // Icon 0 was shown at the start, so the first record moves on to icon 1; after the last icon
    // the count wraps to 0.
    m_progressIndex = (m_progressIndex + 1) % ProgressIcons;
    setTabIcons(RemoteResources::progressIconPath(m_progressIndex));
    showRecord(record);
    if (showsTimes()) {
        const quint32 elapsed = record.elapsedSeconds;
        if (auto* label = frame()->findChild<QLabel*>(QStringLiteral("labelElapsedTime")))
            label->setText(IrvenaRunTimes::clockText(elapsed));
        if (auto* label = frame()->findChild<QLabel*>(QStringLiteral("labelRemainingTime")))
            label->setText(IrvenaRunTimes::clockText(IrvenaRunTimes::remainingSeconds(durationSeconds(), elapsed)));
    }
}

void IrvenaTestWidget::stopTest()
{
    // Left set, this flag would make finishTest keep the controls locked for a next step. The
    // channel is told to stop before the question, not after the answer.
    m_inSequence = false;
    session()->stopChannel(m_channel);
    setTabIcons(RemoteResources::testTabIconPath(0));

    const bool asks = stopAsks();
    int answer = QMessageBox::Yes;
    if (asks) {
        QMessageBox box(QApplication::activeWindow());
        box.setText(tr("Test Stopped"));
        box.setInformativeText(
            tr("The current test has been stopped before it could complete, do you want to save the test results?"));
        box.setWindowModality(Qt::NonModal);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        answer = box.exec();
    }
    // To keep the results, the end is passed to the session and nothing is cleared here. After No,
    // the widget frees itself, drops the result and sets the status back to 0.
    if (answer != QMessageBox::No) {
        session()->endTest(m_channel, true, false, asks);
        m_window->endChannelSequence(m_channel);
        return;
    }
    m_window->releaseButtonLock(true);
    m_window->endChannelSequence(m_channel);
    finishTest(false);
    clearResult();
    setResultStatus(0);
}

void IrvenaTestWidget::showResult(int status)
{
    // Status 1 gives icon kind 2, passed; any other, 0 included, gives 3, failed.
    setTabIcons(RemoteResources::testTabIconPath(status == 1 ? 2 : 3));
}

// Between the steps of a sequence only the button lock is released: the controls stay disabled and
// m_busy stays set. With lastTab false outside a sequence the button lock is left alone, which is
// why stopTest releases it itself.
void IrvenaTestWidget::finishTest(bool lastTab)
{
    session()->packetController()->stopChannelTimer(m_channel);
    if (lastTab) {
        m_inSequence = false;
        m_window->releaseButtonLock(true);
    }
    if (!m_inSequence) {
        session()->setChannelActive(m_channel, false);
        setControlsEnabled(true);
        setOtherTabsEnabled(true);
        m_busy = false;
        m_window->clearActiveTest(m_channel);
    } else {
        m_window->releaseButtonLock(true);
    }
}

void IrvenaTestWidget::sequenceEnded()
{
    m_inSequence = false;
    finishTest(false);
}

void IrvenaTestWidget::nextSequence()
{
    setControlsEnabled(true);
    if (QWidget* group = frame()->findChild<QWidget*>(QStringLiteral("groupNextSequence")))
        group->hide();
    // This test's part is over, so its flags are cleared before the next step starts. The same
    // asset is handed on, so the user need not choose again.
    m_inSequence = false;
    m_busy = false;
    m_window->runNextInSequence(m_channel, m_assetId, true);
}

void IrvenaTestWidget::stopSequence()
{
    // Cleared before finishTest, which would otherwise leave the controls locked and m_busy set.
    m_inSequence = false;
    if (QWidget* group = frame()->findChild<QWidget*>(QStringLiteral("groupNextSequence")))
        group->hide();
    m_window->endChannelSequence(m_channel);
    finishTest(false);
}

void IrvenaTestWidget::showTimeout(int channel)
{
    // The warning icon stays while the box is open. The test is not stopped here; the text asks
    // the user to do it.
    setTabIcons(RemoteResources::exclamationIconPath());
    QMessageBox box;
    box.setIcon(QMessageBox::Critical);
    box.setText(QStringLiteral("%1 %2").arg(tr("Channel")).arg(channel + 1));
    box.setInformativeText(tr("A timeout error occurred during remote control mode.\nPlease stop the test currently "
                              "running on this channel.\nClick OK to continue."));
    box.setWindowModality(Qt::NonModal);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    setTabIcons(RemoteResources::testTabIconPath(0));
}

void IrvenaTestWidget::showContextMenu()
{
    if (m_busy)
        return;
    // Kinds other than User offer the menu only on the first page of their form; without form tabs
    // this check does not apply.
    if (kind() != User && formTabs() && formTabs()->currentIndex() != 0)
        return;
    if (const ContextMenuHandler& show = irvenaTestWidgetContextMenu())
        show(m_window, contextMenuKind(), this, true);
}

void IrvenaTestWidget::startTestFromSequence(int assetId, int channel, int position)
{
    if (channel != m_channel || position != m_sequencePosition)
        return;
    // startTest(true) skips the picker, so the asset has to be set here. The flag makes finishTest
    // hold the controls for the next step.
    m_inSequence = true;
    m_assetId = assetId;
    startStep();
}

void IrvenaTestWidget::orderTestSequence(int channel, int from, int to)
{
    if (channel != m_channel)
        return;
    // Swaps two places: from 2 to 3, the test at 2 gets 3 and the one at 3 gets 2. Others keep
    // their place, so a longer move must arrive as steps between neighbours.
    if (m_sequencePosition == from)
        m_sequencePosition = to;
    else if (m_sequencePosition == to)
        m_sequencePosition = from;
}

void IrvenaTestWidget::reorderTestSequence(int channel, int removed)
{
    if (channel != m_channel)
        return;
    // With 1 removed, positions 2 and 3 become 1 and 2, and 0 stays. The removed test gets -1 and
    // so no longer matches a step's position.
    if (m_sequencePosition > removed)
        --m_sequencePosition;
    else if (m_sequencePosition == removed)
        m_sequencePosition = -1;
}
