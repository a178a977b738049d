#pragma once

#include "infusion/StoredInfusionResultView.h"

#include <memory>

namespace Ui {
class ResultIrvenaOcclusion;
}

// Detail widget of a stored infusion occlusion result (test element id 236): pump type,
// expected occlusion pressure and pressure limits in the stored unit, the pressures and bolus
// volume of the last sample, the volume and pressure graphs and a table of pressure against
// time, built behind a cancellable "Generating Graphs" progress.
class TestResultIrvenaOcclusion : public StoredInfusionResultView
{
    Q_OBJECT

public:
    explicit TestResultIrvenaOcclusion(QWidget* parent);
    ~TestResultIrvenaOcclusion() override;

    // Reads the row's Data column; true when the user cancelled the graphs.
    bool loadResult(const ResultRow& row) override;

    // Elapsed seconds as hours, minutes and seconds of at least two digits each ("100:00:00").
    static QString clockText(quint32 seconds);

private:
    std::unique_ptr<Ui::ResultIrvenaOcclusion> m_ui;
};
