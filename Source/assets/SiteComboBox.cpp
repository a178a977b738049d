/*
 * Fills the box with one client's sites and reports the chosen site's id. Each reload goes through
 * loadSites(), and a change of the current index passes through indexChanged() to siteChanged().
 */
#include "assets/SiteComboBox.h"

#include "database/Database.h"
#include "database/PlaceRows.h"

SiteComboBox::SiteComboBox(QWidget* parent)
    : ComboBox(parent)
{
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &SiteComboBox::indexChanged);
}

void SiteComboBox::setSite(int siteId, int clientId)
{
    if (clientId == m_clientId) {
        const int listed = findData(siteId, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (listed >= 0) {
            setCurrentIndex(listed);
            return;
        }
    }
    loadSites(clientId, siteId);
}

void SiteComboBox::loadSites(int clientId, int siteId)
{
    clear();
    addItem(QString(), 0);
    Database* database = currentDatabase();
    if (!database)
        return;

    appendIdEntries(PlaceRows::sitesOfClient(*database, clientId), siteId);
    // Set only once the sites were read, so without a database the previous client id stays.
    m_clientId = clientId;
}

void SiteComboBox::refreshSites(int /*renamedSiteId*/)
{
    // Read before loadSites() clears the list and with it the current entry.
    const int current = currentIndex() >= 0 ? itemData(currentIndex(), Qt::UserRole).toInt() : 0;
    loadSites(m_clientId, current);
}

void SiteComboBox::clientChanged(int clientId)
{
    loadSites(clientId, 0);
    emit siteChanged(0);
}

void SiteComboBox::indexChanged(int index)
{
    // Index -1, as after clearing, has no item data and converts to 0, the id of the empty entry.
    emit siteChanged(itemData(index, Qt::UserRole).toInt());
}
