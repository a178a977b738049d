#pragma once

#include <QByteArray>
#include <QList>

#include <functional>

class Database;

// The tester data records an upload sends, each item read once from the database before the
// first is sent: the test records of the assets (for the instrument type), then the sequence
// records of the global test sequences. An item no longer stored (another copy of the program
// deleted it since it was chosen) is passed over and listed: no record is made for it, so
// nothing blank ever reaches an instrument, and the header counts the records there are.
class UploadRecords
{
public:
    enum class Read { Whole, Stopped, Failed };

    // Reads the records of the ids on the database (a worker gives its own connection's). step,
    // when given, is called after each item with the share done (0 to 1) and returns false to
    // stop. Failed when a statement failed (reported by the query); nothing is to be sent then.
    Read read(Database& database, const QList<int>& assetIds, const QList<int>& sequenceIds, int instrumentType,
              const std::function<bool(float)>& step = {});

    // The records read, assets first, in the order of the ids.
    const QList<QByteArray>& records() const;
    // The ids passed over as no longer stored, in the order of the ids.
    const QList<int>& goneAssetIds() const;
    const QList<int>& goneSequenceIds() const;

private:
    QList<QByteArray> m_records;
    QList<int> m_goneAssetIds;
    QList<int> m_goneSequenceIds;
};
