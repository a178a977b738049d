#include "transfer/Download.h"

#include "transfer/ImportPnq.h"

#include "core/Accessors.h"
#include "testerdata/PnqTestElementDetails.h"

#include <QMetaObject>

Download::Download(DownloadSummary* summary)
    //: Title of the progress dialog of a download from an instrument or a data file
    : DialogProgress(tr("Downloading ..."), mainWindow())
    , m_explicitProgress(false)
    , m_progress(0.0f)
    , m_summary(summary)
    , m_processedRecords(0)
    , m_pollTimer(nullptr)
    , m_currentInstrumentType(0)
{
    connect(this, SIGNAL(progressAbortRequest()), this, SLOT(abort()));
    // The details table is built on the GUI thread; the comparisons of a download's worker
    // only read it.
    Zv::PnqTestElementDetails::instance();
}

Download::~Download() = default;

DownloadSummary* Download::summary()
{
    return m_summary;
}

void Download::setSummary(DownloadSummary* summary)
{
    m_summary = summary;
}

void Download::start()
{
    advanceProgress();
}

void Download::advanceProgress()
{
    if (m_explicitProgress) {
        QMetaObject::invokeMethod(this, "updateProgress", Qt::QueuedConnection, Q_ARG(float, m_progress));
        return;
    }
    // The header and the end record count besides the announced records.
    const int expected = ImportPnq::expectedRecordCount() + 2;
    if (expected < 2)
        return;
    ++m_processedRecords;
    QMetaObject::invokeMethod(this, "updateProgress", Qt::QueuedConnection,
                              Q_ARG(float, float(m_processedRecords) / float(expected)));
    if (m_processedRecords == expected)
        QMetaObject::invokeMethod(this, "accept", Qt::QueuedConnection);
}

void Download::setProgress(float fraction)
{
    m_explicitProgress = true;
    m_progress = fraction;
}

int Download::processedRecordCount() const
{
    return m_processedRecords;
}

int Download::currentInstrumentType() const
{
    return m_currentInstrumentType;
}

void Download::setCurrentInstrumentType(int type)
{
    m_currentInstrumentType = type;
}
