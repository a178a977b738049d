#include "database/SqliteStatementRun.h"

#include "database/SqliteBusyWait.h"
#include "database/StoreRefusal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVector>

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace {

// The values bound to a query, read without copying them.
struct BoundValues : QSqlResult
{
    static QVector<QVariant>& of(const QSqlResult* result)
    {
        return (result->*(&BoundValues::boundValues))();
    }
};

// The longest text bound as its UTF-8 bytes.
const int ShortText = 256;

} // namespace

// Binds a text as the driver binds it. A short text of ASCII characters alone is bound as its
// UTF-8 bytes, which are the same bytes and spare SQLite converting from UTF-16: kept in the
// run's own store while there is room in it, bound without a copy (SQLite would otherwise
// allocate a copy of each and free it at the next binding), else copied by SQLite. Any other text
// is bound in UTF-16, with the destructor given (SQLITE_STATIC for a text that lives until the
// statement has run).
int SqliteStatementRun::bindText(int parameter, const QString& text, void (*destructor)(void*))
{
    const int size = text.size();
    const ushort* const characters = text.utf16();
    if (size <= ShortText) {
        const bool kept = m_textsUsed + size <= int(sizeof m_texts);
        char stack[ShortText];
        char* const bytes = kept ? m_texts + m_textsUsed : stack;
        ushort seen = 0;
        for (int i = 0; i < size; ++i) {
            seen |= characters[i];
            bytes[i] = char(characters[i]);
        }
        if (seen < 0x80) {
            if (!kept)
                return sqlite3_bind_text(m_statement, parameter, bytes, size, SQLITE_TRANSIENT);
            m_textsUsed += size;
            m_textsBound = true;
            return sqlite3_bind_text(m_statement, parameter, bytes, size, SQLITE_STATIC);
        }
    }
    return sqlite3_bind_text16(m_statement, parameter, characters, int(size * sizeof(QChar)), destructor);
}

SqliteStatementRun::SqliteStatementRun(const QSqlQuery& query)
    : SqliteStatementRun(query, nullptr, -1)
{
}

SqliteStatementRun::SqliteStatementRun(const QSqlQuery& query, const QVariant* values, int count)
{
    sqlite3_stmt* statement = statementOf(query);
    if (!statement)
        return;
    // A value missing or left over is the driver's to report.
    const int parameters = sqlite3_bind_parameter_count(statement);
    if (count < 0 ? BoundValues::of(query.result()).size() != parameters : count != parameters)
        return;
    m_statement = statement;
    if (count < 0) {
        m_query = &query;
    } else {
        m_values = values;
        m_valueCount = count;
    }
}

SqliteStatementRun::SqliteStatementRun(sqlite3_stmt* statement)
    : m_statement(statement)
{
}

SqliteStatementRun::~SqliteStatementRun()
{
    // The texts bound from the run's own store end with it: the statement keeps none of them.
    if (m_textsBound)
        sqlite3_clear_bindings(m_statement);
}

sqlite3_stmt* SqliteStatementRun::statementOf(const QSqlQuery& query)
{
    // Asked of the driver each time: a connection that was closed has finalized it.
    if (!query.result())
        return nullptr;
    const QVariant handle = query.result()->handle();
    // The driver's type is known by its name; its number, once seen, is compared instead.
    static std::atomic<int> statementType{QMetaType::UnknownType};
    const int type = statementType.load(std::memory_order_relaxed);
    if (type == QMetaType::UnknownType) {
        if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3_stmt*") != 0)
            return nullptr;
        statementType.store(handle.userType(), std::memory_order_relaxed);
    } else if (handle.userType() != type) {
        return nullptr;
    }
    return *static_cast<sqlite3_stmt* const*>(handle.constData());
}

bool SqliteStatementRun::bind(int index, const QVariant& value)
{
    // As the driver binds: texts and bytes are not copied, so the value must live until the
    // statement has run. A text or bytes is null exactly when the held value is (a variant made
    // null of the type holds a null one), so only the other types ask the variant.
    const int parameter = index + 1;
    int result = SQLITE_OK;
    // The numbers a row is made of are read where the variant keeps them: asking the variant
    // whether it is null and for its number costs more than SQLite's own binding. (A variant of
    // an int or a double keeps it in place, and marks a null one.)
    const QVariant::DataPtr& held = value.data_ptr();
    if (!held.is_shared && held.type == QMetaType::Int) {
        result = held.is_null ? sqlite3_bind_null(m_statement, parameter)
                              : sqlite3_bind_int64(m_statement, parameter, held.data.i);
        return result == SQLITE_OK || fail(result, "Unable to bind parameters", QSqlError::StatementError);
    }
    if (!held.is_shared && held.type == QMetaType::Double) {
        result = held.is_null ? sqlite3_bind_null(m_statement, parameter)
                              : sqlite3_bind_double(m_statement, parameter, held.data.d);
        return result == SQLITE_OK || fail(result, "Unable to bind parameters", QSqlError::StatementError);
    }
    const int type = value.userType();
    if (type == QMetaType::QString) {
        const auto* text = static_cast<const QString*>(value.constData());
        result = text->isNull() ? sqlite3_bind_null(m_statement, parameter) : bindText(parameter, *text, SQLITE_STATIC);
    } else if (type == QMetaType::QByteArray) {
        const auto* bytes = static_cast<const QByteArray*>(value.constData());
        result = bytes->isNull() ? sqlite3_bind_null(m_statement, parameter)
                                 : sqlite3_bind_blob(m_statement, parameter, bytes->constData(), bytes->size(),
                                                     SQLITE_STATIC);
    } else if (value.isNull()) {
        result = sqlite3_bind_null(m_statement, parameter);
    } else {
        switch (type) {
        case QMetaType::Int:
        case QMetaType::Bool:
            // The same integer the driver's 32-bit binding stores, without its extra call.
            result = sqlite3_bind_int64(m_statement, parameter, value.toInt());
            break;
        case QMetaType::Double:
            result = sqlite3_bind_double(m_statement, parameter, value.toDouble());
            break;
        case QMetaType::UInt:
        case QMetaType::LongLong:
            result = sqlite3_bind_int64(m_statement, parameter, value.toLongLong());
            break;
        case QMetaType::QDateTime:
            result = bindText(parameter,
                              value.toDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss.zzz")), SQLITE_TRANSIENT);
            break;
        case QMetaType::QTime:
            result = bindText(parameter, value.toTime().toString(QStringLiteral("hh:mm:ss.zzz")),
                              SQLITE_TRANSIENT);
            break;
        default:
            result = bindText(parameter, value.toString(), SQLITE_TRANSIENT);
            break;
        }
    }
    if (result == SQLITE_OK)
        return true;
    fail(result, "Unable to bind parameters", QSqlError::StatementError);
    return false;
}

bool SqliteStatementRun::execute()
{
    if (sqlite3_get_autocommit(sqlite3_db_handle(m_statement)) == 0)
        return runOnce();
    return SqliteBusyWait::runWaitingForHolder([this]() { return runOnce(); },
                                             [this]() { return m_failed && StoreRefusal::isHeldByAnother(m_result); });
}

bool SqliteStatementRun::runOnce()
{
    m_row = false;
    m_failed = false;
    // A statement this run has reset already (its last rows ended) is not reset again.
    if (!m_reset)
        sqlite3_reset(m_statement);
    m_reset = false;
    // Values bound here replace every binding, those in the store too.
    if (m_query || m_values)
        m_textsUsed = 0;
    if (m_query) {
        const QVector<QVariant>& values = BoundValues::of(m_query->result());
        for (int i = 0; i < values.size(); ++i)
            if (!bind(i, values.at(i)))
                return false;
    }
    for (int i = 0; i < m_valueCount; ++i)
        if (!bind(i, m_values[i]))
            return false;
    return next() || !m_failed;
}

bool SqliteStatementRun::next()
{
    const int result = sqlite3_step(m_statement);
    m_row = result == SQLITE_ROW;
    if (m_row)
        return true;
    if (result != SQLITE_DONE)
        return fail(result, "Unable to fetch row", QSqlError::ConnectionError);
    sqlite3_reset(m_statement);
    m_reset = true;
    // The next run binds every value again.
    m_textsUsed = 0;
    return false;
}

bool SqliteStatementRun::fail(int result, const char* driverText, QSqlError::ErrorType type)
{
    // As the driver tells it: SQLite's message and its code.
    m_failed = true;
    m_result = result;
    m_error = QSqlError(QCoreApplication::translate("QSQLiteResult", driverText),
                        QString(reinterpret_cast<const QChar*>(sqlite3_errmsg16(sqlite3_db_handle(m_statement)))),
                        type, QString::number(result));
    sqlite3_reset(m_statement);
    m_reset = true;
    m_textsUsed = 0;
    m_row = false;
    return false;
}

QStringList SqliteStatementRun::columnNames() const
{
    QStringList names;
    const int columns = sqlite3_column_count(m_statement);
    for (int i = 0; i < columns; ++i)
        names << QString(reinterpret_cast<const QChar*>(sqlite3_column_name16(m_statement, i)))
                     .remove(QLatin1Char('"'));
    return names;
}

QVariant SqliteStatementRun::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        return QVariant(QVariant::String);
    default:
        return QString(reinterpret_cast<const QChar*>(sqlite3_column_text16(m_statement, column)),
                       sqlite3_column_bytes16(m_statement, column) / int(sizeof(QChar)));
    }
}

int SqliteStatementRun::intValue(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return int(sqlite3_column_int64(m_statement, column));
    case SQLITE_NULL:
        return 0;
    default:
        return value(column).toInt();
    }
}

double SqliteStatementRun::doubleValue(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return double(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_NULL:
        return 0.0;
    default:
        return value(column).toDouble();
    }
}

qint64 SqliteStatementRun::lastInsertId() const
{
    return sqlite3_last_insert_rowid(sqlite3_db_handle(m_statement));
}

int SqliteStatementRun::rowsChanged() const
{
    return sqlite3_changes(sqlite3_db_handle(m_statement));
}

void SqliteStatementRun::finish()
{
    if (!m_reset)
        sqlite3_reset(m_statement);
    m_reset = true;
    m_textsUsed = 0;
    m_row = false;
}
