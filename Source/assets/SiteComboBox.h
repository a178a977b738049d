#pragma once

#include "assets/ComboBox.h"

// Chooses a site of one client: an empty entry (id 0), then the client's sites by name, each
// with its id as user-role data. Follows the client box through the slot clientChanged.
class SiteComboBox : public ComboBox
{
    Q_OBJECT
public:
    explicit SiteComboBox(QWidget* parent = nullptr);

    // Selects the site; reloads when the client differs from the listed one or the site is not
    // listed.
    void setSite(int siteId, int clientId);
    // Reloads the list for the client and selects the site (the empty entry when it is not
    // among the client's sites). Without a current database only the empty entry is left.
    void loadSites(int clientId, int siteId);
    // Reloads the list of the same client and selects again the site that was current; called
    // after a site was renamed, whose id is not needed for that.
    void refreshSites(int renamedSiteId);

signals:
    void siteChanged(int siteId);

public slots:
    // Lists the sites of another client with none selected, then reports site 0.
    void clientChanged(int clientId);

protected slots:
    void indexChanged(int index);

private:
    int m_clientId = 0;
};
