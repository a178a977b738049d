/*
 * Keeps a list of clients and the current entry in step with a wanted id. setClient picks a listed
 * entry or rebuilds the list, and index changes pass through indexChanged, which reports the id.
 */
#include "assets/ClientComboBox.h"

#include "database/Database.h"
#include "database/PlaceRows.h"

namespace {
const Qt::MatchFlags kExact = Qt::MatchExactly | Qt::MatchCaseSensitive;
}

ClientComboBox::ClientComboBox(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &ClientComboBox::indexChanged);
}

void ClientComboBox::setClient(int clientId)
{
    const int listed = findData(clientId, Qt::UserRole, kExact);
    if (listed >= 0) {
        setCurrentIndex(listed);
        return;
    }

    // Clearing and refilling move the current index too, so clientChanged can fire with 0 before
    // the wanted client is selected.
    clear();
    addItem(QString(), 0);
    int position = 1;
    int selected = -1;
    for (const PlaceRow& client : PlaceRows::clients(*currentDatabase())) {
        addItem(client.name, client.id);
        if (client.id == clientId)
            selected = position;
        ++position;
    }
    setCurrentIndex(selected);
}

void ClientComboBox::updateClientName(int clientId)
{
    const int listed = findData(clientId, Qt::UserRole, kExact);
    if (listed < 0)
        return;
    QString name;
    if (currentDatabase()->clientName(clientId, name))
        setItemText(listed, name);
}

void ClientComboBox::indexChanged(int index)
{
    // Index -1 has no data, and an invalid QVariant converts to 0.
    emit clientChanged(itemData(index, Qt::UserRole).toInt());
}
