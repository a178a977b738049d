/*
 * Runs test sequences on the channels of an infusion analyser: each channel has a tab widget whose
 * pages are tests, run in tab order. The session opens the port and talks to the analyser; the
 * window builds the form, adds test widgets and starts them by signal. A started test is
 * registered with setActiveTest, which hands its run to the session, and incoming records go to
 * that widget until clearActiveTest. testEnded marks the outcome, and runNextInSequence moves on
 * or ends the sequence. The per-channel state in m_channels ties these steps together, and
 * together with the session's activity and the button locks it decides when the window may close.
 */
#include "remote/IrvenaManager.h"

#include "remote/IrvenaAssetSelector.h"
#include "remote/IrvenaContextMenu.h"
#include "remote/IrvenaTestWidgets.h"
#include "remote/RemoteResources.h"

#include "assets/AssetTabs.h"
#include "assets/TestResultsTab.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "infusion/PacketController.h"
#include "support/MessageHandler.h"
#include "support/WindowGeometry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// The real test widget of each kind until a test replaces one.
std::array<IrvenaManager::TestWidgetCreator, IrvenaTestWidget::KindCount>& irvenaTestWidgetCreators()
{
    // Built at first use and shared by all windows. It is returned by reference, so a creator set
    // through setTestWidgetCreator stays in force for the rest of the program and applies to tests
    // added from then on.
    static std::array<IrvenaManager::TestWidgetCreator, IrvenaTestWidget::KindCount> creators = [] {
        std::array<IrvenaManager::TestWidgetCreator, IrvenaTestWidget::KindCount> real;
        for (int kind = 0; kind < IrvenaTestWidget::KindCount; ++kind)
            real[size_t(kind)] = IrvenaTestWidgets::creator(IrvenaTestWidget::Kind(kind));
        return real;
    }();
    return creators;
}

void showIrvenaManagerMessage(const QString& text, const QString& informative)
{
    QMessageBox box(QApplication::activeWindow());
    box.setText(text);
    box.setInformativeText(informative);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

// What the window knows of one channel's sequence. position is the zero-based tab of the current
// test and length the tab count at the start. assetId is -1 until an asset was picked, and is
// offered again at the next start. running is a guarded pointer, so it turns null by itself when
// the test widget is deleted.
struct IrvenaManager::Channel
{
    int assetId = -1;
    bool sequenceRunning = false;
    int position = 0;
    int length = 0;
    QPointer<IrvenaTestWidget> running;
};

void IrvenaManager::setTestWidgetCreator(IrvenaTestWidget::Kind kind, TestWidgetCreator creator)
{
    irvenaTestWidgetCreators()[size_t(kind)] = std::move(creator);
}

QWidget* IrvenaManager::create(QWidget* parent, const QString& portName, int)
{
    auto* window = new IrvenaManager(parent, portName);
    // A constructor cannot return a failure, and the user has already been told of it there. The
    // half-made window is deleted here, so the caller gets either a connected window or null.
    if (window->connectionFailed()) {
        delete window;
        return nullptr;
    }
    return window;
}

// The parent argument is not used: the dialog is a top-level window that no parent widget deletes.
// The port is opened before the form is built, so after a failure there the form's pointers are
// still null, which the destructor has to allow for.
IrvenaManager::IrvenaManager(QWidget*, const QString& portName)
    : QDialog(nullptr)
    , m_session(new IrvenaRunSession(this, this))
    , m_labelIrvenaSN(nullptr)
    , m_addButtons{}
    , m_buttonStart(nullptr)
    , m_buttonClose(nullptr)
    , m_labelWaiting(nullptr)
    , m_buttonStoreWaiting(nullptr)
    , m_channelManager(nullptr)
    , m_sequenceNames{}
    , m_testTabs{}
    , m_fittedShown(false)
    , m_buttonLocks(0)
    , m_closed(false)
    , m_releasedAssetId(-1)
    , m_channels(new Channel[ChannelCount])
{
    RemoteResources::init();
    if (!m_session->open(portName)) {
        showIrvenaManagerMessage(tr("Comms Port Error"), tr("An error occurred during initialisation of the comms port."));
        m_closed = true;
        return;
    }

    // showChannelStatus writes to the serial label and the channel tabs without checking them, so
    // the form has to stand before a connection can report channels.
    buildForm();

    auto* progress = new QProgressDialog(this);
    progress->setLabelText(tr("Connecting to Irvena device..."));
    progress->setWindowModality(Qt::WindowModal);
    // The range 0 to 0 makes the bar a busy indicator without a percentage, as the length of the
    // connection attempt is not known.
    progress->setRange(0, 0);
    progress->setCancelButton(nullptr);
    progress->setMinimumDuration(0);
    progress->show();
    if (!m_session->connectToAnalyser()) {
        showIrvenaManagerMessage(tr("Irvena Connection Error"), tr("Connection to the Irvena could not be performed."));
        m_closed = true;
    }
    progress->hide();
    delete progress;
    // Changing window flags hides a visible window, so this is done here, before the first show.
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint);
}

IrvenaManager::~IrvenaManager()
{
    // The session goes first: its channels refer to the runs the test widgets own.
    delete m_session;
    m_session = nullptr;
    for (QTabWidget* tabs : m_testTabs) {
        // tabs is null when the port could not be opened, as the form was never built then.
        // removeTab only takes the page out of the tab widget, so each page is deleted explicitly,
        // and the page at index 0 is taken until none is left.
        while (tabs && tabs->count() > 0) {
            QWidget* page = tabs->widget(0);
            tabs->removeTab(0);
            delete page;
        }
    }
    delete[] m_channels;
    if (MainWindowBase* main = mainWindow()) {
        // While another remote window is open, the connection actions of the main window are left
        // as they are.
        if (main->remoteWindowCount() == 0)
            main->enableConnectionActions(true);
    }
}

void IrvenaManager::buildForm()
{
    setObjectName(QStringLiteral("IrvenaWindow"));
    setWindowTitle(tr("Irvena Manager Window"));
    // The size it opens at where the screen has room; on a smaller screen the first show fits it
    // in (the layout's own minimum still holds).
    resize(1024, 768);
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    auto* serialRow = new QHBoxLayout;
    auto* labelDeviceSN = new QLabel(tr("Irvena S/N :"), this);
    labelDeviceSN->setObjectName(QStringLiteral("labelDeviceSN"));
    labelDeviceSN->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_labelIrvenaSN = new QLabel(tr("<Status Update>"), this);
    m_labelIrvenaSN->setObjectName(QStringLiteral("labelIrvenaSN"));
    serialRow->addWidget(labelDeviceSN);
    serialRow->addWidget(m_labelIrvenaSN);
    serialRow->addStretch();
    layout->addLayout(serialRow);

    auto* buttonRow = new QHBoxLayout;
    // Both arrays are indexed by the test kind, so their order has to match the enum. The tab
    // texts in appendTest and the button connections below rely on the same order: 0 flow, 1
    // occlusion, 2 PCA, 3 user.
    const char* addNames[] = {"buttonAddFlowVolumeTest", "buttonAddOcclusionTest", "buttonAddPCATest",
                              "buttonAddUserTest"};
    const QString addTexts[] = {tr("Add Flow Test"), tr("Add Occlusion Test"), tr("Add PCA Test"), tr("Add User Test")};
    for (int kind = 0; kind < IrvenaTestWidget::KindCount; ++kind) {
        m_addButtons[kind] = new QPushButton(addTexts[kind], this);
        m_addButtons[kind]->setObjectName(QLatin1String(addNames[kind]));
        buttonRow->addWidget(m_addButtons[kind]);
    }
    m_buttonStart = new QPushButton(tr("Start Test Sequence"), this);
    m_buttonStart->setObjectName(QStringLiteral("buttonStartChannelTestSequences"));
    m_buttonStart->setEnabled(false);
    m_buttonClose = new QPushButton(tr("Close Manager"), this);
    m_buttonClose->setObjectName(QStringLiteral("buttonCloseManager"));
    buttonRow->addWidget(m_buttonStart);
    buttonRow->addWidget(m_buttonClose);
    buttonRow->addStretch();
    layout->addLayout(buttonRow);
    // Where the row would make the window wider than the screen (a large desktop font), the
    // sequence's buttons stand at the end of the serial number's row.
    if (Zv::widerThanScreen(this, buttonRow->minimumSize().width() + layout->contentsMargins().left()
                                      + layout->contentsMargins().right())) {
        for (QPushButton* button : {m_buttonStart, m_buttonClose}) {
            buttonRow->removeWidget(button);
            serialRow->addWidget(button);
        }
    }

    // Results the database refused to store wait here until it takes them.
    auto* waitingRow = new QHBoxLayout;
    m_labelWaiting = new QLabel(this);
    m_labelWaiting->setObjectName(QStringLiteral("labelWaitingResults"));
    m_labelWaiting->setWordWrap(true);
    m_buttonStoreWaiting = new QPushButton(tr("Store Waiting Results"), this);
    m_buttonStoreWaiting->setObjectName(QStringLiteral("buttonStoreWaitingResults"));
    waitingRow->addWidget(m_labelWaiting, 1);
    waitingRow->addWidget(m_buttonStoreWaiting);
    layout->addLayout(waitingRow);
    m_labelWaiting->hide();
    m_buttonStoreWaiting->hide();

    m_channelManager = new QTabWidget(this);
    m_channelManager->setObjectName(QStringLiteral("channelManager"));
    // With this policy Qt emits customContextMenuRequested, which is connected to showContextMenu
    // below.
    m_channelManager->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(m_channelManager, 1);
    for (int ch = 0; ch < ChannelCount; ++ch) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("tabChannel%1").arg(ch + 1));
        auto* pageLayout = new QVBoxLayout(page);
        m_sequenceNames[ch] = new QLineEdit(tr("Sequence Name"), page);
        m_sequenceNames[ch]->setObjectName(QStringLiteral("ch%1SequenceName").arg(ch + 1));
        m_sequenceNames[ch]->setMaximumWidth(200);
        m_testTabs[ch] = new QTabWidget(page);
        m_testTabs[ch]->setObjectName(QStringLiteral("ch%1TestManager").arg(ch + 1));
        m_testTabs[ch]->setTabShape(QTabWidget::Rounded);
        m_testTabs[ch]->setTabsClosable(true);
        m_testTabs[ch]->setMovable(true);
        pageLayout->addWidget(m_sequenceNames[ch]);
        pageLayout->addWidget(m_testTabs[ch], 1);
        m_channelManager->addTab(page, tr("Channel %1 : Not Fitted").arg(ch + 1));
        RemoteResources::setTabIcon(m_channelManager, ch, RemoteResources::testTabIconPath(0));
        // A channel stays disabled until showChannelStatus reports something fitted in it.
        m_channelManager->setTabEnabled(ch, false);
    }
    m_channelManager->setCurrentIndex(0);

    setTabOrder(m_addButtons[0], m_addButtons[1]);
    setTabOrder(m_addButtons[1], m_addButtons[2]);
    setTabOrder(m_addButtons[2], m_addButtons[3]);
    setTabOrder(m_addButtons[3], m_buttonStart);
    setTabOrder(m_buttonStart, m_buttonClose);
    setTabOrder(m_buttonClose, m_channelManager);
    // Chains the tab order: channel 0 links the channel tabs to its own test tabs, and channel 1
    // links those of channel 0 to its own, and so on.
    for (int ch = 0; ch < ChannelCount; ++ch)
        setTabOrder(ch == 0 ? static_cast<QWidget*>(m_channelManager) : m_testTabs[ch - 1], m_testTabs[ch]);

    connect(m_buttonClose, &QPushButton::pressed, this, &IrvenaManager::onCloseButton);
    connect(m_buttonStart, &QPushButton::pressed, this, &IrvenaManager::startTestSequences);
    connect(m_buttonStoreWaiting, &QPushButton::pressed, this, &IrvenaManager::storeWaitingResults);
    connect(m_addButtons[0], &QPushButton::pressed, this, &IrvenaManager::addFlowVolumeTest);
    connect(m_addButtons[1], &QPushButton::pressed, this, &IrvenaManager::addOcclusionTest);
    connect(m_addButtons[2], &QPushButton::pressed, this, &IrvenaManager::addPCATest);
    connect(m_addButtons[3], &QPushButton::pressed, this, &IrvenaManager::addUserTest);
    connect(m_testTabs[0], &QTabWidget::tabCloseRequested, this, &IrvenaManager::ch1CloseTab);
    connect(m_testTabs[1], &QTabWidget::tabCloseRequested, this, &IrvenaManager::ch2CloseTab);
    connect(m_testTabs[2], &QTabWidget::tabCloseRequested, this, &IrvenaManager::ch3CloseTab);
    connect(m_testTabs[3], &QTabWidget::tabCloseRequested, this, &IrvenaManager::ch4CloseTab);
    // Connected after the pages were added, because adding the first tab already changes the
    // current index and would run onTabChanged on a form still being built.
    connect(m_channelManager, &QTabWidget::currentChanged, this, &IrvenaManager::onTabChanged);
    connect(m_channelManager, &QWidget::customContextMenuRequested, this, &IrvenaManager::showContextMenu);
    for (QTabWidget* tabs : m_testTabs)
        connect(tabs->tabBar(), &QTabBar::tabMoved, this, &IrvenaManager::onTabMoved);
    updateAddButtons(true);
}

// Takes a channel number that counts from 1, unlike the other methods here: number 2 is tab index
// 1 and is shown as "Channel 2". An empty channelInfo updates the serial number but leaves the tab
// as it is.
void IrvenaManager::showChannelStatus(int channelNumber, const QString& deviceSerial, const QString& channelInfo)
{
    const int ch = channelNumber - 1;
    if (ch < 0 || ch >= ChannelCount)
        return;
    m_labelIrvenaSN->setText(deviceSerial);
    if (!channelInfo.isEmpty()) {
        m_channelManager->setTabText(ch, QStringLiteral("%1 %2 : %3").arg(tr("Channel")).arg(channelNumber).arg(channelInfo));
        m_channelManager->setTabEnabled(ch, true);
        // Just the first fitted channel is brought to the front, so later reports do not pull the
        // user away from the tab in view.
        if (!m_fittedShown) {
            m_channelManager->setCurrentIndex(ch);
            m_fittedShown = true;
        }
    }
}

void IrvenaManager::showRecord(int channel, const IrvenaDataRecord& record)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    IrvenaTestWidget* widget = m_channels[channel].running;
    // No widget is set between tests, and such records are dropped here. User tests take no
    // measured data.
    if (widget && widget->kind() != IrvenaTestWidget::User)
        widget->processData(record);
}

void IrvenaManager::channelTimedOut(int channel)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    if (IrvenaTestWidget* widget = m_channels[channel].running)
        widget->showTimeout(channel);
}

bool IrvenaManager::askStoreIncompleteData()
{
    QMessageBox box(QApplication::activeWindow());
    // The texts are looked up in PacketController's translation context, so they have to stay the
    // same as the ones translated there.
    box.setText(PacketController::tr("Comms Port Error"));
    box.setInformativeText(PacketController::tr(
        "A timeout error occurred during remote control mode.\n\nDo you want to store the incomplete data?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

QTabWidget* IrvenaManager::testTabs(int channel) const
{
    return channel >= 0 && channel < ChannelCount ? m_testTabs[channel] : nullptr;
}

bool IrvenaManager::isSequenceRunning(int channel) const
{
    return channel >= 0 && channel < ChannelCount && m_channels[channel].sequenceRunning;
}

// Gives -1 for an unknown channel. Otherwise the last position remains readable after the sequence
// ended, as endChannelSequence does not reset it.
int IrvenaManager::sequencePosition(int channel) const
{
    return channel >= 0 && channel < ChannelCount ? m_channels[channel].position : -1;
}

IrvenaTestWidget* IrvenaManager::activeTest(int channel) const
{
    return channel >= 0 && channel < ChannelCount ? m_channels[channel].running.data() : nullptr;
}

void IrvenaManager::addFlowVolumeTest()
{
    addTest(IrvenaTestWidget::FlowVolume);
}

void IrvenaManager::addOcclusionTest()
{
    addTest(IrvenaTestWidget::Occlusion);
}

void IrvenaManager::addPCATest()
{
    addTest(IrvenaTestWidget::Pca);
}

void IrvenaManager::addUserTest()
{
    addTest(IrvenaTestWidget::User);
}

void IrvenaManager::addTest(IrvenaTestWidget::Kind kind)
{
    appendTest(m_channelManager->currentIndex(), kind, true);
}

// Adds a test page at the end of a channel and returns its widget, or null when the kind has no
// creator or the channel is out of range. The creator has to make the widget a direct child of the
// page, because closeTestTab and prepareNextStep look for it only there.
IrvenaTestWidget* IrvenaManager::appendTest(int channel, IrvenaTestWidget::Kind kind, bool withIcon)
{
    const TestWidgetCreator& create = irvenaTestWidgetCreators()[size_t(kind)];
    if (!create || channel < 0 || channel >= ChannelCount)
        return nullptr;
    const QString texts[] = {tr("Flow Test"), tr("Occlusion Test"), tr("PCA Test"), tr("User Test")};
    QTabWidget* tabs = m_testTabs[channel];
    auto* page = new QWidget;
    // The page joins the tabs before the widget is made, so the new test is the last tab; the icon
    // here and the position set in attachTestWidget both rely on that.
    tabs->addTab(page, texts[kind]);
    if (withIcon)
        RemoteResources::setTabIcon(tabs, tabs->count() - 1, RemoteResources::testTabIconPath(0));
    IrvenaTestWidget* widget = create(this, page, tabs, channel);
    auto* layout = new QHBoxLayout(page);
    // The test's form scrolls where the window gives it less room than it needs (a small
    // screen, a large desktop font), its fields kept whole.
    auto* area = new QScrollArea(page);
    area->setObjectName(QStringLiteral("testArea"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    // setWidget makes the form a child of the scroll area, which owns it from then on. Lookups of
    // the form's parts by name therefore have to search the page recursively, as prepareNextStep
    // does.
    area->setWidget(widget->frame());
    layout->addWidget(area);
    attachTestWidget(widget, channel);
    return widget;
}

void IrvenaManager::showContextMenu()
{
    IrvenaContextMenu::instance()->showMenu(this, IrvenaContextMenu::NoTest, nullptr, false);
}

void IrvenaManager::attachTestWidget(IrvenaTestWidget* widget, int channel)
{
    m_buttonStart->setEnabled(true);
    connect(widget, &IrvenaTestWidget::changeIrvenaManagerButtons, this, &IrvenaManager::showIrvenaManagerButtons);
    // These signals reach the attached widgets of all channels at once; the channel and position
    // they carry tell which test is meant.
    connect(this, &IrvenaManager::startTestFromSequence, widget, &IrvenaTestWidget::startTestFromSequence);
    connect(this, &IrvenaManager::orderTestSequence, widget, &IrvenaTestWidget::orderTestSequence);
    connect(this, &IrvenaManager::reorderTestSequence, widget, &IrvenaTestWidget::reorderTestSequence);
    QTabWidget* tabs = m_testTabs[channel];
    tabs->setCurrentIndex(tabs->count() - 1);
    // Positions count from 0, so a test added behind two others gets position 2, the same number
    // that runNextInSequence sends to start it.
    widget->setSequencePosition(tabs->count() - 1);
}

// tabCloseRequested carries the tab's position but not its channel, so each channel has a slot of
// its own that adds it.
void IrvenaManager::ch1CloseTab(int position)
{
    closeTestTab(0, position);
}

void IrvenaManager::ch2CloseTab(int position)
{
    closeTestTab(1, position);
}

void IrvenaManager::ch3CloseTab(int position)
{
    closeTestTab(2, position);
}

void IrvenaManager::ch4CloseTab(int position)
{
    closeTestTab(3, position);
}

void IrvenaManager::closeTestTab(int channel, int position)
{
    QTabWidget* tabs = m_testTabs[channel];
    QWidget* page = tabs->widget(position);
    if (!page)
        return;
    auto* widget = page->findChild<IrvenaTestWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // A running test keeps its tab.
    if (widget && widget == m_channels[channel].running)
        return;
    // Sent while the page is still in place, so the positions known to the widgets still match the
    // tab indexes. When tab 1 of three is closed, the test at 2 is about to move to 1.
    emit reorderTestSequence(channel, position);
    tabs->removeTab(position);
    // The removed test takes no further part: no signal reaches it, and it goes at once.
    if (widget) {
        disconnect(this, nullptr, widget, nullptr);
        disconnect(widget, nullptr, this, nullptr);
    }
    // removeTab leaves the page alive, so it is deleted here together with the test widget below
    // it.
    delete page;
    if (tabs->count() == 0)
        m_buttonStart->setEnabled(false);
}

void IrvenaManager::onTabMoved(int from, int to)
{
    // The signal names no channel. A user can drag only the tabs of the channel in view, so the
    // current channel is the right one.
    if (from != to)
        emit orderTestSequence(m_channelManager->currentIndex(), from, to);
}

// Starts the shown channel's sequence from its first tab. The tabs are locked and the channel is
// marked as running before the asset picker opens, so the order and number of tests cannot change
// under it; a cancelled picker undoes both through endChannelSequence.
void IrvenaManager::startTestSequences()
{
    const int ch = m_channelManager->currentIndex();
    if (ch < 0 || ch >= ChannelCount)
        return;
    Channel& c = m_channels[ch];
    if (c.sequenceRunning)
        return;
    m_session->clearRunList(ch);
    QTabWidget* tabs = m_testTabs[ch];
    tabs->setCurrentIndex(0);
    tabs->setMovable(false);
    tabs->setTabsClosable(false);
    c.sequenceRunning = true;
    c.position = 0;
    // With three tabs the length is 3 and the positions run 0, 1, 2; the step that reaches 3 ends
    // the sequence.
    c.length = tabs->count();
    m_session->forgetResultSet(ch);
    // Puts the plain icon back on the tabs, which may still show the outcome of an earlier run.
    for (int i = 0; i < tabs->count(); ++i)
        RemoteResources::setTabIcon(tabs, i, RemoteResources::testTabIconPath(0));

    // The picker works on a local copy, so cancelling leaves the channel's remembered asset
    // untouched.
    int assetId = c.assetId;
    IrvenaAssetSelector picker(this, assetId);
    if (picker.exec() == QDialog::Accepted) {
        c.assetId = assetId;
        runNextInSequence(ch, assetId, false);
    } else {
        endChannelSequence(ch);
    }
}

// Starts the test at the current position, or with advance set the one after it. Without advance
// the session's run list is emptied first, as a new sequence begins.
void IrvenaManager::runNextInSequence(int channel, int assetId, bool advance)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    Channel& c = m_channels[channel];
    if (!advance)
        m_session->clearRunList(channel);
    if (advance) {
        ++c.position;
        if (c.position >= c.length) {
            endChannelSequence(channel);
            return;
        }
    }
    QTabWidget* tabs = m_testTabs[channel];
    // Just the tab of the test to run can be selected. Disabling the current tab can make Qt
    // choose another one, so the index is set after the loop. It also has to be right before the
    // signal goes out, because setActiveTest puts its icon on whichever tab is current.
    for (int i = 0; i < tabs->count(); ++i)
        tabs->setTabEnabled(i, i == c.position);
    tabs->setCurrentIndex(c.position);
    emit startTestFromSequence(assetId, channel, c.position);
}

// Clears the running mark and undoes the tab locks of startTestSequences. Position and length stay
// as they were.
void IrvenaManager::endChannelSequence(int channel)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    m_channels[channel].sequenceRunning = false;
    m_testTabs[channel]->setMovable(true);
    m_testTabs[channel]->setTabsClosable(true);
}

// Makes the widget the receiver of the channel's records and hands its run to the session, with
// the sequence name as it reads at this moment. A null widget is passed on as a null run with
// asset -1.
void IrvenaManager::setActiveTest(int channel, IrvenaTestWidget* widget)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    m_channels[channel].running = widget;
    setTestTabIcon(channel, 1);
    m_session->beginTest(channel, widget ? widget->run() : nullptr, widget ? widget->assetId() : -1,
                         widget ? widget->sequenceElement() : nullptr, m_sequenceNames[channel]->text());
}

void IrvenaManager::clearActiveTest(int channel)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    Channel& c = m_channels[channel];
    // Remembered before the pointer is cleared, because testStored needs the asset when the widget
    // can no longer be asked. It is -1 when no test was running.
    m_releasedAssetId = c.running ? c.running->assetId() : -1;
    c.running = nullptr;
    m_session->releaseTest(channel);
    setTestTabIcon(channel, 0);
}

// Marks the current tab, not a given position, so the test concerned has to be the one in view.
// Kind 0 is the plain icon, 1 a test that was made active, 2 one that ended with status 1, and 3
// one that ended with another status.
void IrvenaManager::setTestTabIcon(int channel, int kind)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    QTabWidget* tabs = m_testTabs[channel];
    const int index = tabs->currentIndex();
    if (index < 0)
        return;
    RemoteResources::setTabIcon(tabs, index, RemoteResources::testTabIconPath(kind));
}

// Finds the kind by comparing the tab's icon path with those of the four kinds, and gives -1 when
// none matches.
int IrvenaManager::testTabIconKind(int channel, int position) const
{
    const QString path = RemoteResources::iconPath(testTabs(channel), position);
    for (int kind = 0; kind < 4; ++kind) {
        if (path == RemoteResources::testTabIconPath(kind))
            return kind;
    }
    return -1;
}

void IrvenaManager::testEnded(int channel, int status)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    Channel& c = m_channels[channel];
    QTabWidget* tabs = m_testTabs[channel];
    const bool lastTab = tabs->currentIndex() == tabs->count() - 1;
    // On the last tab (index 2 of three) the mark goes before finishTest is called, so
    // sequenceGoesOn already answers false while the widget finishes.
    if (lastTab)
        c.sequenceRunning = false;
    if (IrvenaTestWidget* widget = c.running) {
        if (widget->kind() != IrvenaTestWidget::User)
            widget->showResult(status);
        widget->finishTest(lastTab);
    }
    // Set after finishTest, because a clearActiveTest during that call puts the plain icon back
    // and would wipe out the outcome.
    setTestTabIcon(channel, status == 1 ? 2 : 3);
}

// The argument is not used: the asset to refresh is the one clearActiveTest noted.
void IrvenaManager::testStored(int)
{
    if (m_releasedAssetId != -1)
        refreshAssetPage(m_releasedAssetId);
}

void IrvenaManager::testsWaiting(bool tell)
{
    const QStringList lines = m_session->waitingLines();
    const bool waiting = !lines.isEmpty();
    // The session is made before the form, so the label may not exist yet.
    if (m_labelWaiting) {
        //: Shown while results the database refused wait to be stored; %1 the list of them, one a line
        m_labelWaiting->setText(tr("Not stored yet, the program stores them as soon as the database takes them:\n%1")
                                    .arg(lines.join(QLatin1Char('\n'))));
        m_labelWaiting->setVisible(waiting);
        m_buttonStoreWaiting->setVisible(waiting);
    }
    if (tell && waiting)
        Zv::showWarning(0, m_session->waitingText(m_session->waitingCause()), __FILE__, __LINE__);
}

void IrvenaManager::storeWaitingResults()
{
    m_session->storeWaitingTests();
}

// Answers whether the window may close: yes when nothing waits, when the user lets the results go,
// or when storing them succeeded. Cancel or a refused store gives no.
bool IrvenaManager::settleWaitingResults()
{
    if (!m_session->hasWaitingTests())
        return true;
    QMessageBox box(this);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(tr("Results Not Stored"));
    //: Asked when the remote-control window closes while measured results wait to be stored
    box.setText(tr("These results were measured but are not stored yet:"));
    //: %1 the list of results that wait to be stored, one a line
    box.setInformativeText(tr("%1\n\nStore them now, or let them go? Results let go are lost.")
                               .arg(m_session->waitingLines().join(QLatin1Char('\n'))));
    QPushButton* store = box.addButton(tr("Store"), QMessageBox::AcceptRole);
    QPushButton* letGo = box.addButton(tr("Let Them Go"), QMessageBox::DestructiveRole);
    box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(store);
    box.exec();
    if (box.clickedButton() == letGo) {
        m_session->dropWaitingTests();
        return true;
    }
    // Stored, or refused again (told): the window stays open with them.
    return box.clickedButton() == store && m_session->storeWaitingTests();
}

// Besides answering, this readies the current page for the next step when another test follows.
// With three tabs that happens at positions 0 and 1; at position 2 nothing is prepared, and the
// answer is still the running mark.
bool IrvenaManager::sequenceGoesOn(int channel)
{
    if (channel < 0 || channel >= ChannelCount)
        return false;
    const Channel& c = m_channels[channel];
    if (c.sequenceRunning && c.position < m_testTabs[channel]->count() - 1)
        prepareNextStep(channel);
    return c.sequenceRunning;
}

// Ends the sequence at this test, so sequenceGoesOn answers false for the channel from here on.
void IrvenaManager::testReachedTarget(int channel)
{
    endChannelSequence(channel);
}

void IrvenaManager::prepareNextStep(int channel)
{
    QWidget* page = m_testTabs[channel]->currentWidget();
    if (!page)
        return;
    auto* widget = page->findChild<IrvenaTestWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (widget && widget->kind() != IrvenaTestWidget::User) {
        if (auto* group = page->findChild<QGroupBox*>(QStringLiteral("groupNextSequence")))
            group->show();
    }
    if (auto* stop = page->findChild<QPushButton*>(QStringLiteral("buttonStopTest")))
        stop->setEnabled(false);
    // A page holds the form of one kind, so the search stops at the first name found and brings
    // that form's first page to the front.
    for (const char* name : {"tabFlowVolume", "tabOcclusion", "tabPCA", "tabUser"}) {
        if (auto* form = page->findChild<QTabWidget*>(QLatin1String(name))) {
            form->setCurrentIndex(0);
            break;
        }
    }
}

void IrvenaManager::refreshAssetPage(int assetId)
{
    MainWindowBase* main = mainWindow();
    AssetTabs* tabs = main ? main->assetTabs() : nullptr;
    auto* results = tabs ? qobject_cast<TestResultsTab*>(tabs->testResultsTab()) : nullptr;
    // Nothing to refresh without a main window, its asset tabs or a results tab of the expected
    // type.
    if (!results)
        return;
    results->clear();
    results->load(assetId);
    // Emitted on the tab's behalf, so whatever listens to it follows the reload too.
    emit results->updateAsset(assetId);
}

// Both conditions are needed: between two tests the sequence may be running with no active test in
// the session, and testEnded clears the mark on the last tab while the session may still be
// active. The index is not checked here, so callers have to pass a valid one.
bool IrvenaManager::channelBusy(int channel) const
{
    return m_session->isChannelActive(channel) || m_channels[channel].sequenceRunning;
}

bool IrvenaManager::anyChannelBusy() const
{
    for (int ch = 0; ch < ChannelCount; ++ch) {
        if (channelBusy(ch))
            return true;
    }
    return false;
}

void IrvenaManager::updateAddButtons(bool enable)
{
    // A kind no library has registered cannot be added.
    for (int kind = 0; kind < IrvenaTestWidget::KindCount; ++kind)
        m_addButtons[kind]->setEnabled(enable && irvenaTestWidgetCreators()[size_t(kind)]);
}

void IrvenaManager::updateCloseButton()
{
    m_buttonClose->setEnabled(m_buttonLocks == 0 && !anyChannelBusy());
}

// The channels share one row of buttons, so their state is worked out anew for the channel that
// comes into view.
void IrvenaManager::onTabChanged(int channel)
{
    if (channel < 0 || channel >= ChannelCount || !m_buttonStart)
        return;
    const bool idle = !channelBusy(channel);
    updateAddButtons(idle);
    m_buttonStart->setEnabled(idle && m_testTabs[channel]->count() > 0);
}

void IrvenaManager::showIrvenaManagerButtons(bool enable)
{
    updateAddButtons(enable);
    m_buttonStart->setEnabled(enable);
    // The lock count changes before the close button is updated, as updateCloseButton reads it.
    releaseButtonLock(enable);
    updateCloseButton();
}

void IrvenaManager::releaseButtonLock(bool release)
{
    // Counts locks, so two running tests give 2 and the close button stays off until both have
    // released. qMax stops a surplus release at 0; at -1 the next lock would bring the count to 0
    // and the button would count as free.
    m_buttonLocks = release ? qMax(0, m_buttonLocks - 1) : m_buttonLocks + 1;
}

bool IrvenaManager::tryClose()
{
    // A busy channel refuses the close before the question about waiting results is asked.
    if (anyChannelBusy() || !settleWaitingResults())
        return false;
    // closeRemoteWindow must not delete this window on the spot, because its members are still
    // used below.
    if (MainWindowBase* main = mainWindow())
        main->closeRemoteWindow(this);
    hide();
    m_closed = true;
    return true;
}

void IrvenaManager::onCloseButton()
{
    tryClose();
}

void IrvenaManager::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. The fitting is done once, at the first show by the program, so a size the user
    // chose later is kept.
    if (m_fittedIntoScreen || event->spontaneous())
        return;
    m_fittedIntoScreen = true;
    Zv::fitShownWindowIntoScreen(this);
}

void IrvenaManager::closeEvent(QCloseEvent* event)
{
    // m_closed is set once tryClose succeeded, so a later close event is accepted without asking
    // again.
    if (m_closed || tryClose())
        event->accept();
    else
        event->ignore();
}

void IrvenaManager::reject()
{
    // Escape never closes the window.
}
