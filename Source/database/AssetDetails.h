#pragma once

#include <QDateTime>
#include <QString>

// An asset as the details tab shows it: its own columns, the ids of its place and equipment,
// and the date of its latest result set (invalid when it was never tested).
struct AssetDetails
{
    QString name;
    QString description;
    int clientId = 0;
    int siteId = 0;
    int locationId = 0;
    int equipmentId = 0;
    QString serviceCode;
    int equipmentClass = 0;
    int retestPeriod = 0;
    QDateTime latestResultDate;
    // In the recycle bin (its DeletedLocation set).
    bool recycled = false;
};
