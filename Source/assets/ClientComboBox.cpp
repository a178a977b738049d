#include "assets/ClientComboBox.h"

#include "database/SqlQuery.h"

#include <QSqlQuery>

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

    clear();
    addItem(QString(), 0);
    SqlQuery query;
    query.exec(QStringLiteral("SELECT Id,Name FROM Client ORDER BY Name ASC"));
    int position = 1;
    int selected = -1;
    while (query.next()) {
        const int id = query.value(0).toInt();
        addItem(query.value(1).toString(), id);
        if (id == clientId)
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
    SqlQuery query(QStringLiteral("SELECT Name FROM Client WHERE Id=:ClientId"));
    query.bindValue(QStringLiteral(":ClientId"), clientId);
    query.exec();
    if (query.next())
        setItemText(listed, query.value(0).toString());
}

void ClientComboBox::indexChanged(int index)
{
    emit clientChanged(itemData(index, Qt::UserRole).toInt());
}
