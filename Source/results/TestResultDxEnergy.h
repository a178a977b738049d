#pragma once

#include "results/TestResultBase.h"

#include <QVector>

struct DextanEnergyRecord;
class QwtPlot;

namespace Ui {
class TestResultENERGY;
}

// Detail widget of an older defibrillator analyser's energy test (ids 229, 230, 233, 234):
// the step the result belongs to, the measured pulse values and, for the synchronised and
// charge-time tests, the synchronisation or charge time, above the current waveform.
class TestResultDxEnergy : public TestResultBase
{
    Q_OBJECT
public:
    explicit TestResultDxEnergy(QWidget* parent);
    ~TestResultDxEnergy() override;

    // Shows the record stored in the row's Data column; a null value shows nothing. Never
    // cancels (false).
    bool loadResult(const ResultRow& row) override;

    // Draws the record's current waveform (samples over the slot's nominal load) into the
    // plot, with a time scale along the zero line as the newer analyser's pulse plots have it
    // (DX7TimeScaleItem::placeAlongZero): its numbers whole on the canvas, zero always on the
    // current's scale, the bottom axis showing only its title "Time (msec)". A record without
    // samples, without a slot or with a nominal load of 0 gets the axis titles only. Adds to the
    // plot on every call.
    static void plotEnergyWaveform(const DextanEnergyRecord& record, QwtPlot* plot);
    // "None", "Charge" or "Sync" by the slot's flags (sync winning).
    static QString functionText(const DextanEnergyRecord& record);

    static void setupEnergyAxes(QwtPlot* plot);
    // Milliseconds and amperes of the first sample-count samples (at most 4998); nothing
    // without a slot or with a nominal load of 0.
    static void energyWaveformPoints(const DextanEnergyRecord& record, QVector<double>& x, QVector<double>& y);

private:
    void showResult(const DextanEnergyRecord& record);
    void showRecord(const DextanEnergyRecord& record);
    void setLimitRowsVisible(bool visible);
    void setChargeTimeRowVisible(bool visible);
    void setSyncTimeRowVisible(bool visible);

    Ui::TestResultENERGY* m_ui;
};
