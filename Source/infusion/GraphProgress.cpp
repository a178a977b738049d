/*
 * Drives a modal progress dialog while letting pending events run, and maps sample indexes to
 * progress values. The loop over the samples can jump from one sameValueEnd() to the next and
 * report sampleValue() only there.
 */
#include "infusion/GraphProgress.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProgressDialog>

GraphProgress::GraphProgress(QWidget* view, const QString& label, const Observer& observer)
    : m_dialog(new QProgressDialog(view))
    , m_observer(observer)
{
    m_dialog->setLabelText(label);
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setRange(0, 99);
    m_dialog->setValue(0);
    m_dialog->show();
}

GraphProgress::~GraphProgress()
{
    m_dialog->hide();
    delete m_dialog;
}

void GraphProgress::setValue(int value)
{
    if (m_value == value)
        return;
    // m_value starts at 0, so a first call with 0 does nothing. The observer hears of every
    // change, even one the bar skips.
    m_value = value;
    const bool shown = value >= m_dialog->maximum() || !m_shown.isValid() || m_shown.hasExpired(100);
    if (shown) {
        m_dialog->setValue(value);
        m_shown.start();
    }
    if (m_observer)
        m_observer(*m_dialog, value);
    if (shown)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

int GraphProgress::sampleValue(int index, int count)
{
    if (count <= 0)
        return 0;
    return int(double(index) * 79.0 / double(count));
}

int GraphProgress::sameValueEnd(int index, int count)
{
    if (index >= count)
        return count;
    // For index 100 of 200 the value is 39 (39.5 cut off). The estimate is (40 * 200 + 78) / 79 =
    // 102, and index 102 is indeed the first to give 40.
    const int value = sampleValue(index, count);
    // The first index of the next value by whole numbers, then set right where the real
    // division rounds otherwise.
    qint64 end = (qint64(value + 1) * count + 78) / 79;
    end = qBound(qint64(index) + 1, end, qint64(count));
    while (end > index + 1 && sampleValue(int(end - 1), count) != value)
        --end;
    while (end < count && sampleValue(int(end), count) == value)
        ++end;
    return int(end);
}
