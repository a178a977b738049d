/*
 * Keeps three boxes, the step's fields and the plot in agreement while the user picks a curve. A
 * monitor or age change goes through choose(), which lists the folder's pressures, takes the first
 * and loads its curve, or puts a snapshot back; a pressure change goes through choosePressure().
 * Both end in takePressure(), loadCurve() and plotCurve(). m_busy marks changes made by the code
 * itself, so the boxes' signals do not come back as user choices. The fields are pointers into the
 * editor's data and must outlive this object, and start() must run before the first choice.
 */
#include "stepeditors/OCurveSelection.h"

#include "assets/ComboBox.h"
#include "assets/GraphWidget.h"
#include "stepeditors/AdultInfantComboBox.h"
#include "stepeditors/OCurveLibrary.h"

#include <QMessageBox>
#include <QScopedValueRollback>

#include <algorithm>

OCurveSelection::OCurveSelection(QWidget* editor, const QString& noFiles, ComboBox* monitor, AdultInfantComboBox* age,
                                 ComboBox* pressure, GraphWidget* graph, const Fields& fields)
    : QObject(editor)
    , m_editor(editor)
    , m_noFiles(noFiles)
    , m_monitor(monitor)
    , m_age(age)
    , m_pressure(pressure)
    , m_graph(graph)
    , m_fields(fields)
{
}

bool OCurveSelection::ignoresChanges() const
{
    return m_busy || m_monitor->isReadOnly();
}

bool OCurveSelection::adult() const
{
    return m_age->isAdult();
}

void OCurveSelection::start(bool adult)
{
    QScopedValueRollback<bool> busy(m_busy, true);
    // Done before the monitors are listed, so that a folder created for this curve already appears
    // in the list.
    OCurveLibrary::writeCurveIfMissing(*m_fields.monitorName, adult, *m_fields.systolic, *m_fields.diastolic,
                                       *m_fields.curve);
    m_age->setAdult(adult);
    m_shownAdult = adult;
    m_monitor->clear();
    for (const OCurveLibrary::Monitor& monitor : OCurveLibrary::monitors()) {
        m_monitor->addItem(monitor.name, monitor.path);
        if (monitor.name == *m_fields.monitorName)
            m_monitor->setCurrentIndex(m_monitor->count() - 1);
    }
    // Remembered as the entry to return to when a later choice is refused.
    m_shownMonitor = m_monitor->currentIndex();
    const QString stored = *m_fields.monitorName;
    *m_fields.monitorName = m_monitor->currentText();
    // Without files the step keeps its stored name, although the box may show another monitor.
    if (!listPressures(false)) {
        *m_fields.monitorName = stored;
        showNoFiles();
    }
    // Counted from the step's own points first, so there is a valid count if loadCurve() finds no
    // readable file.
    m_pointCount = OCurveLibrary::pointCountOf(*m_fields.curve);
    loadCurve();
    plotCurve();
}

void OCurveSelection::showNoFiles()
{
    QMessageBox box(m_editor);
    box.setText(m_noFiles);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

bool OCurveSelection::listPressures(bool takeFirst)
{
    const QString folder = m_monitor->currentData().toString();
    const QList<OCurveLibrary::CurveFile> files =
        folder.isEmpty() ? QList<OCurveLibrary::CurveFile>()
                         : OCurveLibrary::curveFiles(folder + QLatin1Char('/') + OCurveLibrary::ageFolderName(adult()));
    // Returns before the box is cleared; choose() relies on the old list still being there after a
    // refusal.
    if (files.isEmpty())
        return false;
    // The rollback restores the earlier value, not false, so a call from start() leaves the flag
    // set for the rest of start().
    QScopedValueRollback<bool> busy(m_busy, true);
    m_pressure->clear();
    int current = 0;
    for (const OCurveLibrary::CurveFile& file : files) {
        m_pressure->addItem(QStringLiteral("%1/%2").arg(file.systolic).arg(file.diastolic), file.path);
        if (file.systolic == *m_fields.systolic && file.diastolic == *m_fields.diastolic)
            current = m_pressure->count() - 1;
    }
    // When the step's pair is not among the files, current is still 0 and the first entry is
    // shown.
    m_pressure->setCurrentIndex(takeFirst ? 0 : current);
    return true;
}

bool OCurveSelection::choose(const std::function<void()>& apply, const std::function<void()>& undo)
{
    if (ignoresChanges())
        return false;
    // What the refusal puts back.
    const QString monitorName = *m_fields.monitorName;
    // The values are copied because apply() and the lines after it may write through the same
    // pointers.
    const quint16 systolic = *m_fields.systolic;
    const quint16 diastolic = *m_fields.diastolic;
    Zv::OCurvePoints curve;
    // The points are copied as one flat run of 2 * 40 = 80 numbers.
    std::copy(&(*m_fields.curve)[0][0], &(*m_fields.curve)[0][0] + 2 * OCurveLibrary::PointCount, &curve[0][0]);
    const int pointCount = m_pointCount;

    if (apply)
        apply();
    *m_fields.monitorName = m_monitor->currentText();
    // The box and adult() already show the new choice here, so this lists the new folder.
    if (listPressures(true)) {
        m_shownMonitor = m_monitor->currentIndex();
        m_shownAdult = adult();
        // Called directly, because the box's own signal was ignored while listPressures() held
        // m_busy.
        takePressure();
        emit changed();
        return true;
    }

    showNoFiles();

    // Setting the boxes back below signals like a user's choice; without the flag it would start
    // choose() again.
    QScopedValueRollback<bool> busy(m_busy, true);
    if (undo)
        undo();
    *m_fields.monitorName = monitorName;
    *m_fields.systolic = systolic;
    *m_fields.diastolic = diastolic;
    std::copy(&curve[0][0], &curve[0][0] + 2 * OCurveLibrary::PointCount, &(*m_fields.curve)[0][0]);
    m_pointCount = pointCount;
    // The stored name can be missing from the list, as when start() found no files for the shown
    // monitor; the last shown index is used then.
    const int named = m_monitor->findText(monitorName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_monitor->setCurrentIndex(named >= 0 ? named : m_shownMonitor);
    m_age->setAdult(m_shownAdult);
    // The pressure list was not touched: it still shows the previous folder's files.
    plotCurve();
    return false;
}

void OCurveSelection::choosePressure()
{
    if (!ignoresChanges() && takePressure())
        emit changed();
}

bool OCurveSelection::takePressure()
{
    // The entry has the form listPressures() gave it: "120/80" splits into 120 and 80. An empty
    // box yields one part and is turned away.
    const QStringList parts = m_pressure->currentText().split(QLatin1Char('/'));
    if (parts.size() < 2)
        return false;
    const int systolic = parts.at(0).toInt();
    const int diastolic = parts.at(1).toInt();
    // Both values are checked before either is stored, so the pair changes as a whole and fits in
    // 16 bits.
    if (systolic <= 0 || diastolic <= 0 || systolic > 65535 || diastolic > 65535)
        return false;
    *m_fields.systolic = quint16(systolic);
    *m_fields.diastolic = quint16(diastolic);
    loadCurve();
    plotCurve();
    return true;
}

void OCurveSelection::loadCurve()
{
    int count = 0;
    // A failed read leaves the points alone, and the count is taken over on success alone, so the
    // two keep matching.
    if (OCurveLibrary::readCurve(*m_fields.monitorName, adult(), *m_fields.systolic, *m_fields.diastolic,
                                 *m_fields.curve, &count))
        m_pointCount = count;
}

void OCurveSelection::plotCurve()
{
    m_graph->clear();
    m_graph->setXReversed(false);
    // Stops at the used count, so the (0, 0) padding after a short curve is not drawn as a line
    // back to the origin.
    for (int i = 0; i < m_pointCount; ++i)
        m_graph->addPoint(QPointF((*m_fields.curve)[i][0], (*m_fields.curve)[i][1]));
    m_graph->update();
}
