#pragma once

#include "database/AssetPlace.h"
#include "database/Database.h"
#include "database/PlaceRow.h"

#include <QVector>

#include <optional>

// The clients, sites and locations as the asset boxes list them, and the removal of a place
// with its assets. The lists read whatever the SQL status; a failing statement is the query's
// report and gives an empty list.
namespace PlaceRows {

// Every client, by name.
QVector<PlaceRow> clients(Database& database);
// The sites of the client, and the locations of the site, by name.
QVector<PlaceRow> sitesOfClient(Database& database, int clientId);
QVector<PlaceRow> locationsOfSite(Database& database, int siteId);

// Where the asset stands (AssetPlace); none when there is no such asset or the statement failed
// (reported).
std::optional<AssetPlace> placeOfAsset(Database& database, int assetId);
// Where each of the assets stands, each place once, read a chunk of ids at a time (IdChunks);
// those read before a statement failed (reported) when one did.
QVector<AssetPlace> placesOfAssets(Database& database, const QList<int>& assetIds);

// Moves every asset under the place to the recycle bin, then deletes the place, all in one
// transaction (DatabaseTransaction::runAndEnd, or inside the one open): whether all of it was stored. A refused statement is
// the query's report and leaves the database as it was.
bool recycleAndRemove(Database& database, Database::Place kind, int id);

} // namespace PlaceRows
