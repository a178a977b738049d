#pragma once

#include "database/StoreRefusal.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

class Database;

namespace DX7 {

class DX7Result;
struct InstrumentIdentity;

// Files downloaded results into the current database: the analyser as an instrument, each
// result's equipment, asset (under the one client, site and location named by the empty text),
// result set (one per asset, test date-time and asset serial number) and result row, which is
// written only when no row of its set holds the same stored result. Each step does nothing and
// gives -1 when there is no database or its SQL status is bad. A result's own rows are written
// in one transaction; nothing spans more than one result. A result that could not be filed (a
// statement failed, or the database refused the commit) leaves nothing behind: its transaction is
// rolled back and the SQL status made good again for the next result (the failing statement or
// commit reported itself). A failure before the result (outside a
// transaction) does not keep it from being filed.
class DX7ResultFiling
{
    Q_DECLARE_TR_FUNCTIONS(DX7ResultFiling)

public:
    enum { InstrumentType = 8192, InstrumentBaudRate = 57600, LinkBaudRate = 921600 };

    // Told the message of each stored result of the same set, test and status that cannot be
    // rebuilt; the search for a duplicate then goes on with the next row.
    using UnreadableRow = std::function<void(const QString& message)>;
    explicit DX7ResultFiling(UnreadableRow unreadableRow = UnreadableRow());

    // The result's rows, in order: equipment, asset, result set, result. The result row's Id, or
    // -1 when the result could not be filed (nothing of it was kept); held, when given, tells
    // whether the set held the result already (nothing new was written for it), and setStatus
    // the overall result its set holds once the result is filed.
    int file(const DX7Result& result, const InstrumentIdentity& identity, bool* held = nullptr,
             int* setStatus = nullptr);

    int storeInstrument(const QString& serialNumber, const QDate& serviceDate, const QString& firmwareVersion);
    // Why the database refused the last file() or storeInstrument() when it refuses every change
    // after it as well (the disk is full, the file cannot be written, another program holds it):
    // the download stops there, the refusal having been reported once. None otherwise.
    StoreRefusal::Kind storeRefusal() const;
    int storeEquipment(const QString& manufacturer, const QString& model, const QString& serialNumber);
    // An asset found by name and serial number is kept as it is.
    int findOrCreateAsset(const QString& name, int equipmentId, const QString& serialNumber);
    // The set of the asset, date-time and serial number, made with the status when there is
    // none; a Fail status makes a found set Fail. The set becomes the asset's latest when it is
    // its newest. A set without a serial number is found whether it stored none or an empty
    // one (it takes the asset's, which the asset page stores empty). overallResult, when given,
    // takes the overall result the set holds afterwards.
    int findOrCreateResultSet(int assetId, const QDateTime& dateTime, const QString& manufacturer,
                              const QString& model, const QString& serialNumber, const QString& testerSerial,
                              const QDate& serviceDate, const QString& firmwareVersion, int status,
                              int* overallResult = nullptr);
    // The Id of the row holding the same stored result (held, when given, set true), or of the
    // row written (held false).
    int storeResult(int resultSetId, const DX7Result& result, bool* held = nullptr);

    // A text without characters is stored as no value.
    static QString textOrNull(const QString& text);
    // The name the result's asset is filed under: its asset text as an asset stores it
    // (AssetKey), trimmed and the empty text for none.
    static QString assetName(const DX7Result& result);
    // The serial number the result's asset is filed under (AssetKey), the empty text for none.
    static QString assetSerialNumber(const DX7Result& result);

private:
    // Forgets the connection's refusals before a step; notes what the step met after it.
    void beginStep(Database& database);
    void endStep(Database& database);

    UnreadableRow m_unreadableRow;
    StoreRefusal::Kind m_storeRefusal = StoreRefusal::None;
};

} // namespace DX7
