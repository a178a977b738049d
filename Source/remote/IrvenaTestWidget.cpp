#include "remote/IrvenaTestWidget.h"

IrvenaTestWidget::IrvenaTestWidget(IrvenaManager* window, QWidget* page, QTabWidget* channelTabs, int channel)
    : QDialog(page)
    , m_window(window)
    , m_channelTabs(channelTabs)
    , m_channel(channel)
    , m_assetId(-1)
    , m_sequencePosition(-1)
    , m_inSequence(false)
{
    // Never a window of its own: the user sees its frame in the tab.
    setWindowFlags(Qt::Widget);
    hide();
}

IrvenaTestWidget::~IrvenaTestWidget() = default;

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

void IrvenaTestWidget::processData(const IrvenaDataRecord&)
{
}

int IrvenaTestWidget::writeResult(QDataStream&)
{
    return 0;
}

int IrvenaTestWidget::resultStatus() const
{
    return 0;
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

void IrvenaTestWidget::startTestFromSequence(int assetId, int channel, int position)
{
    if (channel != m_channel || position != m_sequencePosition)
        return;
    m_inSequence = true;
    m_assetId = assetId;
    startFromSequence();
}

void IrvenaTestWidget::orderTestSequence(int channel, int from, int to)
{
    if (channel != m_channel)
        return;
    if (m_sequencePosition == from)
        m_sequencePosition = to;
    else if (m_sequencePosition == to)
        m_sequencePosition = from;
}

void IrvenaTestWidget::reorderTestSequence(int channel, int removed)
{
    if (channel != m_channel)
        return;
    if (m_sequencePosition > removed)
        --m_sequencePosition;
    else if (m_sequencePosition == removed)
        m_sequencePosition = -1;
}
