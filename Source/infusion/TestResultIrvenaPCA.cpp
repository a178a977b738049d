#include "infusion/TestResultIrvenaPCA.h"

#include "infusion/IrvenaResultData.h"
#include "infusion/Irvena_Graphs.h"

#include "ui_ResultIrvenaPCA.h"

#include <QTableWidget>

using InfusionResultView::fixed;

namespace {

void fillBolusRow(QTableWidget* table, int row, const QString& first, const IrvenaBolus& bolus)
{
    table->setItem(row, 0, new QTableWidgetItem(first));
    table->setItem(row, 1, new QTableWidgetItem(fixed(bolus.volume, 2)));
    table->setItem(row, 2, new QTableWidgetItem(fixed(bolus.flow, 2)));
    table->setItem(row, 3, new QTableWidgetItem(QString::number(bolus.duration)));
}

} // namespace

TestResultIrvenaPCA::TestResultIrvenaPCA(QWidget* parent)
    : StoredInfusionResultView(parent, 2)
    , m_ui(std::make_unique<Ui::ResultIrvenaPCA>())
{
    m_ui->setupUi(this);
    // Volume and instant flow remain.
    InfusionResultView::adoptGraphTabs(*m_graphs, m_ui->graphManager, {5, 4, 3, 2});
}

TestResultIrvenaPCA::~TestResultIrvenaPCA() = default;

bool TestResultIrvenaPCA::loadResult(const ResultRow& row)
{
    const std::unique_ptr<GraphProgress> progress = startProgress(
        //: Progress text while a stored infusion result's graphs are built
        tr("Generating Graphs"));
    IrvenaResultData data;
    if (!readRecord(row, &IrvenaResultData::decodePca, data))
        return m_cancelled;

    m_ui->labelBasalFlow->setText(fixed(data.basalFlowRate, 2));
    m_ui->labelBolusVolume->setText(fixed(data.bolusVolume, 2));
    m_ui->labelTotalVolume->setText(QString::number(data.totalVolume));
    InfusionResultView::showDurationAndLimits(m_ui.get(), data,
                                              //: Caption of the hours row of a stored PCA result when its duration is a volume
                                              tr("Volume"),
                                              //: Caption of the hours row of a stored PCA result when its duration is a time
                                              tr("hours"));

    // No expected value or limit lines on either graph.
    m_graphs->setLimits(60.0, 0, 0, 0, 7, false);
    m_graphs->clear();

    IrvenaSample last;
    const int count = data.samples.size();
    reserveSeries(count);
    for (int i = 0; i < count && !m_cancelled; ++i) {
        const IrvenaSample& s = data.samples.at(i);
        InfusionResultView::appendSample(m_series, s);
        last = s;
        progress->setValue(GraphProgress::sampleValue(i, count));
    }
    m_ui->labelDataInstantFlow->setText(fixed(last.instantFlow, 2));
    m_ui->labelDataTotalVolume->setText(fixed(last.volume, 2));
    if (m_cancelled)
        return true;

    showSeries();
    progress->setValue(89);

    // The recorded boluses in stored order, above the form's empty row, under their mean.
    QTableWidget* table = m_ui->tableBolus;
    const int recorded = qMax(0, data.boluses.size() - 1);
    for (int j = 0; j < recorded && !m_cancelled; ++j) {
        const IrvenaBolus& bolus = data.boluses.at(j + 1);
        table->insertRow(j);
        fillBolusRow(table, j, QString::number(bolus.number), bolus);
    }
    if (!m_cancelled) {
        if (recorded > 0) {
            table->insertRow(0);
            fillBolusRow(table, 0,
                         //: First cell of the row of mean values in a stored PCA result's bolus table
                         tr("Mean"), data.boluses.first());
        }
        progress->setValue(99);
    }
    return m_cancelled;
}
