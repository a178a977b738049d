#pragma once

#include <QByteArray>

#include <functional>

class Database;

// The applied-parts blob of an asset as asset management writes it (what ResultSet.APModulesData
// holds). Asset management registers its writer at start-up; the database layer's migration of
// 2.0 data needs it and refuses to run without one.
using AppliedPartsBlobWriter = std::function<QByteArray(Database* database, int assetId)>;

void setAppliedPartsBlobWriter(AppliedPartsBlobWriter writer);
// The registered writer; empty when none is registered.
AppliedPartsBlobWriter appliedPartsBlobWriter();
