// The places of the asset tree renamed and merged: clients, the sites of a client and the
// locations of a site.

#include "database/Database.h"

#include "database/AssetKey.h"
#include "database/DatabaseTransaction.h"

#include "database/SqlQuery.h"

#include <QPair>

namespace {

// The statements of one kind of place.
struct PlaceTable
{
    const char* table;
    const char* parentColumn; // null for clients
    const char* childTable; // the places a merge moves; null for locations
    const char* childParentColumn;
};

// The names are fixed literals because they are pasted into the statement text: a placeholder can
// stand for a value, but not for a table or column.
PlaceTable placeTable(Database::Place kind)
{
    switch (kind) {
    case Database::Place::Client:
        return {"Client", nullptr, "Site", "ClientId"};
    case Database::Place::Site:
        return {"Site", "ClientId", "Location", "SiteId"};
    case Database::Place::Location:
        break;
    }
    return {"Location", "SiteId", nullptr, nullptr};
}

// Each of these deletes opens a DatabaseTransaction of its own, inside the one mergePlaces already
// runs, and sets the SQL status bad when it fails.
bool deletePlace(Database& database, Database::Place kind, int id)
{
    switch (kind) {
    case Database::Place::Client:
        return database.deleteClient(id);
    case Database::Place::Site:
        return database.deleteSite(id);
    case Database::Place::Location:
        break;
    }
    return database.deleteLocation(id);
}

} // namespace

// Gone is told from the row count of the UPDATE, without a query beforehand. A sibling that
// already has the name is not looked for here; otherPlaceNamed answers that.
Database::EditOutcome Database::renamePlace(Place kind, int id, const QString& name)
{
    SqlQuery rename(connection());
    rename.prepare(QStringLiteral("UPDATE %1 SET Name=:Name WHERE Id=:Id").arg(QLatin1String(placeTable(kind).table)));
    // Stored as a download finds it again.
    rename.bindValue(QStringLiteral(":Name"), AssetKey::storedText(name));
    rename.bindValue(QStringLiteral(":Id"), id);
    if (!rename.execOrReport())
        return EditOutcome::Failed;
    return rename.numRowsAffected() == 0 ? EditOutcome::Gone : EditOutcome::Stored;
}

// Moves everything under the source to the target, then deletes the source, all in one
// transaction. For a client or site the child places move, and one whose name the target already
// has is renamed first; for a location the assets move. The ids and new names of renamed children
// are added to the caller's hash only on success.
Database::EditOutcome Database::mergePlaces(Place kind, int sourceId, int targetId, const QString& namelessName,
                                            QHash<int, QString>& renamed)
{
    const PlaceTable place = placeTable(kind);
    QHash<int, QString> renamedHere;
    // The transaction body can only return true or false, so this flag tells a missing place from
    // a failed statement afterwards.
    bool gone = false;
    const bool merged = DatabaseTransaction::runAndEnd(this, [&]() {
        // Both places are there, or nothing is stored.
        SqlQuery both(connection());
        both.setForwardOnly(true);
        both.prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Id IN (:SourceId,:TargetId)")
                         .arg(QLatin1String(place.table)));
        both.bindValue(QStringLiteral(":SourceId"), sourceId);
        both.bindValue(QStringLiteral(":TargetId"), targetId);
        if (!both.execOrReport())
            return false;
        // The same id given twice matches one row, so merging a place into itself counts 1 and
        // ends as Gone instead of deleting the place.
        gone = !both.next() || both.value(0).toInt() != 2;
        both.finish();
        if (gone)
            return false;
        // Under a location lie assets, not places: one UPDATE moves them all, with no name check
        // and no renaming.
        if (!place.childTable) {
            SqlQuery move(connection());
            move.prepare(QStringLiteral("UPDATE Asset SET LocationId=:NewId WHERE LocationId=:OldId"));
            move.bindValue(QStringLiteral(":NewId"), targetId);
            move.bindValue(QStringLiteral(":OldId"), sourceId);
            return move.execOrReport() && deletePlace(*this, kind, sourceId);
        }
        const QString table = QLatin1String(place.childTable);
        const QString parent = QLatin1String(place.childParentColumn);

        SqlQuery stored(connection());
        stored.setForwardOnly(true);
        stored.prepare(QStringLiteral("SELECT Name FROM %1 WHERE Id=:Id").arg(QLatin1String(place.table)));
        stored.bindValue(QStringLiteral(":Id"), sourceId);
        if (!stored.execOrReport())
            return false;
        QString sourceName = stored.next() ? stored.value(0).toString() : QString();
        stored.finish();
        // The source's name becomes the prefix of renamed children, so a source without one
        // borrows the caller's text.
        if (sourceName.isEmpty())
            sourceName = namelessName;

        // The children are read first: the moves change the column the listing selects by.
        SqlQuery list(connection());
        list.setForwardOnly(true);
        list.prepare(QStringLiteral("SELECT Id,Name FROM %1 WHERE %2=:OldId").arg(table, parent));
        list.bindValue(QStringLiteral(":OldId"), sourceId);
        if (!list.execOrReport())
            return false;
        QList<QPair<int, QString>> children;
        while (list.next())
            children.append(qMakePair(list.value(0).toInt(), list.value(1).toString()));
        list.finish();

        // The three statements are prepared once and bound again for each child.
        SqlQuery clash(connection());
        clash.setForwardOnly(true);
        clash.prepare(QStringLiteral("SELECT Id FROM %1 WHERE %2=:NewId AND Name=:Name").arg(table, parent));
        SqlQuery rename(connection());
        rename.prepare(QStringLiteral("UPDATE %1 SET Name=:Name WHERE Id=:Id").arg(table));
        SqlQuery move(connection());
        move.prepare(QStringLiteral("UPDATE %1 SET %2=:NewId WHERE Id=:Id").arg(table, parent));
        for (const auto& child : qAsConst(children)) {
            clash.bindValue(QStringLiteral(":NewId"), targetId);
            clash.bindValue(QStringLiteral(":Name"), child.second);
            if (!clash.execOrReport())
                return false;
            // Children moved earlier in this loop count as the target's too. If the source has two
            // called Ward 1 and the target none, the first keeps its name and the second is
            // renamed.
            const bool exists = clash.next();
            clash.finish();
            if (exists) {
                // Ward 1 from the source North becomes North-Ward 1.
                const QString name = sourceName + QLatin1Char('-') + child.second;
                rename.bindValue(QStringLiteral(":Name"), name);
                rename.bindValue(QStringLiteral(":Id"), child.first);
                if (!rename.execOrReport())
                    return false;
                renamedHere.insert(child.first, name);
            }
            move.bindValue(QStringLiteral(":NewId"), targetId);
            move.bindValue(QStringLiteral(":Id"), child.first);
            if (!move.execOrReport())
                return false;
        }
        // The source goes last, once its children point at the target and its name has been read.
        return deletePlace(*this, kind, sourceId);
    });
    if (!merged)
        return gone ? EditOutcome::Gone : EditOutcome::Failed;
    // Copied only now, so that a merge that was rolled back reports no renames. Entries already in
    // the caller's hash stay, unless the same id was renamed again.
    for (auto it = renamedHere.cbegin(); it != renamedHere.cend(); ++it)
        renamed.insert(it.key(), it.value());
    return EditOutcome::Stored;
}
