#pragma once

#include "infusion/StoredInfusionResultView.h"

#include <memory>

namespace Ui {
class ResultIrvenaVolume;
}

// Detail widget of a stored flow-and-volume infusion result (test element id 235): the settings
// the test ran with, the values of its last sample, the error against the set value and the
// graphs rebuilt from its samples (volume, instant flow, average flow, pressure and the trumpet
// curve), built behind a cancellable "Generating Graphs" progress.
class TestResultIrvenaVolume : public StoredInfusionResultView
{
    Q_OBJECT

public:
    explicit TestResultIrvenaVolume(QWidget* parent);
    ~TestResultIrvenaVolume() override;

    // Reads the row's Data column; true when the user cancelled the graphs.
    bool loadResult(const ResultRow& row) override;

private:
    std::unique_ptr<Ui::ResultIrvenaVolume> m_ui;
};
