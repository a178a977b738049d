#pragma once

class Database;
class KeptStatement;
class SqlQuery;

// Statements on the TestSequence table that more than one caller runs.
namespace TestSequenceRows {

// The DELETE of the asset's own test sequence, prepared once on the database's connection and
// bound; the caller runs it and reports a failure its own way.
SqlQuery& removalOfAsset(Database& database, int assetId);
// Its text, kept by every connection (placeholder AssetId).
const KeptStatement& removalOfAssetStatement();

} // namespace TestSequenceRows
