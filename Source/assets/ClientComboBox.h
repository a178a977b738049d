#pragma once

#include <QComboBox>

// Chooses a client of the current database: an empty entry (id 0), then every client by name.
// Each entry carries the client's id as user-role data. The list is read only when a client is
// asked for that it does not hold. It has no read-only mode.
class ClientComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ClientComboBox(QWidget* parent = nullptr);

    // Selects the client; reads the list again when the id is not in it. An id that is not in
    // the database either leaves no entry current.
    void setClient(int clientId);
    // Re-reads the name of a listed client into its entry; the selection stays.
    void updateClientName(int clientId);

signals:
    // The id of the current entry; 0 for the empty entry and when none is current.
    void clientChanged(int clientId);

protected slots:
    void indexChanged(int index);
};
