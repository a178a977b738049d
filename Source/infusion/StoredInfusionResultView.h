#pragma once

#include "infusion/GraphProgress.h"
#include "infusion/InfusionResultView.h"
#include "results/TestResultBase.h"

#include <memory>

class Irvena_Graphs;
class IrvenaResultData;
class QDataStream;

// What the stored infusion result views hold alike: the graphs object of their test type (never
// shown; its tab widget moves into the view), the seven series collected from the samples, and
// the cancel flag that the "Generating Graphs" progress raises.
class StoredInfusionResultView : public TestResultBase
{
    Q_OBJECT

public:
    ~StoredInfusionResultView() override;

    // Sees every change of the progress value (tests press Cancel from it).
    void setProgressObserver(const GraphProgress::Observer& observer) { m_observer = observer; }

    Irvena_Graphs* graphs() const { return m_graphs.get(); }
    const InfusionResultView::Series& series() const { return m_series; }

protected slots:
    void cancelled();

protected:
    using Decoder = bool (*)(QDataStream&, IrvenaResultData&);

    StoredInfusionResultView(QWidget* parent, int graphType);

    // The progress of a load, its Cancel connected to cancelled().
    std::unique_ptr<GraphProgress> startProgress(const QString& label);
    // Reads the row's Data column with the decoder of the view's record; false for a null value
    // (nothing to show). An empty value reads as a record of zeros; samples and boluses end with
    // the data whatever count the record gives.
    static bool readRecord(const ResultRow& row, Decoder decode, IrvenaResultData& data);
    // Room in every series for the samples to come.
    void reserveSeries(int count);
    // Hands the series to the graphs.
    void showSeries();

    bool m_cancelled = false;
    std::unique_ptr<Irvena_Graphs> m_graphs;
    InfusionResultView::Series m_series;

private:
    GraphProgress::Observer m_observer;
};
