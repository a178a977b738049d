#pragma once

#include "infusion/StoredInfusionResultView.h"

#include <memory>

namespace Ui {
class ResultIrvenaPCA;
}

// Detail widget of a stored infusion PCA result (test element id 237): the settings the test
// ran with, the last instant flow and volume, the recorded boluses under their mean and the
// volume and instant-flow graphs, built behind a cancellable "Generating Graphs" progress.
class TestResultIrvenaPCA : public StoredInfusionResultView
{
    Q_OBJECT

public:
    explicit TestResultIrvenaPCA(QWidget* parent);
    ~TestResultIrvenaPCA() override;

    // Reads the row's Data column; true when the user cancelled the graphs.
    bool loadResult(const ResultRow& row) override;

private:
    std::unique_ptr<Ui::ResultIrvenaPCA> m_ui;
};
