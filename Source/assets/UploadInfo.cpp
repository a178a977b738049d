/*
 * Stores what an upload request carries and chooses the derived request for a transfer mode. The
 * setters keep ids, names and instrument type as given, without checking that the names match the
 * ids. The factories pass nothing on to the request they make, so the caller fills it through the
 * setters.
 */
#include "assets/UploadInfo.h"

#include "assets/FileUploadInfo.h"
#include "assets/IrvenaFileUploadInfo.h"
#include "assets/SerialUploadInfo.h"

UploadInfo::UploadInfo() = default;

UploadInfo::~UploadInfo() = default;

QList<int> UploadInfo::assetIds() const
{
    return m_assetIds;
}

void UploadInfo::setAssetIds(const QList<int>& ids)
{
    m_assetIds = ids;
}

QList<int> UploadInfo::sequenceIds() const
{
    return m_sequenceIds;
}

void UploadInfo::setSequenceIds(const QList<int>& ids)
{
    m_sequenceIds = ids;
}

QHash<int, QString> UploadInfo::assetNames() const
{
    return m_assetNames;
}

void UploadInfo::setAssetNames(const QHash<int, QString>& names)
{
    m_assetNames = names;
}

QHash<int, QString> UploadInfo::sequenceNames() const
{
    return m_sequenceNames;
}

void UploadInfo::setSequenceNames(const QHash<int, QString>& names)
{
    m_sequenceNames = names;
}

int UploadInfo::instrumentType() const
{
    return m_instrumentType;
}

void UploadInfo::setInstrumentType(const int& type)
{
    m_instrumentType = type;
}

std::unique_ptr<UploadInfo> UploadInfo::createForAssets(int transferMode)
{
    // A mode outside the two enumerators, such as 2, gives a null pointer, so the caller has to
    // test the result before filling it.
    switch (transferMode) {
    case SerialTransfer:
        return std::make_unique<SerialUploadInfo>();
    case FileTransfer:
        return std::make_unique<FileUploadInfo>();
    default:
        return nullptr;
    }
}

std::unique_ptr<UploadInfo> UploadInfo::createForSequences(int transferMode)
{
    switch (transferMode) {
    case SerialTransfer:
        return std::make_unique<SerialUploadInfo>();
    case FileTransfer:
        // The serial request is the same type as for assets; only the file request differs.
        return std::make_unique<IrvenaFileUploadInfo>();
    default:
        return nullptr;
    }
}
