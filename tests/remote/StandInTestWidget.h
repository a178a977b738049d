/*
 * Gives the remote-control window a small channel test whose run can be steered and observed from
 * a test. The constructor builds a form, a completion group and two buttons under the object names
 * by which they are looked up. The overrides feed the run inherited from IrvenaTestWidget: a start
 * frame, a record and a step start. The public counters and state getters let a test read back
 * what that run did.
 */
#pragma once

#include "infusion/OrvalisDataPacket.h"
#include "remote/IrvenaManager.h"
#include "remote/IrvenaTestWidget.h"

#include "testerdata/PnqSequenceElements.h"

#include <QDataStream>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>

// A channel test as the window meets it: the shared run of the test widgets (start, stop,
// finish, sequence steps) without settings of its own. Its result is a known blob and the status
// set by the test; the analyser's confirmation is taken as given at the start.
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
        // The form is a direct child of the frame, so a search limited to the frame's direct
        // children finds it.
        m_form = new QTabWidget(m_frame);
        m_form->setObjectName(kind == User ? QStringLiteral("tabUser") : QStringLiteral("tabFlowVolume"));
        m_form->addTab(new QWidget, QStringLiteral("Configuration"));
        m_form->addTab(new QWidget, QStringLiteral("Graphs"));
        // Starts on Graphs, index 1, so that a later switch to Configuration shows up in formTab()
        // as 0.
        m_form->setCurrentIndex(1);
        m_group = new QGroupBox(QStringLiteral("Test Complete"), m_frame);
        m_group->setObjectName(QStringLiteral("groupNextSequence"));
        m_group->hide();
        auto* start = new QPushButton(QStringLiteral("Start"), m_frame);
        start->setObjectName(QStringLiteral("buttonStartTest"));
        m_stop = new QPushButton(QStringLiteral("Stop"), m_frame);
        m_stop->setObjectName(QStringLiteral("buttonStopTest"));
        layout->addWidget(m_form);
        layout->addWidget(m_group);
        layout->addWidget(start);
        layout->addWidget(m_stop);
        // Comes last, when the buttons named by controlNames() exist.
        setControlsEnabled(true);
    }

    Kind kind() const override { return m_kind; }
    QWidget* frame() override { return m_frame; }
    Zv::PnqTestSequenceElement* sequenceElement() const override
    {
        return Zv::createSequenceElement(quint8(testId()));
    }

    QString testName() const override { return QStringLiteral("Leakage"); }
    QString testUnits() const override { return QStringLiteral("uA"); }
    double testResult() const override { return 12.5; }

    // isHidden() tells the group's own state, so the answer holds even while the window is not on
    // screen, where isVisible() would be false.
    bool groupShown() const { return !m_group->isHidden(); }
    bool stopEnabled() const { return m_stop->isEnabled(); }
    int formTab() const { return m_form->currentIndex(); }

    // Read when the record is written or a User step starts, so a test must set it before that
    // point.
    int status = 1;
    int starts = 0;
    QList<int> timeouts;

protected:
    QStringList controlNames() const override
    {
        return {QStringLiteral("buttonStartTest"), QStringLiteral("-"), QStringLiteral("buttonStopTest")};
    }
    QTabWidget* formTabs() const override { return m_form; }
    int contextMenuKind() const override { return 0; }
    void makeStartFrame(OrvalisPacket::DataPacket& frame) override
    {
        frame.makeStartFlowRate(quint8(channelNumber()), 60, 100.0f, 0, 30);
    }
    void afterStart() override
    {
        ++starts;
        // The analyser confirms the start.
        manager()->session()->setChannelActive(channelIndex(), true);
    }
    int writeRecord(QDataStream& stream) override
    {
        stream << qint32(testId()) << QStringLiteral("stand-in result %1").arg(sequencePosition());
        return status;
    }
    void startStep() override
    {
        // Other kinds go through the shared start; a User step skips it and so counts itself and
        // marks the channel's active test here.
        if (m_kind != User) {
            startTest(true);
            return;
        }
        // A user test: no analyser, only the answer.
        ++starts;
        setResultStatus(status);
        setControlsEnabled(false);
        setBusy(true);
        manager()->setActiveTest(channelIndex(), this);
    }

private:
    Kind m_kind;
    QFrame* m_frame;
    QTabWidget* m_form;
    QGroupBox* m_group;
    QPushButton* m_stop;
};
