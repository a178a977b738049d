/*
 * Fills a box with one site's locations and remembers site and location, so that a refresh can
 * repeat the load. setLocation reuses the present list if it can and otherwise reloads.
 */
#include "assets/LocationComboBox.h"

#include "database/Database.h"
#include "database/PlaceRows.h"

LocationComboBox::LocationComboBox(QWidget* parent)
    : ComboBox(parent)
{
}

void LocationComboBox::setLocation(int locationId, int siteId)
{
    const int listed = siteId == m_siteId
        ? findData(locationId, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive)
        : -1;
    if (listed >= 0)
        setCurrentIndex(listed);
    else
        loadLocations(siteId, locationId);
    // Needed for the paths that do not store it: a row found in the list, and site 0, where
    // loadLocations returns early.
    m_locationId = locationId;
}

void LocationComboBox::loadLocations(int siteId, int locationId)
{
    clear();
    if (siteId == 0)
        return;
    addItem(QString(), 0);

    appendIdEntries(PlaceRows::locationsOfSite(*currentDatabase(), siteId), locationId);
    m_siteId = siteId;
    m_locationId = locationId;
}

void LocationComboBox::refreshLocations(int /*renamedLocationId*/)
{
    loadLocations(m_siteId, m_locationId);
}

void LocationComboBox::siteChanged(int siteId)
{
    loadLocations(siteId, 0);
}
