#pragma once

#include "database/AssetPlace.h"

#include <QtPlugin>

// What the database tells the asset tree. The tree model lives above the database layer; it
// implements this interface (with Q_INTERFACES) and is handed to Database::setAssetTreeModel
// as a QObject, so that the database layer needs nothing of asset management.
class AssetTreeListener
{
public:
    virtual ~AssetTreeListener() = default;

    // Rebuilds the client, site and location items from the current database.
    virtual void populate() = 0;
    // Adds the client, site and location items of a new asset's place. Called on the thread
    // the model belongs to.
    virtual void addAssetLocation(int assetId) = 0;
    // The same for a place read already (by the connection that filed the asset): nothing is
    // read. By default, the place is read as addAssetLocation reads it.
    virtual void addAssetPlace(const AssetPlace& place) { addAssetLocation(place.assetId); }
};

#define AssetTreeListener_iid "org.halvern.orvalis.AssetTreeListener/1.0"
Q_DECLARE_INTERFACE(AssetTreeListener, AssetTreeListener_iid)
