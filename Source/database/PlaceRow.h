#pragma once

#include <QString>

// A client, a site or a location as the place boxes list it.
struct PlaceRow
{
    int id = 0;
    QString name;
};
