// The members of Database that write the database as one SQL script; the export job that runs
// them on a thread of its own is ExportDatabase.

#include "database/Database.h"

#include "database/ExportDatabase.h"
#include "database/SqlLiteral.h"
#include "database/SqlQuery.h"

#include "support/OrvalisMsg.h"

#include <QSqlRecord>
#include <QTextStream>

bool Database::prepareTableQuery(const QString& table, QSqlQuery& query)
{
    query.prepare(QStringLiteral("SELECT * FROM %1").arg(table));
    return sqlStatus();
}

void Database::exportAsSql(QTextStream* stream)
{
    ExportDatabase::beginScript(stream, name());
    *stream << "\n";
    // The schema goes ahead of the rows, so a script run from top to bottom has its tables before
    // the first INSERT names them.
    writeSchemaScript(stream);
    for (const QString& table : ExportDatabase::tableOrder())
        exportTable(table, stream);
    // QTextStream buffers what it is given; flushing hands the end of the script to the device
    // before the caller goes on.
    stream->flush();
}

void Database::beginTableExport(const QString&, QTextStream*)
{
}

void Database::endTableExport(const QString&, QTextStream*)
{
}

void Database::exportTable(const QString& table, QTextStream* stream)
{
    *stream << "/* '" << table << "' Table Data */\n";
    exportTableRows(table, stream);
    *stream << "\n";
}

// A bad status on entry skips the query, and a failed execution sets it bad, so either way no row
// is written and false comes back.
bool Database::exportTableRows(const QString& table, QTextStream* stream)
{
    OrvalisMsg::instance()->trace(0, QStringLiteral("Database::exportRowAsSQL"), __FILE__, __LINE__);
    SqlQuery query(connection());
    // The rows are read once, in order, so the driver need not keep those already passed.
    query.setForwardOnly(true);
    if (sqlStatus()) {
        prepareTableQuery(table, query);
        setSqlStatus(query.execOrReport());
    }
    if (sqlStatus()) {
        while (query.next())
            exportRowAsSQL(table, query.record(), stream);
    }
    return sqlStatus();
}

bool Database::exportRowAsSQL(const QString& table, const QSqlRecord& record, QTextStream* stream)
{
    OrvalisMsg::instance()->trace(0, QStringLiteral("Database::exportRowAsSQL"), __FILE__, __LINE__);
    if (!sqlStatus())
        return false;
    const QSqlDriver* driver = connection().driver();
    // The rows of a table come one after the other: their column list is made once.
    thread_local QString lastTable;
    thread_local QStringList lastNames;
    thread_local QString lastPrefix;
    // The cache outlives the call, and a table of the same name may come with other columns, so
    // the names are compared too. Equal counts keep at(i) within the list.
    bool sameColumns = table == lastTable && record.count() == lastNames.size();
    for (int i = 0; sameColumns && i < record.count(); ++i)
        sameColumns = record.fieldName(i) == lastNames.at(i);
    if (!sameColumns) {
        lastTable = table;
        lastNames.clear();
        for (int i = 0; i < record.count(); ++i)
            lastNames << record.fieldName(i);
        // Table T with columns Id and Name gives "INSERT INTO T (Id,Name) VALUES (". Both
        // arguments go in at once, so a "%2" within the table's name is not replaced.
        lastPrefix = QStringLiteral("INSERT INTO %1 (%2) VALUES (").arg(table, lastNames.join(QLatin1Char(',')));
    }
    // Appending to this copy leaves lastPrefix as it was for the next row.
    QString line = lastPrefix;
    for (int i = 0; i < record.count(); ++i) {
        if (i > 0)
            line += QLatin1Char(',');
        SqlLiteral::append(line, record.value(i), driver, type());
    }
    line += QLatin1String(");\n");
    *stream << line;
    return true;
}
