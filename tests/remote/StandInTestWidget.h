#pragma once

#include "infusion/PacketController.h"
#include "remote/IrvenaAssetSelector.h"
#include "remote/IrvenaManager.h"
#include "remote/IrvenaTestWidget.h"

#include "testerdata/PnqSequenceElements.h"

#include <QDataStream>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

// A channel test as the window meets it: the common run of a test widget (start, finish,
// sequence steps) without a form of its own. Its result is a known blob and the status set
// by the test.
class StandInTestWidget : public IrvenaTestWidget
{
    Q_OBJECT
public:
    StandInTestWidget(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel, Kind kind)
        : IrvenaTestWidget(window, page, channelTabs, channel)
        , m_kind(kind)
        , m_frame(new QFrame(this))
    {
        m_frame->setObjectName(QStringLiteral("frameStandIn"));
        auto* layout = new QHBoxLayout(m_frame);
        m_form = new QTabWidget(m_frame);
        m_form->setObjectName(kind == User ? QStringLiteral("tabUser") : QStringLiteral("tabFlowVolume"));
        m_form->addTab(new QWidget, QStringLiteral("Configuration"));
        m_form->addTab(new QWidget, QStringLiteral("Graphs"));
        m_form->setCurrentIndex(1);
        m_group = new QGroupBox(QStringLiteral("Test Complete"), m_frame);
        m_group->setObjectName(QStringLiteral("groupNextSequence"));
        m_group->hide();
        m_stop = new QPushButton(QStringLiteral("Stop"), m_frame);
        m_stop->setObjectName(QStringLiteral("buttonStopTest"));
        layout->addWidget(m_form);
        layout->addWidget(m_group);
        layout->addWidget(m_stop);
    }

    Kind kind() const override { return m_kind; }
    QWidget* frame() override { return m_frame; }
    Zv::PnqTestSequenceElement* sequenceElement() const override
    {
        return Zv::createSequenceElement(quint8(testId()));
    }

    int writeResult(QDataStream& stream) override
    {
        stream << qint32(testId()) << QStringLiteral("stand-in result %1").arg(sequencePosition());
        return status;
    }
    int resultStatus() const override { return status; }
    QString testName() const override { return QStringLiteral("Leakage"); }
    QString testUnits() const override { return QStringLiteral("uA"); }
    double testResult() const override { return 12.5; }

    // The Start button: asks for the asset, then runs.
    void startTest()
    {
        int assetId = this->assetId();
        IrvenaAssetSelector picker(this, assetId);
        if (picker.exec() != QDialog::Accepted)
            return;
        setAssetId(assetId);
        run();
    }

    void finishTest(bool lastTab) override
    {
        ++finishes;
        manager()->packetController()->stopChannelTimer(channelIndex());
        if (lastTab) {
            setInSequence(false);
            manager()->releaseButtonLock(true);
        }
        if (!inSequence()) {
            manager()->setChannelActive(channelIndex(), false);
            setControlsEnabled(true);
            busy = false;
            manager()->clearActiveTest(channelIndex());
        } else {
            manager()->releaseButtonLock(true);
        }
    }
    void showTimeout(int channel) override { timeouts << channel; }

    // The next-sequence question answered.
    void nextSequence()
    {
        setControlsEnabled(true);
        m_group->hide();
        setInSequence(false);
        busy = false;
        manager()->runNextInSequence(channelIndex(), assetId(), true);
    }
    void stopSequence()
    {
        setInSequence(false);
        m_group->hide();
        manager()->endChannelSequence(channelIndex());
        finishTest(false);
    }

    bool groupShown() const { return !m_group->isHidden(); }
    bool stopEnabled() const { return m_stop->isEnabled(); }
    int formTab() const { return m_form->currentIndex(); }

    int status = 1;
    int starts = 0;
    int finishes = 0;
    bool busy = false;
    QList<int> timeouts;

protected:
    void startFromSequence() override { run(); }

private:
    void run()
    {
        ++starts;
        setControlsEnabled(false);
        channelTabs()->setTabEnabled(channelTabs()->currentIndex(), true);
        busy = true;
        manager()->setActiveTest(channelIndex(), this);
        // The analyser confirms the start.
        manager()->setChannelActive(channelIndex(), true);
    }

    void setControlsEnabled(bool enabled)
    {
        m_stop->setEnabled(!enabled);
        channelTabs()->setTabsClosable(enabled);
        channelTabs()->setMovable(enabled);
        emit changeIrvenaManagerButtons(enabled);
    }

    Kind m_kind;
    QFrame* m_frame;
    QTabWidget* m_form;
    QGroupBox* m_group;
    QPushButton* m_stop;
};
