#pragma once

#include <QString>

class QSqlDatabase;

// An asset's name read on the connection given; a failing statement is the query's report.
namespace AssetNames {

// The Name of the asset; the null text when there is no such asset.
QString nameOf(const QSqlDatabase& connection, int assetId);

} // namespace AssetNames
