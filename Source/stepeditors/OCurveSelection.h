#pragma once

#include "testerdata/OCurvePoints.h"

#include <QObject>
#include <QString>

#include <functional>

class AdultInfantComboBox;
class ComboBox;
class GraphWidget;
class QWidget;

// The monitor, age-group and pressure choice of the NIBP settings steps over the O-curve library,
// with the step's curve loaded from the chosen file and plotted. The editor owns the boxes and
// the element; this keeps them in step. A change of monitor or age group to a folder without
// curve files is refused with a message and leaves everything as it was.
class OCurveSelection : public QObject
{
    Q_OBJECT
public:
    struct Fields
    {
        quint16* systolic;
        quint16* diastolic;
        QString* monitorName;
        Zv::OCurvePoints* curve;
    };
    // `noFiles` is the editor's message for a folder without curve files.
    OCurveSelection(QWidget* editor, const QString& noFiles, ComboBox* monitor, AdultInfantComboBox* age,
                    ComboBox* pressure, GraphWidget* graph, const Fields& fields);

    // True while the selection fills the boxes itself, or while they are read-only: the editor's
    // slots then leave the step alone.
    bool ignoresChanges() const;

    // Builds the choice for the step: adds its curve to the library when missing, shows the age
    // group, lists the monitors (the step's own current) and its pressures (its own pair current,
    // nothing taken), then loads and plots the curve. May show the no-files message.
    void start(bool adult);
    // The user chose another monitor or age group in its box: `apply` stores what the editor
    // keeps of it, then the folder's pressures are listed and the first is taken, and changed()
    // is emitted. Without curve files the message is shown, `undo` restores the editor's fields,
    // and the monitor, age group, pressures, pair and curve are put back as they were; false then,
    // with nothing emitted. Ignored (false) while changes are ignored.
    bool choose(const std::function<void()>& apply = {}, const std::function<void()>& undo = {});
    // The user chose a pressure: stores the pair, loads its curve and emits changed(); an entry
    // with a 0 in it changes nothing.
    void choosePressure();

    int pointCount() const { return m_pointCount; }

signals:
    // The step changed by the user's choice.
    void changed();

private:
    void showNoFiles();
    bool takePressure();
    bool listPressures(bool takeFirst);
    void loadCurve();
    void plotCurve();
    bool adult() const;

    QWidget* m_editor;
    QString m_noFiles;
    ComboBox* m_monitor;
    AdultInfantComboBox* m_age;
    ComboBox* m_pressure;
    GraphWidget* m_graph;
    Fields m_fields;
    int m_pointCount = 0;
    int m_shownMonitor = -1;
    bool m_shownAdult = true;
    bool m_busy = false;
};
