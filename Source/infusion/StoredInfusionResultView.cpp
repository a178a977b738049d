/*
 * Common steps for loading a stored result: a derived view starts the progress, decodes the row,
 * reserves room, collects samples in m_series and calls showSeries(). Cancel only sets
 * m_cancelled, which the view's loop tests before each sample.
 */
#include "infusion/StoredInfusionResultView.h"

#include "infusion/IrvenaResultData.h"
#include "infusion/Irvena_Graphs.h"

#include <QDataStream>
#include <QProgressDialog>

StoredInfusionResultView::StoredInfusionResultView(QWidget* parent, int graphType)
    : TestResultBase(parent)
{
    m_graphs = std::make_unique<Irvena_Graphs>(graphType, this, 0);
}

StoredInfusionResultView::~StoredInfusionResultView() = default;

void StoredInfusionResultView::cancelled()
{
    m_cancelled = true;
}

std::unique_ptr<GraphProgress> StoredInfusionResultView::startProgress(const QString& label)
{
    auto progress = std::make_unique<GraphProgress>(this, label, m_observer);
    connect(progress->dialog(), &QProgressDialog::canceled, this, &StoredInfusionResultView::cancelled);
    return progress;
}

bool StoredInfusionResultView::readRecord(const ResultRow& row, Decoder decode, IrvenaResultData& data)
{
    QByteArray bytes;
    if (!storedData(row, &bytes))
        return false;
    if (!bytes.isEmpty()) {
        QDataStream stream(bytes);
        // Has to come before the first read. The kind precedes the record's other fields, so the
        // decoder takes over right behind it.
        IrvenaResultData::prepareStream(stream);
        qint32 kind = 0;
        stream >> kind;
        data.kind = kind;
        decode(stream, data);
    }
    return true;
}

void StoredInfusionResultView::reserveSeries(int count)
{
    // Counts from the present size: 10 points held and 50 to come reserve 60.
    for (auto& one : m_series)
        one.reserve(one.size() + count);
}

void StoredInfusionResultView::showSeries()
{
    m_graphs->setSeries(m_series[0], m_series[1], m_series[2], m_series[3], m_series[4], m_series[5], m_series[6]);
}
