#pragma once

#include "infusion/GraphProgress.h"
#include "infusion/InfusionResultView.h"
#include "results/TestResultBase.h"

#include <memory>

class Irvena_Graphs;

namespace Ui {
class ResultIrvenaVolume;
}

// Detail widget of a stored flow-and-volume infusion result (test element id 235): the settings
// the test ran with, the values of its last sample, the error against the set value and the
// graphs rebuilt from its samples (volume, instant flow, average flow, pressure and the trumpet
// curve), built behind a cancellable "Generating Graphs" progress.
class TestResultIrvenaVolume : public TestResultBase
{
    Q_OBJECT

public:
    explicit TestResultIrvenaVolume(QWidget* parent);
    ~TestResultIrvenaVolume() override;

    // Reads the row's Data column; true when the user cancelled the graphs.
    bool loadResult(QSqlQuery& query) override;

    // Sees every change of the progress value (tests press Cancel from it).
    void setProgressObserver(const GraphProgress::Observer& observer) { m_observer = observer; }

    Irvena_Graphs* graphs() const { return m_graphs.get(); }
    const InfusionResultView::Series& series() const { return m_series; }

protected slots:
    void cancelled();

private:
    std::unique_ptr<Ui::ResultIrvenaVolume> m_ui;
    bool m_cancelled = false;
    std::unique_ptr<Irvena_Graphs> m_graphs;
    InfusionResultView::Series m_series;
    GraphProgress::Observer m_observer;
};
