#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class IrvenaManager;
class IrvenaRunSession;
class IrvenaTestRun;
class IrvenaWidgetRun;
class QDataStream;
class QTabWidget;
struct IrvenaDataRecord;
struct IrvenaSample;

namespace OrvalisPacket {
class DataPacket;
}
namespace Zv {
struct PnqTestSequenceElement;
}

// One test of a channel of the infusion analyser's remote control (flow and volume, occlusion,
// PCA or user test), shown through its outer frame in a tab of the channel's test tab widget;
// the widget itself is never shown. It holds the states every kind shares: idle, running (the
// analyser measures and records arrive), the stop question, stored (the window's run session
// stored the result; the window finishes the test) and awaiting the next step of the channel's
// sequence. The test's run (IrvenaTestRun), which the session keeps while the test runs, takes
// the records, judges them and writes the stored result: the data kinds' runs are classes
// without widgets that the kinds fill from their forms; a kind without one (the user test)
// gives its result from the widget at the end. The kinds supply the form, the settings, the
// start frame and the readouts through the hooks below.
class IrvenaTestWidget : public QDialog
{
    Q_OBJECT
public:
    enum Kind { FlowVolume = 0, Occlusion = 1, Pca = 2, User = 3 };
    enum { KindCount = 4, ProgressIcons = 8 };

    // channel: the index 0 to 3.
    IrvenaTestWidget(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel);
    ~IrvenaTestWidget() override;

    virtual Kind kind() const = 0;
    // The result's test id: 235, 236, 237 or 253.
    int testId() const;
    static int testIdOf(Kind kind);
    // The widget's outer frame, which the window puts into the tab's page.
    virtual QWidget* frame() = 0;
    // The test's settings as a sequence step; the caller owns it.
    virtual Zv::PnqTestSequenceElement* sequenceElement() const = 0;

    // The run the session keeps while this test runs on its channel.
    IrvenaTestRun* run() const { return m_run; }

    int assetId() const { return m_assetId; }
    // The run's status: 0 undecided, 1 pass, 2 fail.
    int resultStatus() const;
    int channelNumber() const { return m_channel + 1; }
    int sequencePosition() const { return m_sequencePosition; }
    bool inSequence() const { return m_inSequence; }
    bool isBusy() const { return m_busy; }
    int progressIndex() const { return m_progressIndex; }
    virtual void setSequencePosition(int position);

    // A measurement record the running test's run has taken (data kinds): the progress icon
    // moves on, the kind shows the record and the times are shown.
    void processData(const IrvenaDataRecord& record);
    // Data kinds: the status the test ended with (1 pass), shown on both tabs.
    void showResult(int status);
    // User test: the name, units and value entered.
    virtual QString testName() const;
    virtual QString testUnits() const;
    virtual double testResult() const;
    // Ends the run after its result was stored; lastTab: it was the channel's last test.
    void finishTest(bool lastTab);
    // The channel's sequence ended elsewhere: the widget leaves it and finishes.
    void sequenceEnded();
    // The analyser gave up on the channel: tells the user; the test goes on running.
    void showTimeout(int channel);

    // The context menu of the form (window, menu kind, widget or null, paste allowed): the shared
    // IrvenaContextMenu unless a test sets another handler; null shows none.
    using ContextMenuHandler = std::function<void(IrvenaManager*, int menuKind, IrvenaTestWidget*, bool)>;
    static void setContextMenuHandler(ContextMenuHandler handler);

signals:
    void finished();
    void error(QString text);
    void changeIrvenaManagerButtons(bool enable);

public slots:
    // The Start button: asks for the asset, then starts.
    void startTest();
    void startTest(bool fromSequence);
    void stopTest();
    // The next-step question answered Yes or No (a user test answers whether it passed).
    virtual void nextSequence();
    virtual void stopSequence();
    // For this widget's channel and position: takes the asset and starts as a sequence step.
    void startTestFromSequence(int assetId, int channel, int position);
    // A tab of this widget's channel moved from one position to another.
    void orderTestSequence(int channel, int from, int to);
    // The tab at the position of this widget's channel was removed.
    void reorderTestSequence(int channel, int removed);
    void showContextMenu();

protected:
    // Hooks of the kinds.
    // The names of the controls setControlsEnabled switches; "-" flips the state for the rest.
    virtual QStringList controlNames() const = 0;
    // The form's tab widget (its first tab the configuration).
    virtual QTabWidget* formTabs() const = 0;
    // The kind of the shared context menu.
    virtual int contextMenuKind() const = 0;
    // A new run: status start value, counters reset and the result record emptied.
    virtual void resetRun();
    // Data kinds: empties the result record.
    virtual void clearResult();
    virtual void prepareGraphs();
    virtual void makeStartFrame(OrvalisPacket::DataPacket& frame);
    // After the widget became the channel's running test: the settings into the run, graph
    // limits, readouts at their start texts and the graphs cleared.
    virtual void afterStart();
    // The kind shows the record its run has taken: readouts, graphs and tables.
    virtual void showRecord(const IrvenaDataRecord& record);
    // A kind without a run of its own, other than the user test: the final check and the stored
    // record written at the test's end; returns the status.
    virtual int writeRecord(QDataStream& stream);
    // Flow and PCA: the elapsed and remaining times shown, and the duration in seconds (86400
    // for a test that is not time based).
    virtual bool showsTimes() const;
    virtual quint32 durationSeconds() const;
    // Whether Stop asks before the result is stored.
    virtual bool stopAsks() const;
    // Starts a user test as a sequence step (the data kinds start with startTest(true)).
    virtual void startStep();

    // Enables the named controls (see controlNames), the channel's tab handling and the
    // window's buttons.
    void setControlsEnabled(bool enabled);
    // Every tab of the channel but the current one.
    void setOtherTabsEnabled(bool enabled);
    // Puts the icon on the widget's own tab and on the window's tab of its channel.
    void setTabIcons(const QString& path);
    // The run of a kind with one of its own, in place of the widget's.
    void setRun(IrvenaTestRun* run) { m_run = run; }
    void setResultStatus(int status);
    void setAssetId(int assetId) { m_assetId = assetId; }
    void setInSequence(bool inSequence) { m_inSequence = inSequence; }
    void setBusy(bool busy) { m_busy = busy; }

    IrvenaManager* manager() const { return m_window; }
    IrvenaRunSession* session() const;
    QTabWidget* channelTabs() const { return m_channelTabs; }
    int channelIndex() const { return m_channel; }

    // A reading as the test windows show it: fixed-point with the given decimals.
    static QString readoutText(double value, int decimals = 2);
    // The sample with its three pressures in the unit.
    static IrvenaSample inPressureUnit(IrvenaSample sample, int unit);

private:
    friend class IrvenaWidgetRun;

    IrvenaManager* m_window;
    QTabWidget* m_channelTabs;
    int m_channel;
    int m_assetId;
    std::unique_ptr<IrvenaWidgetRun> m_widgetRun;
    IrvenaTestRun* m_run;
    int m_sequencePosition;
    int m_progressIndex;
    bool m_inSequence;
    bool m_busy;
};
