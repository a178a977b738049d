#pragma once

#include "infusion/IrvenaRunHost.h"
#include "infusion/IrvenaRunSession.h"
#include "remote/IrvenaTestWidget.h"

#include <QDialog>
#include <QString>

#include <functional>

class PacketController;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The live remote-control window of the infusion analyser: one tab per analyser channel, in
// each an ordered list of tests run one after another as the channel's sequence for an asset
// chosen from the database. The link, the channels' records, the tests' ends and their storing
// are its run session's (IrvenaRunSession), which it hosts: the window shows what the session
// reports and asks the user what the session needs answered. The tests are widgets made by one
// creator per kind (IrvenaTestWidgets' own, unless a test or benchmark sets a stand-in).
class IrvenaManager : public QDialog, public IrvenaRunHost
{
    Q_OBJECT
public:
    using TestWidgetCreator =
        std::function<IrvenaTestWidget*(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel)>;
    static void setTestWidgetCreator(IrvenaTestWidget::Kind kind, TestWidgetCreator creator);

    // Opens the port and connects to the analyser; connectionFailed() says whether that failed
    // (the user has been told). The window has no parent: it reaches the main window through
    // mainWindow().
    IrvenaManager(QWidget* mainWindow, const QString& portName);
    ~IrvenaManager() override;

    // The transfer dialog's remote mode: the window, or null when it could not connect (then
    // already deleted). The baud rate plays no part.
    static QWidget* create(QWidget* parent, const QString& portName, int baudRate);

    bool connectionFailed() const { return m_closed; }
    IrvenaRunSession* session() const { return m_session; }

    // The session's side.
    void showChannelStatus(int channelNumber, const QString& deviceSerial, const QString& channelInfo) override;
    void showRecord(int channel, const IrvenaDataRecord& record) override;
    void channelTimedOut(int channel) override;
    bool askStoreIncompleteData() override;
    void testEnded(int channel, int status) override;
    void testStored(int channel) override;
    void testsWaiting(bool tell) override;
    bool sequenceGoesOn(int channel) override;
    void testReachedTarget(int channel) override;

    // The test widgets' side.
    void setActiveTest(int channel, IrvenaTestWidget* widget);
    void clearActiveTest(int channel);
    // Kinds as the icons: 0 not run, 1 running, 2 passed, 3 failed.
    void setTestTabIcon(int channel, int kind);
    int testTabIconKind(int channel, int position) const;
    void runNextInSequence(int channel, int assetId, bool advance);
    void endChannelSequence(int channel);
    void releaseButtonLock(bool release);
    // Adds a test of the kind as the channel's last tab (with the not-run icon when asked) and
    // attaches it; its widget, or null when no creator is registered for the kind.
    IrvenaTestWidget* appendTest(int channel, IrvenaTestWidget::Kind kind, bool withIcon);
    // Closes the tab as the user does: the test takes no further part; a running test keeps it.
    void closeTestTab(int channel, int position);

    // State, for the widgets and tests.
    QTabWidget* channelManager() const { return m_channelManager; }
    QTabWidget* testTabs(int channel) const;
    bool isSequenceRunning(int channel) const;
    int sequencePosition(int channel) const;
    IrvenaTestWidget* activeTest(int channel) const;
    int buttonLocks() const { return m_buttonLocks; }

signals:
    void startTestFromSequence(int assetId, int channel, int position);
    void orderTestSequence(int channel, int from, int to);
    void reorderTestSequence(int channel, int position);

public slots:
    void onCloseButton();
    void startTestSequences();
    void addFlowVolumeTest();
    void addOcclusionTest();
    void addPCATest();
    void addUserTest();
    void ch1CloseTab(int position);
    void ch2CloseTab(int position);
    void ch3CloseTab(int position);
    void ch4CloseTab(int position);
    void showIrvenaManagerButtons(bool enable);
    void onTabChanged(int channel);
    void onTabMoved(int from, int to);
    // The shared context menu for the shown channel, without a test.
    void showContextMenu();
    // Stores the results that wait (the user asks again).
    void storeWaitingResults();
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // The first show fits the window into the screen it opens on.
    void showEvent(QShowEvent* event) override;

private:
    enum { ChannelCount = IrvenaRunSession::ChannelCount };
    struct Channel;

    void buildForm();
    bool tryClose();
    // Before the window closes: what still waits to be stored is named, and the user stores it or
    // lets it go; false when it stays (the user cancelled, or the database refused again).
    bool settleWaitingResults();
    bool channelBusy(int channel) const;
    bool anyChannelBusy() const;
    void addTest(IrvenaTestWidget::Kind kind);
    void attachTestWidget(IrvenaTestWidget* widget, int channel);
    void updateAddButtons(bool enable);
    void updateCloseButton();
    void refreshAssetPage(int assetId);
    void prepareNextStep(int channel);

    IrvenaRunSession* m_session;

    QLabel* m_labelIrvenaSN;
    QPushButton* m_addButtons[IrvenaTestWidget::KindCount];
    QPushButton* m_buttonStart;
    QPushButton* m_buttonClose;
    QLabel* m_labelWaiting;
    QPushButton* m_buttonStoreWaiting;
    QTabWidget* m_channelManager;
    QLineEdit* m_sequenceNames[ChannelCount];
    QTabWidget* m_testTabs[ChannelCount];

    bool m_fittedShown;
    bool m_fittedIntoScreen = false;
    int m_buttonLocks;
    bool m_closed;
    int m_releasedAssetId;
    Channel* m_channels;
};
