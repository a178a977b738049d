/*
 * Logs the start of a row operation from the constructor and its end from the destructor, which
 * reads the SQL status as it stands when the scope closes.
 */
#include "database/RowOperationLog.h"

#include "database/Database.h"

#include "support/OrvalisMsg.h"

// Only pointers are kept, so the database and both strings must outlive this object.
RowOperationLog::RowOperationLog(const Database* database, const char* name, const char* file, int line)
    : m_database(database)
    , m_name(name)
    , m_file(file)
    , m_line(line)
{
    OrvalisMsg* log = OrvalisMsg::instance();
    if (log->traceMessagesEnabled())
        log->trace(0, QLatin1String(m_name), m_file, m_line);
}

RowOperationLog::~RowOperationLog()
{
    OrvalisMsg* log = OrvalisMsg::instance();
    if (log->debugMessagesEnabled())
        log->debug(1, QStringLiteral("%1 : status=%2").arg(QLatin1String(m_name)).arg(m_database->sqlStatus() ? 1 : 0),
                   m_file, m_line);
}
