#pragma once

#include <QString>

namespace Zv {

// Lets the user build or edit a database connection string in a modal dialog that shows its
// provider, server, database, integrated security, user name and password. Properties the
// dialog does not show are kept as they are.
class OleDbPrompt
{
public:
    explicit OleDbPrompt(const QString& connectionString);

    // True when the user confirmed; the connection string then holds the edited string. False
    // when the user cancelled or the dialog cannot be shown (no GUI, not the GUI thread); the
    // connection string is then unchanged.
    bool promptConnectionString();

    QString connectionString() const { return m_connectionString; }

private:
    QString m_connectionString;
};

} // namespace Zv
