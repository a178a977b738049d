/*
 * Loads a whole table inside one guarded read and remembers whether that read was refused.
 */
#include "database/WholeTableModel.h"

#include "database/WindowRead.h"

bool WholeTableModel::select()
{
    return readTable([this]() { return selectWhole(); });
}

bool WholeTableModel::selectWhole()
{
    // Names the base class on purpose: the overridden select() would lead back here through
    // readTable without end.
    if (!QSqlTableModel::select())
        return false;
    while (canFetchMore())
        fetchMore();
    return true;
}

bool WholeTableModel::readTable(const std::function<bool()>& read)
{
    const WindowRead::Outcome outcome = WindowRead::run(database(), m_readName.isEmpty() ? tableName() : m_readName, read);
    // Set anew by every read; a read that fails for another reason returns false but does not
    // count as refused.
    m_refused = outcome == WindowRead::Refused;
    return outcome == WindowRead::Read;
}

bool WholeTableModel::readRefused() const
{
    return m_refused;
}

QString WholeTableModel::readName() const
{
    return m_readName;
}

void WholeTableModel::setReadName(const QString& name)
{
    m_readName = name;
}
