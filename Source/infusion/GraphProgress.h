#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>

class QProgressDialog;
class QWidget;

// The cancellable progress a stored infusion result view shows while it rebuilds its graphs: a
// window-modal dialog from 0 to 99, shown at once. A value counts only when it differs; the bar
// shows the first new value at once, then at most ten times a second, and the end, as drawing it
// at every change cost as much as a fifth of building the graphs. Each time it does, pending
// events run until none are left (for at most 10 ms), so that a press of Cancel reaches the view
// within a tenth of a second and the view, its graphs among it, is laid out before the graphs
// take their points, as when events ran at every change. Hidden and deleted with this object.
class GraphProgress
{
public:
    // Called after each change of the value, before pending events run.
    using Observer = std::function<void(QProgressDialog& dialog, int value)>;

    GraphProgress(QWidget* view, const QString& label, const Observer& observer);
    ~GraphProgress();
    GraphProgress(const GraphProgress&) = delete;
    GraphProgress& operator=(const GraphProgress&) = delete;

    QProgressDialog* dialog() const { return m_dialog; }
    void setValue(int value);

    // The value shown after sample index of count: 0 to 79 over the samples, so the value
    // changes at most 80 times whatever the count.
    static int sampleValue(int index, int count);
    // One past the last sample index whose value is that of the sample index (count at most), so
    // that a loop over the samples need tell the progress only at the first of each value.
    static int sameValueEnd(int index, int count);

private:
    QProgressDialog* m_dialog;
    Observer m_observer;
    int m_value = 0;
    // Since the bar last showed a new value; invalid before the first.
    QElapsedTimer m_shown;
};
