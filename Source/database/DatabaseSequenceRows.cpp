// Test sequences: the global ones, one per asset and instrument type, and the copy a result set
// keeps. The sequence itself is an element-list blob, stored and read unchanged.

#include "database/Database.h"

#include "database/ColumnChanges.h"
#include "database/GlobalSequenceEdit.h"
#include "database/DatabaseTransaction.h"
#include "database/KeptStatement.h"
#include "database/RowKey.h"
#include "database/RowOperationLog.h"
#include "database/RowStatements.h"
#include "database/SqlQuery.h"
#include "database/TestSequenceRows.h"

#include "testerdata/Enumerations.h"


#include <algorithm>

namespace {

// Readers take these columns by position: name 0, type 1, class 2, data 3, id 4. The left joins
// keep a sequence whose asset or equipment is missing; its class is then NULL and reads as 0. The
// text ends in a space so that a WHERE can be appended.
const QString AssetSequenceSelect = QStringLiteral(
    "SELECT ts.Name, ts.InstrumentType, e.EquipmentClass, ts.Data, ts.Id FROM TestSequence ts "
    "LEFT JOIN Asset a ON a.Id=ts.AssetId LEFT JOIN Equipment e ON e.Id=a.EquipmentId ");

// The order matters: createTestSequence() passes its values by position in this same order.
const QStringList& testSequenceColumns()
{
    static const QStringList columns = {QStringLiteral("Name"), QStringLiteral("AssetId"), QStringLiteral("Data"),
                                        QStringLiteral("InstrumentType")};
    return columns;
}

// The columns of a sequence row that a read hands out.
struct SequenceColumns
{
    // Positions in the select list of a query, filled in the order of these fields. {0, 2, 3, 1}
    // therefore means the name in column 0, type in 2, class in 3 and data in 1.
    int name;
    int type;
    int equipmentClass;
    int data;
};

// The sequence of the query's first row; a query without rows reads as an empty sequence: an
// empty name, 0 for both numbers and no data.
QByteArray firstSequence(SqlQuery& query, const SequenceColumns& columns, QString& name, int& type,
                         int& equipmentClass)
{
    // Leaves the query on the row it read, which lets globalTestSequence() ask afterwards whether
    // there was one.
    const bool found = query.next();
    name = found ? query.value(columns.name).toString() : QString();
    type = found ? query.value(columns.type).toInt() : 0;
    equipmentClass = found ? query.value(columns.equipmentClass).toInt() : 0;
    return found ? query.value(columns.data).toByteArray() : QByteArray();
}

// Sets the instrument type, equipment class and data of a global test sequence, and its name
// when one is given; whether the statement ran, and the number of rows it changed into changed
// when given.
bool updateGlobalSequenceRow(Database& database, int id, const QString* name, int instrumentType, int equipmentClass,
                             const QByteArray& data, int* changed = nullptr)
{
    SqlQuery update(database.connection());
    // The name assignment is present only when a name was passed, and the binding below follows
    // the same condition, so the placeholders and the bound values always agree.
    update.prepare(QStringLiteral("UPDATE GlobalTestSequence SET %1EquipmentClass=:EquipmentClass, Data=:Data, "
                                  "InstrumentType=:InstrumentType WHERE Id=:Id")
                       .arg(name ? QStringLiteral("Name=:Name, ") : QString()));
    if (name)
        update.bindValue(QStringLiteral(":Name"), *name);
    update.bindValue(QStringLiteral(":EquipmentClass"), equipmentClass);
    update.bindValue(QStringLiteral(":Data"), data);
    update.bindValue(QStringLiteral(":InstrumentType"), instrumentType);
    update.bindValue(QStringLiteral(":Id"), id);
    if (!update.execOrReport())
        return false;
    // An id without a row is no failure: the statement runs and changes 0 rows. A caller that must
    // notice this has to pass changed.
    if (changed)
        *changed = update.numRowsAffected();
    return true;
}

// Stores a new global test sequence with the name as given; its id, -1 on failure.
int insertGlobalSequenceRow(Database& database, const QString& name, int instrumentType, int equipmentClass,
                            const QByteArray& data)
{
    SqlQuery insert(database.connection());
    insert.prepareInsert(QStringLiteral("GlobalTestSequence"),
                         {QStringLiteral("Name"), QStringLiteral("EquipmentClass"), QStringLiteral("InstrumentType"),
                          QStringLiteral("Data")},
                         database.type());
    // Values are bound by name, so their order need not follow the column list above.
    insert.bindValue(QStringLiteral(":Name"), name);
    insert.bindValue(QStringLiteral(":InstrumentType"), instrumentType);
    insert.bindValue(QStringLiteral(":EquipmentClass"), equipmentClass);
    insert.bindValue(QStringLiteral(":Data"), data);
    return insert.execOrReport() ? insert.insertId(database.type()) : -1;
}

// The find of a global test sequence again: by its name among the instrument types that share
// their sequences, the oldest first.
const RowKey& sequenceKey()
{
    // Callers give their key values in this order, first the name and then the mask of instrument
    // types.
    static const RowKey find(QStringLiteral("SELECT Id FROM GlobalTestSequence"),
                             {{"Name", RowKey::Text}, {"InstrumentType", RowKey::Mask}}, QStringLiteral("ORDER BY Id"));
    return find;
}

} // namespace

// The type is widened to all types that share its sequences, so one stored under a related type is
// found too. If an earlier statement already cleared the status, nothing is searched and the
// result is -1.
int Database::globalTestSequenceId(const QString& name, int instrumentType)
{
    if (!sqlStatus())
        return -1;
    return sequenceKey().firstId(*this, {name, Zv::sequenceSharingTypes(instrumentType)});
}

// Tells whether saving under this name and type would leave the row's key as it is. Types count as
// equal when they share the same sequences, even if the numbers differ.
bool Database::globalTestSequenceKeepsKey(int id, const QString& name, int instrumentType)
{
    if (id < 1)
        return false;
    QString storedName;
    int storedType = 0;
    int storedClass = 0;
    globalTestSequence(id, storedName, storedType, storedClass);
    // A stored type of 0 stands for no usable row: the variable keeps its starting 0 when the read
    // fails and is set to 0 when the row is gone.
    return storedType != 0 && RowKey::sameKey(storedName, name)
        && Zv::sequenceSharingTypes(storedType) == Zv::sequenceSharingTypes(instrumentType);
}

// Gives 0 when the name is free, the id of another sequence when it is taken, and a negative
// number on failure. A row that keeps its own key passes at once, so duplicates already in the
// table do not stop it from being saved. Id 0 stands for a sequence not stored yet.
int Database::globalTestSequenceNameClash(int id, const QString& name, int instrumentType)
{
    if (globalTestSequenceKeepsKey(id, name, instrumentType))
        return 0;
    return sequenceKey().otherId(*this, id, {name, Zv::sequenceSharingTypes(instrumentType)});
}

// Writes the name and data and leaves the instrument type and equipment class as stored. The name
// is turned into its key form first, as in createGlobalTestSequence().
int Database::replaceGlobalTestSequence(int id, const QString& name, const QByteArray& data)
{
    if (!sqlStatus())
        return -1;
    SqlQuery& update = reusableQuery(QStringLiteral("UPDATE GlobalTestSequence SET Name=:Name, Data=:Data WHERE Id=:Id"));
    update.bindValue(QStringLiteral(":Name"), RowKey::keyText(name));
    update.bindValue(QStringLiteral(":Data"), data);
    update.bindValue(QStringLiteral(":Id"), id);
    return RowStatements::rowsChanged(*this, update);
}

// The name is stored in its key form, whereas insertGlobalSequenceRow() stores what it is given,
// so new sequences should come in through here or saveGlobalTestSequence().
int Database::createGlobalTestSequence(const QString& name, int instrumentType, int equipmentClass,
                                       const QByteArray& data)
{
    return insertGlobalSequenceRow(*this, RowKey::keyText(name), instrumentType, equipmentClass, data);
}

// Leaves the name alone. The id comes back whenever the statement ran, even if no row had that id;
// saveGlobalTestSequence() is the one that tells the difference.
int Database::updateGlobalTestSequence(int id, int instrumentType, int equipmentClass, const QByteArray& data)
{
    return updateGlobalSequenceRow(*this, id, nullptr, instrumentType, equipmentClass, data) ? id : -1;
}

// Inserts when the id is below 1, with 0 or empty for parts the edit does not give; otherwise it
// updates just the parts given. Returns the sequence's id, 0 when the row no longer exists and -1
// on failure.
int Database::saveGlobalTestSequence(int id, const GlobalSequenceEdit& edit)
{
    // Stored as a download finds it again; a name whose key is the stored one is left as it is
    // stored (an unnamed sequence's NULL stays NULL).
    const QString key = RowKey::keyText(edit.name.value_or(QString()));
    if (id < 1)
        return insertGlobalSequenceRow(*this, key, edit.instrumentType.value_or(0), edit.equipmentClass.value_or(0),
                                       edit.data.value_or(QByteArray()));
    QString storedName;
    int storedType = 0;
    int storedClass = 0;
    EditOutcome read = EditOutcome::Failed;
    // Read first for two reasons: the stored name decides whether the name must be written, and a
    // missing row can be told from a failed statement.
    globalTestSequence(id, storedName, storedType, storedClass, &read);
    if (read != EditOutcome::Stored)
        return read == EditOutcome::Gone ? 0 : -1;
    ColumnChanges update(QStringLiteral("GlobalTestSequence"));
    if (edit.name && (key.isEmpty() ? !storedName.isEmpty() : storedName != key))
        update.set(QStringLiteral("Name"), key);
    if (edit.instrumentType)
        update.set(QStringLiteral("InstrumentType"), *edit.instrumentType);
    if (edit.equipmentClass)
        update.set(QStringLiteral("EquipmentClass"), *edit.equipmentClass);
    if (edit.data)
        update.set(QStringLiteral("Data"), *edit.data);
    // An edit that changes nothing succeeds without a statement, which would have no column to
    // set.
    if (update.isEmpty())
        return id;
    const int changed = update.run(*this, id);
    if (changed < 0)
        return -1;
    // Deleted by another copy between the read and the update.
    return changed == 0 ? 0 : id;
}

// For ids 3 and 7 this gives "DELETE FROM GlobalTestSequence WHERE Id=3 OR Id=7". The list must
// not be empty, or the statement would end at WHERE.
QString Database::globalTestSequencesDeleteStatement(const QList<int>& ids)
{
    QStringList terms;
    for (int id : ids)
        terms << QStringLiteral("Id=%1").arg(id);
    return QStringLiteral("DELETE FROM GlobalTestSequence WHERE ") + terms.join(QStringLiteral(" OR "));
}

bool Database::deleteGlobalTestSequences(const QList<int>& ids)
{
    // Nothing to delete is a success, and the statement below could not be built from an empty
    // list.
    if (ids.isEmpty())
        return true;
    SqlQuery remove(connection());
    return remove.execOrReport(globalTestSequencesDeleteStatement(ids));
}

// Copies run as one unit through runAndEnd(), and a false from the function inside reports the
// failure. An id listed twice is copied twice, as "A[1]" and "A[2]". Rows that no longer exist are
// skipped and listed in gone, and do not make the whole call fail.
bool Database::duplicateGlobalTestSequences(const QList<int>& ids, QList<int>* gone)
{
    // In the order of the rows, each read before its copy goes in.
    QList<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    return DatabaseTransaction::runAndEnd(this, [&]() {
        if (gone)
            gone->clear();
        for (int id : qAsConst(sorted)) {
            SqlQuery row(connection());
            row.setForwardOnly(true);
            row.prepare(QStringLiteral("SELECT Name, EquipmentClass, Data, InstrumentType FROM GlobalTestSequence "
                                       "WHERE Id=:Id"));
            row.bindValue(QStringLiteral(":Id"), id);
            if (!row.execOrReport())
                return false;
            if (!row.next()) {
                if (gone)
                    *gone << id;
                continue;
            }
            const QString name = row.value(0).toString();
            const int equipmentClass = row.value(1).toInt();
            const QByteArray data = row.value(2).toByteArray();
            const int instrumentType = row.value(3).toInt();
            // The values are copied out above, so the read can be closed before the search and
            // insert use the same connection.
            row.finish();
            QString candidate;
            // Tries numbers from 1 until one is free: with "Ward" and "Ward[1]" stored, the copy
            // of "Ward" becomes "Ward[2]". Copying "Ward[1]" itself gives "Ward[1][1]", as the
            // suffix is added to the full name.
            for (int n = 1;; ++n) {
                candidate = QStringLiteral("%1[%2]").arg(name).arg(n);
                // Id 0 because the copy has no row yet. The search also sees copies inserted
                // earlier in this loop, so two sources with the same name get different numbers.
                const int taken = globalTestSequenceNameClash(0, candidate, instrumentType);
                if (taken < 0)
                    return false;
                if (taken == 0)
                    break;
            }
            if (createGlobalTestSequence(candidate, instrumentType, equipmentClass, data) < 0)
                return false;
        }
        return true;
    });
}

// Three results can be told apart through read. Failed leaves name, type and class untouched, Gone
// sets them to empty and 0, and Stored fills them from the row. Without read, a missing row looks
// like an empty sequence.
QByteArray Database::globalTestSequence(int id, QString& name, int& instrumentType, int& equipmentClass,
                                        EditOutcome* read)
{
    SqlQuery query(connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT Name,InstrumentType,EquipmentClass,Data FROM GlobalTestSequence WHERE Id=:Id"));
    query.bindValue(QStringLiteral(":Id"), id);
    const bool ok = query.execOrReport();
    // The status is combined with its old value, so a success here does not hide an earlier
    // failure. Methods that check sqlStatus() first then refuse to run.
    setSqlStatus(sqlStatus() && ok);
    if (!ok) {
        if (read)
            *read = EditOutcome::Failed;
        return QByteArray();
    }
    const QByteArray data = firstSequence(query, {0, 1, 2, 3}, name, instrumentType, equipmentClass);
    // firstSequence() has already moved to the first row, so the query is valid exactly when there
    // was one.
    if (read)
        *read = query.isValid() ? EditOutcome::Stored : EditOutcome::Gone;
    return data;
}

// 0 means an empty table or a failed count; sqlStatus() shows a failure.
int Database::globalTestSequenceCount()
{
    SqlQuery query(connection());
    query.setForwardOnly(true);
    const bool ok = query.execOrReport(QStringLiteral("SELECT COUNT(Id) FROM GlobalTestSequence"));
    setSqlStatus(sqlStatus() && ok);
    return ok && query.next() ? query.value(0).toInt() : 0;
}

// Without a row the three output values keep what the caller put in, unlike globalTestSequence(),
// which resets them.
QByteArray Database::testSequence(int id, QString& name, int& instrumentType, int& equipmentClass)
{
    SqlQuery query(connection());
    query.setForwardOnly(true);
    query.prepare(AssetSequenceSelect + QStringLiteral("WHERE ts.Id=:Id"));
    query.bindValue(QStringLiteral(":Id"), id);
    const bool ok = query.execOrReport();
    setSqlStatus(sqlStatus() && ok);
    if (!ok || !query.next())
        return QByteArray();
    name = query.value(0).toString();
    instrumentType = query.value(1).toInt();
    equipmentClass = query.value(2).toInt();
    return query.value(3).toByteArray();
}

// instrumentType works both ways: a value other than 0 picks the sequence of that type, and 0
// accepts whichever row comes first and returns its type. When nothing is found, the name and type
// stay as passed, the data is empty and sequenceId is 0. A failed statement takes that same path
// and does not change sqlStatus().
QByteArray Database::testSequenceForAsset(int assetId, QString& name, int& instrumentType, int& equipmentClass,
                                          int* sequenceId)
{
    if (sequenceId)
        *sequenceId = 0;
    SqlQuery query(connection());
    query.setForwardOnly(true);
    if (instrumentType != 0) {
        query.prepare(AssetSequenceSelect
                      + QStringLiteral("WHERE ts.AssetId=:AssetId AND ts.InstrumentType=:InstrumentType"));
        query.bindValue(QStringLiteral(":InstrumentType"), instrumentType);
    } else {
        query.prepare(AssetSequenceSelect + QStringLiteral("WHERE ts.AssetId=:AssetId"));
    }
    query.bindValue(QStringLiteral(":AssetId"), assetId);
    if (query.execOrReport() && query.next()) {
        name = query.value(0).toString();
        instrumentType = query.value(1).toInt();
        equipmentClass = query.value(2).toInt();
        if (sequenceId)
            *sequenceId = query.value(4).toInt();
        return query.value(3).toByteArray();
    }

    // No sequence: the class of the asset's equipment all the same.
    SqlQuery equipment(connection());
    equipment.setForwardOnly(true);
    equipment.prepare(QStringLiteral("SELECT e.EquipmentClass FROM Equipment e LEFT JOIN Asset a ON e.Id=a.EquipmentId "
                                     "WHERE a.Id=:AssetId"));
    equipment.bindValue(QStringLiteral(":AssetId"), assetId);
    // Falls back to 0 when the asset has no equipment row or the statement fails.
    equipmentClass = equipment.execOrReport() && equipment.next() ? equipment.value(0).toInt() : 0;
    return QByteArray();
}

// Looks for the asset's row of this type, then inserts or updates; returns the row's id, or -1 on
// failure. The parts apply to an update only, since a new row gets both the name and the data.
int Database::saveTestSequenceForAsset(int assetId, int instrumentType, const QString& name, const QByteArray& data,
                                       SequenceParts parts)
{
    SqlQuery& find = reusableQuery(QStringLiteral("SELECT Id FROM TestSequence WHERE AssetId=:AssetId AND InstrumentType=:InstrumentType"));
    find.bindValue(QStringLiteral(":AssetId"), assetId);
    find.bindValue(QStringLiteral(":InstrumentType"), instrumentType);
    const bool ok = find.execOrReport();
    setSqlStatus(sqlStatus() && ok);
    // Without knowing whether the asset has one, writing could make a second sequence.
    if (!ok)
        return -1;
    const int id = find.next() ? find.value(0).toInt() : 0;
    // The id is already copied, and this reused statement must not stay open while the write below
    // runs.
    find.finish();

    if (id < 1) {
        SqlQuery& insert = reusableInsert(QStringLiteral("TestSequence"), testSequenceColumns());
        insert.bindValue(QStringLiteral(":Name"), name);
        insert.bindValue(QStringLiteral(":AssetId"), assetId);
        insert.bindValue(QStringLiteral(":Data"), data);
        insert.bindValue(QStringLiteral(":InstrumentType"), instrumentType);
        if (!insert.execOrReport()) {
            setSqlStatus(false);
            return -1;
        }
        return insert.insertId(type());
    }
    // The row found keeps its type; of the rest only the parts asked for are written, so that the
    // other keeps what another writer stored since the editor read it.
    ColumnChanges update(QStringLiteral("TestSequence"));
    if (parts.testFlag(SequenceName))
        update.set(QStringLiteral("Name"), name);
    if (parts.testFlag(SequenceData))
        update.set(QStringLiteral("Data"), data);
    if (update.run(*this, id) < 0) {
        setSqlStatus(false);
        return -1;
    }
    return id;
}

// Works on a known sequence id, so unlike saveTestSequenceForAsset() it never inserts: a row
// deleted in the meantime is reported as Gone.
Database::EditOutcome Database::updateTestSequence(int sequenceId, const QString& name, const QByteArray& data,
                                                   SequenceParts parts)
{
    ColumnChanges update(QStringLiteral("TestSequence"));
    if (parts.testFlag(SequenceName))
        update.set(QStringLiteral("Name"), name);
    if (parts.testFlag(SequenceData))
        update.set(QStringLiteral("Data"), data);
    // With no parts asked for, the answer is Stored without checking that the row exists.
    if (update.isEmpty())
        return EditOutcome::Stored;
    const int changed = update.run(*this, sequenceId);
    if (changed < 0) {
        setSqlStatus(false);
        return EditOutcome::Failed;
    }
    return changed == 0 ? EditOutcome::Gone : EditOutcome::Stored;
}

// Takes the id of the asset, not of a sequence as testSequence() does. Gives -1 without running
// anything when an earlier statement has failed.
int Database::deleteTestSequence(int assetId)
{
    ROW_OPERATION_LOG("Database::deleteTestSequence");
    if (!sqlStatus())
        return -1;

    return RowStatements::rowsChanged(*this, reusableQuery(TestSequenceRows::removalOfAssetStatement()), {assetId});
}

// Inserts without looking for an existing row, so a second call for the same asset and type adds a
// second sequence; saveTestSequenceForAsset() does look first.
int Database::createTestSequence(const QString& name, int assetId, const QByteArray& data, int instrumentType)
{
    ROW_OPERATION_LOG("Database::createTestSequence");
    if (!sqlStatus())
        return -1;

    static const KeptInsert insert(QStringLiteral("TestSequence"), testSequenceColumns());
    // These values go in by position and must keep the order of testSequenceColumns().
    return RowStatements::insertedId(*this, insert.query(*this), {name, assetId, data, instrumentType});
}

// Reads the copy kept in the result set itself, so later edits to the asset's sequence do not show
// here. On failure the output values stay untouched; a query without a row sets them to empty and
// 0.
QByteArray Database::resultSetTestSequence(int resultSetId, QString& name, int& testerType, int& equipmentClass,
                                           bool* read)
{
    SqlQuery query(connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT rs.TestSequenceName, rs.TestSequenceData, rs.TesterType, eqmt.EquipmentClass "
                                 "FROM ResultSet rs, Asset ass, Equipment eqmt WHERE rs.Id =:ResultSetId "
                                 "AND rs.AssetId = ass.Id AND ass.EquipmentId = eqmt.Id"));
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    const bool ok = query.execOrReport();
    setSqlStatus(sqlStatus() && ok);
    // True with empty data means that there was no row or no stored sequence, false that the
    // statement failed.
    if (read)
        *read = ok;
    // A result set whose asset has no equipment row has no row here (an inner join).
    return ok ? firstSequence(query, {0, 2, 3, 1}, name, testerType, equipmentClass) : QByteArray();
}

// Matches the exact instrument type, without widening it to the types that share sequences as
// globalTestSequenceId() does. The query is returned before its first row, so the caller starts
// with next(); after a failure that gives false, as for an empty list.
QSqlQuery Database::globalTestSequenceList(int instrumentType)
{
    SqlQuery query(connection());
    query.prepare(QStringLiteral(
        "SELECT Id, Name FROM GlobalTestSequence WHERE InstrumentType = :InstrumentType ORDER BY Name"));
    query.bindValue(QStringLiteral(":InstrumentType"), instrumentType);
    query.execOrReport();
    return query;
}
