// The recycle bin: assets marked with the names of the place they were under, restored to that
// place later, or deleted for good.

#include "database/Database.h"

#include "database/IdChunks.h"
#include "database/SqlQuery.h"

#include "support/OrvalisMsg.h"

namespace {

const QString MarkSeparator = QStringLiteral(" / ");

void logWarning(const QString& text, const char* file, int line)
{
    OrvalisMsg::instance()->warning(0, text, file, line);
}

// The recycle-bin mark of a place: client, site and location names.
QString placeMark(const QString& client, const QString& site, const QString& location)
{
    return QStringLiteral("%1 / %2 / %3").arg(client, site, location);
}

struct PlaceNames
{
    QString client;
    QString site;
    QString location;
};

// Every reading of a mark as client, site and location. A name may itself hold the separator,
// so a mark with more than two separators has several readings.
QList<PlaceNames> markReadings(const QString& mark)
{
    QList<int> separators;
    for (int at = mark.indexOf(MarkSeparator); at >= 0; at = mark.indexOf(MarkSeparator, at + 1))
        separators << at;
    QList<PlaceNames> readings;
    const int width = MarkSeparator.size();
    for (int i = 0; i < separators.size(); ++i) {
        for (int j = i + 1; j < separators.size(); ++j) {
            const int first = separators.at(i);
            const int second = separators.at(j);
            if (second < first + width)
                continue;
            readings << PlaceNames{mark.left(first), mark.mid(first + width, second - first - width),
                                   mark.mid(second + width)};
        }
    }
    return readings;
}

// The id of the location, 0 when it is gone, when its place still carries the names of the mark;
// false when the statement failed (reported).
bool keptLocation(Database& database, int locationId, const QString& mark, int* kept)
{
    *kept = 0;
    if (locationId < 1)
        return true;
    SqlQuery& query = database.reusableQuery(
        QStringLiteral("SELECT c.Name,s.Name,l.Name FROM Location l JOIN Site s ON s.Id=l.SiteId "
                       "JOIN Client c ON c.Id=s.ClientId WHERE l.Id=:LocationId"));
    query.bindValue(QStringLiteral(":LocationId"), locationId);
    if (!query.execOrReport())
        return false;
    if (query.next()
        && placeMark(query.value(0).toString(), query.value(1).toString(), query.value(2).toString()) == mark)
        *kept = locationId;
    query.finish();
    return true;
}

// How much of a reading exists as places now: 3 the location, 2 the site, 1 the client, 0 none.
// Each place is the one restoring the asset would find (Database::findPlace, by the rule of
// RowKey, the oldest first), so that the reading chosen is the one whose places it reuses.
int existingDepth(Database& database, const PlaceNames& names)
{
    const int client = database.findPlace(Database::Place::Client, 0, names.client);
    if (client < 0)
        return 0;
    const int site = database.findPlace(Database::Place::Site, client, names.site);
    if (site < 0)
        return 1;
    return database.findPlace(Database::Place::Location, site, names.location) < 0 ? 2 : 3;
}

} // namespace

bool Database::moveAssetsToRecycleBin(const QList<int>& assetIds, QList<int>* gone)
{
    for (int assetId : assetIds) {
        SqlQuery& place = reusableQuery(
            QStringLiteral("SELECT c.Name,s.Name,l.Name FROM Asset a LEFT JOIN Location l ON l.Id=a.LocationId "
                           "LEFT JOIN Site s ON s.Id=l.SiteId LEFT JOIN Client c ON c.Id=s.ClientId "
                           "WHERE a.Id=:assetId"));
        place.bindValue(QStringLiteral(":assetId"), assetId);
        if (!place.execOrReport())
            return false;
        if (!place.next()) {
            place.finish();
            logWarning(QStringLiteral("Database::moveAssetsToRecycleBin : no asset with id %1").arg(assetId), __FILE__,
                       __LINE__);
            if (gone)
                *gone << assetId;
            continue;
        }
        const QString mark = placeMark(place.value(0).toString(), place.value(1).toString(), place.value(2).toString());
        place.finish();

        SqlQuery& update =
            reusableQuery(QStringLiteral("UPDATE Asset SET DeletedLocation=:DeletedLocation WHERE Id=:AssetId"));
        update.bindValue(QStringLiteral(":DeletedLocation"), mark);
        update.bindValue(QStringLiteral(":AssetId"), assetId);
        if (!update.execOrReport())
            return false;
    }
    return true;
}

bool Database::deleteAssets(const QList<int>& assetIds)
{
    if (assetIds.isEmpty()) {
        logWarning(QStringLiteral("Database::deleteAssets : no assets given"), __FILE__, __LINE__);
        return true;
    }
    return IdChunks::run(connection(), QStringLiteral("DELETE FROM Asset WHERE Id IN ({ids})"), assetIds);
}

void Database::emptyRecycleBin()
{
    SqlQuery query(connection());
    query.execOrReport(QStringLiteral("DELETE FROM asset WHERE DeletedLocation IS NOT NULL"));
}

bool Database::restoreAssets(const QList<int>& assetIds, QList<int>* gone)
{
    if (assetIds.isEmpty()) {
        logWarning(QStringLiteral("Database::restoreAssets : no assets given"), __FILE__, __LINE__);
        return true;
    }
    for (int assetId : assetIds) {
        SqlQuery& find = reusableQuery(QStringLiteral("SELECT DeletedLocation,LocationId FROM Asset WHERE Id=:AssetId"));
        find.bindValue(QStringLiteral(":AssetId"), assetId);
        if (!find.execOrReport())
            return false;
        if (!find.next()) {
            find.finish();
            logWarning(QStringLiteral("Database::restoreAssets : no asset with id %1").arg(assetId), __FILE__, __LINE__);
            if (gone)
                *gone << assetId;
            continue;
        }
        if (find.value(0).isNull()) {
            find.finish();
            logWarning(QStringLiteral("Database::restoreAssets : asset %1 is not in the recycle bin").arg(assetId),
                       __FILE__, __LINE__);
            continue;
        }
        const QString mark = find.value(0).toString();
        const int formerLocation = find.value(1).toInt();
        find.finish();

        // The place the asset still points at, when it carries the names of the mark; else the
        // place named by the mark, made again where it was deleted. A mark whose names hold
        // the separator is read the way that matches the places there are now.
        int locationId = 0;
        if (!keptLocation(*this, formerLocation, mark, &locationId))
            return false;
        if (locationId < 1) {
            const QList<PlaceNames> readings = markReadings(mark);
            int chosen = -1;
            if (readings.size() == 1) {
                chosen = 0;
            } else {
                int best = -1;
                bool tie = false;
                for (int i = 0; i < readings.size(); ++i) {
                    const int depth = existingDepth(*this, readings.at(i));
                    if (depth > best) {
                        best = depth;
                        chosen = i;
                        tie = false;
                    } else if (depth == best) {
                        tie = true;
                    }
                }
                if (tie)
                    chosen = -1;
            }
            if (chosen >= 0) {
                const PlaceNames& names = readings.at(chosen);
                locationId = createNewLocation(createNewSite(createNewClient(names.client), names.site), names.location);
            }
            // A place that could not be found or made refuses the whole restore.
            if (!sqlStatus())
                return false;
        }
        if (locationId < 1) {
            logWarning(QStringLiteral("Database::restoreAssets : asset %1 cannot be restored to \"%2\"")
                           .arg(assetId)
                           .arg(mark),
                       __FILE__, __LINE__);
            continue;
        }

        SqlQuery& update =
            reusableQuery(QStringLiteral("UPDATE Asset SET DeletedLocation=NULL, LocationId=:LocationId WHERE Id=:AssetId"));
        update.bindValue(QStringLiteral(":LocationId"), locationId);
        update.bindValue(QStringLiteral(":AssetId"), assetId);
        if (!update.execOrReport())
            return false;
    }
    return true;
}
