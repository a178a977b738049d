#pragma once

#include <QDialog>
#include <QString>

class IrvenaManager;
class QDataStream;
class QTabWidget;
struct IrvenaDataRecord;

namespace Zv {
class PnqTestSequenceElement;
}

// One test of a channel of the infusion analyser's remote control (flow and volume, occlusion,
// PCA or user test), shown through its outer frame in a tab of the channel's test tab widget.
// The window talks to every kind through these operations; the kinds supply the form, the
// start, the checks and the stored result.
class IrvenaTestWidget : public QDialog
{
    Q_OBJECT
public:
    enum Kind { FlowVolume = 0, Occlusion = 1, Pca = 2, User = 3 };
    enum { KindCount = 4 };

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

    int assetId() const { return m_assetId; }
    int channelNumber() const { return m_channel + 1; }
    int sequencePosition() const { return m_sequencePosition; }
    bool inSequence() const { return m_inSequence; }
    virtual void setSequencePosition(int position);

    // A measurement record of the running test (data kinds).
    virtual void processData(const IrvenaDataRecord& record);
    // Data kinds: the final check; writes the stored result and returns its status (1 pass).
    virtual int writeResult(QDataStream& stream);
    // User test: the status, name, units and value entered.
    virtual int resultStatus() const;
    virtual QString testName() const;
    virtual QString testUnits() const;
    virtual double testResult() const;
    // Ends the widget's run after its result was stored; lastTab: it was the channel's last test.
    virtual void finishTest(bool lastTab) = 0;
    virtual void showTimeout(int channel) = 0;

signals:
    void finished();
    void error(QString text);
    void changeIrvenaManagerButtons(bool enable);

public slots:
    // For this widget's channel and position: takes the asset and starts as a sequence step.
    void startTestFromSequence(int assetId, int channel, int position);
    // A tab of this widget's channel moved from one position to another.
    void orderTestSequence(int channel, int from, int to);
    // The tab at the position of this widget's channel was removed.
    void reorderTestSequence(int channel, int removed);

protected:
    // Starts the test for the asset already taken, as a sequence step.
    virtual void startFromSequence() = 0;

    IrvenaManager* manager() const { return m_window; }
    QTabWidget* channelTabs() const { return m_channelTabs; }
    int channelIndex() const { return m_channel; }
    void setAssetId(int assetId) { m_assetId = assetId; }
    void setInSequence(bool inSequence) { m_inSequence = inSequence; }

private:
    IrvenaManager* m_window;
    QTabWidget* m_channelTabs;
    int m_channel;
    int m_assetId;
    int m_sequencePosition;
    bool m_inSequence;
};
