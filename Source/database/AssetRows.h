#pragma once

#include "database/AssetDetails.h"

#include <QStringList>

#include <optional>

class Database;

// Assets as the asset boxes and the details tab read them. These read whatever the SQL status;
// a failing statement is the query's report and gives no row.
namespace AssetRows {

// The details of the asset; none when there is no such asset.
std::optional<AssetDetails> details(Database& database, int assetId);
// The service codes of the assets outside the recycle bin, each once, in order.
QStringList serviceCodes(Database& database);
// The Name of the asset; the null text when there is no such asset.
QString name(Database& database, int assetId);

} // namespace AssetRows
