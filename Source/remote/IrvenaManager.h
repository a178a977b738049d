#pragma once

#include "infusion/IrvenaPort.h"
#include "infusion/PacketControllerHost.h"
#include "remote/IrvenaTestWidget.h"

#include "testerdata/PnqSequenceElements.h"

#include <QDialog>
#include <QString>

#include <functional>

class IrvenaTimer;
class PacketController;
class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The live remote-control window of the infusion analyser: one tab per analyser channel, in
// each an ordered list of tests run one after another as the channel's sequence for an asset
// chosen from the database. It owns the serial port (always 115200 baud) and the packet
// controller, which calls back into it; the tests are widgets made by one creator per kind
// (IrvenaTestWidgets' own, unless a test or benchmark sets a stand-in).
class IrvenaManager : public QDialog, public PacketControllerHost
{
    Q_OBJECT
public:
    using TestWidgetCreator =
        std::function<IrvenaTestWidget*(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel)>;
    static void setTestWidgetCreator(IrvenaTestWidget::Kind kind, TestWidgetCreator creator);

    // Opens the port and connects to the analyser; connectionFailed() says whether that failed
    // (the user has been told).
    IrvenaManager(QWidget* mainWindow, const QString& portName);
    ~IrvenaManager() override;

    // The transfer dialog's remote mode: the window, or null when it could not connect (then
    // already deleted). The baud rate plays no part.
    static QWidget* create(QWidget* parent, const QString& portName, int baudRate);

    bool connectionFailed() const { return m_closed; }
    PacketController* packetController() const { return m_controller; }

    // The packet controller's side (channel: index 0 to 3).
    QByteArray readAll() override;
    void sendPacket(const OrvalisPacket::DataPacket& packet) override;
    bool isChannelActive(int channel) const override;
    void setChannelActive(int channel, bool active) override;
    void dispatchData(int channel, const IrvenaDataRecord& record) override;
    void setChannelStatus(int channelNumber, const QString& deviceSerial, const QString& deviceInfo,
                          const QString& channelInfo, const QString& channelExtra1,
                          const QString& channelExtra2) override;
    void storeTestResult(int channel, const QString& resultTag, bool store, bool timedOut,
                         bool stoppedByUser) override;
    void channelTimedOut(int channel) override;
    bool askStoreIncompleteData() override;

    // The test widgets' side.
    void setActiveTest(int channel, IrvenaTestWidget* widget);
    void clearActiveTest(int channel);
    // Kinds as the icons: 0 not run, 1 running, 2 passed, 3 failed.
    void setTestTabIcon(int channel, int kind);
    int testTabIconKind(int channel, int position) const;
    void runNextInSequence(int channel, int assetId, bool advance);
    void endChannelSequence(int channel);
    void storeChannelResult(int channel, bool store, bool timedOut, bool stoppedByUser);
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
    int resultSetOf(int channel) const;
    IrvenaTestWidget* activeTest(int channel) const;
    int buttonLocks() const { return m_buttonLocks; }
    QString deviceSerial() const { return m_deviceSerial; }

signals:
    void startTestFromSequence(int assetId, int channel, int position);
    void orderTestSequence(int channel, int from, int to);
    void reorderTestSequence(int channel, int position);

public slots:
    void timeout();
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
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum { ChannelCount = 4 };
    struct Channel;

    void buildForm();
    bool connectToDevice();
    bool waitForReply();
    bool tryClose();
    bool channelBusy(int channel) const;
    bool anyChannelBusy() const;
    void addTest(IrvenaTestWidget::Kind kind);
    void attachTestWidget(IrvenaTestWidget* widget, int channel);
    void updateAddButtons(bool enable);
    void updateCloseButton();
    void refreshAssetPage(int assetId);
    void clearRunList(int channel);
    void prepareNextStep(int channel);
    void saveRunList(int channel, int assetId);

    QWidget* m_mainWindow;
    QString m_portName;
    IrvenaPort m_port;
    PacketController* m_controller;

    QLabel* m_labelIrvenaSN;
    QPushButton* m_addButtons[IrvenaTestWidget::KindCount];
    QPushButton* m_buttonStart;
    QPushButton* m_buttonClose;
    QTabWidget* m_channelManager;
    QLineEdit* m_sequenceNames[ChannelCount];
    QTabWidget* m_testTabs[ChannelCount];

    QString m_deviceSerial;
    QString m_channelDescription[ChannelCount];
    bool m_replyReceived;
    bool m_fittedShown;
    bool m_connectionTimedOut;
    IrvenaTimer* m_connectionTimer;
    QEventLoop* m_waitLoop;
    int m_buttonLocks;
    bool m_closed;
    int m_releasedAssetId;
    Channel* m_channels;
};
