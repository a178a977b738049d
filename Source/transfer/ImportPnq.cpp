#include "transfer/ImportPnq.h"

#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace {
// One download imports at a time, but its worker writes these while the dialog's thread may
// read the count; they are kept safe for that.
struct DownloadState
{
    QMutex lock;
    Zv::PnqInfoRecord header;
    std::atomic<int> expectedCount{-1};
};

DownloadState& downloadState()
{
    static DownloadState state;
    return state;
}

} // namespace

ImportPnq::ImportPnq(int instrumentType)
    : m_recordType(0)
    , m_assetStatus(-1)
    , m_instrumentType(instrumentType)
    , m_assetId(0)
{
}

int ImportPnq::recordType() const
{
    return m_recordType;
}

int ImportPnq::assetStatus() const
{
    return m_assetStatus;
}

int ImportPnq::instrumentType() const
{
    return m_instrumentType;
}

int ImportPnq::assetId() const
{
    return m_assetId;
}

int ImportPnq::expectedRecordCount()
{
    return downloadState().expectedCount.load();
}

void ImportPnq::resetExpectedRecordCount()
{
    DownloadState& state = downloadState();
    QMutexLocker locker(&state.lock);
    state.header = Zv::PnqInfoRecord();
    state.expectedCount = -1;
}

Zv::PnqInfoRecord ImportPnq::currentHeader()
{
    DownloadState& state = downloadState();
    QMutexLocker locker(&state.lock);
    return state.header;
}

void ImportPnq::setCurrentHeader(const Zv::PnqInfoRecord& header)
{
    DownloadState& state = downloadState();
    QMutexLocker locker(&state.lock);
    state.header = header;
    state.expectedCount = header.numberOfRecords;
}
