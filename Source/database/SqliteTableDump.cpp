/*
 * Writes a table's rows as INSERT lines by running a SELECT on the SQLite handle borrowed from a
 * Qt connection. The constructor prepares the statement and builds the start shared by the lines;
 * appendNextRow() then steps once per call and adds the values. A failure leaves its text in
 * m_error and no statement, so that later calls give false at once. The statement belongs to the
 * object but the handle to the connection, which must stay open until the object is gone.
 */
#include "database/SqliteTableDump.h"

#include "database/DatabaseType.h"
#include "database/SqlLiteral.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

sqlite3* SqliteTableDump::handleOf(const QSqlDatabase& connection)
{
    const QSqlDriver* driver = connection.driver();
    if (!driver)
        return nullptr;
    const QVariant handle = driver->handle();
    // The cast below reads the variant's bytes as a sqlite3* whatever they hold, so the type's
    // name is compared first.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

SqliteTableDump::SqliteTableDump(const QSqlDatabase& connection, const QString& table)
    : m_handle(handleOf(connection))
    , m_statement(nullptr)
    , m_columns(0)
{
    if (!m_handle) {
        m_error = QStringLiteral("not a SQLite connection");
        return;
    }
    const QByteArray select = QStringLiteral("SELECT * FROM %1").arg(table).toUtf8();
    if (sqlite3_prepare_v2(m_handle, select.constData(), select.size(), &m_statement, nullptr) != SQLITE_OK) {
        fail();
        return;
    }
    m_columns = sqlite3_column_count(m_statement);
    m_prefix = "INSERT INTO " + table.toUtf8() + " (";
    for (int i = 0; i < m_columns; ++i) {
        if (i > 0)
            m_prefix += ',';
        m_prefix += sqlite3_column_name(m_statement, i);
    }
    m_prefix += ") VALUES (";
}

SqliteTableDump::~SqliteTableDump()
{
    sqlite3_finalize(m_statement);
}

QString SqliteTableDump::errorText() const
{
    return m_error;
}

void SqliteTableDump::fail()
{
    // The message is copied before the statement is finalized, since that call may change the
    // connection's error. The null left behind stops further stepping and makes the destructor's
    // finalize do nothing.
    m_error = QString::fromUtf8(sqlite3_errmsg(m_handle));
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
}

bool SqliteTableDump::appendNextRow(QByteArray& out)
{
    if (!m_statement)
        return false;
    const int stepped = sqlite3_step(m_statement);
    if (stepped != SQLITE_ROW) {
        // At the end of the rows the error text stays empty, which is how a caller tells the end
        // from a failure.
        if (stepped != SQLITE_DONE)
            fail();
        return false;
    }
    out += m_prefix;
    for (int i = 0; i < m_columns; ++i) {
        if (i > 0)
            out += ',';
        switch (sqlite3_column_type(m_statement, i)) {
        case SQLITE_INTEGER:
            SqlLiteral::appendInteger(out, sqlite3_column_int64(m_statement, i));
            break;
        case SQLITE_FLOAT:
            SqlLiteral::appendReal(out, sqlite3_column_double(m_statement, i));
            break;
        case SQLITE_TEXT: {
            // The text is asked for before its size: the size is then that of the UTF-8 form, even
            // when the database keeps UTF-16.
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, i));
            SqlLiteral::appendSqliteText(out, text, sqlite3_column_bytes(m_statement, i));
            break;
        }
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, i));
            SqlLiteral::appendBlob(out, bytes, sqlite3_column_bytes(m_statement, i), SqliteDatabaseType);
            break;
        }
        default:
            out += "NULL";
            break;
        }
    }
    out += ");\n";
    return true;
}
