#pragma once

#include <QMetaType>
#include <QString>

// Where an asset stands: its location, the location's site and the site's client, with their
// names, as the asset tree shows them. Read by the connection that filed the asset, inside the
// filing's transaction, and handed to the tree with the asset, so that the tree adds the places
// without reading the database again.
struct AssetPlace
{
    int assetId = 0;
    int clientId = 0;
    QString clientName;
    int siteId = 0;
    QString siteName;
    int locationId = 0;
    QString locationName;
};

Q_DECLARE_METATYPE(AssetPlace)
