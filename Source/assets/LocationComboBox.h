#pragma once

#include "assets/ComboBox.h"

// Chooses a location of one site: no entry at all while no site is given; else an empty entry
// (id 0), then the site's locations by name, each with its id as user-role data. Follows the
// site box through the slot siteChanged.
class LocationComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit LocationComboBox(QWidget* parent = nullptr);

    // Selects the location; reloads when the site differs from the listed one or the location
    // is not listed. Remembers the location in every case.
    void setLocation(int locationId, int siteId);
    // Reloads for the site and selects the location. Site 0 empties the box and remembers
    // nothing.
    void loadLocations(int siteId, int locationId);
    // Reloads with the site and location given last; a location chosen in the box since then
    // is not kept. The renamed location's id is not needed for that.
    void refreshLocations(int renamedLocationId);

public slots:
    void siteChanged(int siteId);

private:
    int m_siteId = 0;
    int m_locationId = 0;
};
