#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

// The criteria of an asset search. Texts are LIKE patterns on their column; an empty text, an
// invalid date or a status of -1 is a criterion not set. A new record has nothing set.
struct SearchFields
{
    QString assetName;
    QString description;
    QString client;
    QString site;
    QString location;
    QString manufacturer;
    QString model;
    QString serialNo;
    QString serviceCode;
    QDateTime retestDateFrom;
    QDateTime retestDateTo;
    int overallStatus = -1;
};

Q_DECLARE_METATYPE(SearchFields)
