#include "database/ExportDatabase.h"

#include "database/Database.h"
#include "database/ThreadDatabaseConnection.h"
#include "database/SqlQuery.h"
#include "database/SqliteTableDump.h"

#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QIODevice>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

namespace {
const int StepMilliseconds = 5;
const int BlockSize = 64 * 1024;
} // namespace

ExportDatabase::ExportDatabase(QIODevice* output, Database* database)
    : m_source(database)
    , m_output(output)
    , m_tableIndex(0)
    , m_inTable(false)
    , m_rowsWritten(0)
    , m_totalRows(0)
    , m_lastPercent(-1)
{
    m_buffer.reserve(2 * BlockSize);
}

ExportDatabase::~ExportDatabase()
{
    m_dump.reset();
    m_query.reset();
}

QStringList ExportDatabase::tableOrder()
{
    return {QStringLiteral("Client"), QStringLiteral("Site"), QStringLiteral("Location"),
            QStringLiteral("Equipment"), QStringLiteral("GlobalTestSequence"), QStringLiteral("Instrument"),
            QStringLiteral("Asset"), QStringLiteral("AppliedPart"), QStringLiteral("TestSequence"),
            QStringLiteral("ResultSet"), QStringLiteral("Result")};
}

QString ExportDatabase::commentText(const QString& text)
{
    // No "*/" is left after the first replacement, and the second only puts blanks after
    // slashes, which cannot make a new one.
    QString safe = text;
    safe.replace(QLatin1String("*/"), QLatin1String("* /"));
    safe.replace(QLatin1String("/*"), QLatin1String("/ *"));
    return safe;
}

void ExportDatabase::beginScript(QTextStream* stream, const QString& databaseName)
{
    *stream << "/*\n\tExporting Halvern Orvalis database '" << commentText(databaseName) << "'\n\t"
            << QLocale().toString(QDateTime::currentDateTime(), QLocale::LongFormat)
            << "\n\tThe schema, then the rows of every table inside one transaction.\n*/\n";
}

bool ExportDatabase::start()
{
    // A job that does not start has failed: its host must not take it for a finished one.
    if (!m_source || !m_output) {
        emit abort();
        return false;
    }
    m_connection = std::make_unique<ThreadDatabaseConnection>(*m_source, QStringLiteral("ExportDatabase"));
    if (!m_connection->isOpen()) {
        //: Error report shown when the database cannot be opened for the export; %1 is the database error
        Zv::showCritical(768, tr("Error exporting database: %1").arg(m_connection->openError()), __FILE__, __LINE__);
        emit abort();
        return false;
    }
    // The rows are read once, from start to end: through a memory map of the file they are not
    // copied page by page. A connection of another kind ignores the statement.
    if (SqliteTableDump::handleOf(m_connection->connection()))
        QSqlQuery(m_connection->connection()).exec(QStringLiteral("PRAGMA mmap_size = 1073741824"));
    // What the back end writes comes from the database object now, on the thread that made it
    // waiting for the job; the rows come from the job's own connection.
    QString head;
    {
        QTextStream stream(&head);
        beginScript(&stream, m_source->name());
        m_source->writeSchemaScript(&stream);
        stream << "BEGIN TRANSACTION;\n";
        for (const QString& table : tableOrder()) {
            QString start, end;
            QTextStream startStream(&start), endStream(&end);
            m_source->beginTableExport(table, &startStream);
            m_source->endTableExport(table, &endStream);
            startStream.flush();
            endStream.flush();
            m_tableStarts << start;
            m_tableEnds << end;
        }
    }
    m_buffer += head.toUtf8();

    // The number of rows only measures the progress. A count refused (another program holds the
    // file for now) leaves that table out of the measure and is no failure of the export, which
    // tells nothing of it: the rows themselves are read afterwards, and a refused read of them
    // ends the export with its own report.
    m_totalRows = 0;
    for (const QString& table : tableOrder()) {
        QSqlQuery count(m_connection->connection());
        count.setForwardOnly(true);
        if (!count.prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)) || !count.exec() || !count.next()) {
            OrvalisMsg::instance()->debug(1, QStringLiteral("ExportDatabase: rows of %1 not counted: %2")
                                                 .arg(table, count.lastError().text()),
                                          __FILE__, __LINE__);
            continue;
        }
        m_totalRows += count.value(0).toInt();
    }
    setIdleTimerActive(true);
    return true;
}

bool ExportDatabase::onIdle()
{
    if (m_inTable)
        return writeRows();
    if (m_tableIndex == tableOrder().size()) {
        m_buffer += "COMMIT TRANSACTION;\n";
        if (!flushOutput(true))
            return false;
        emit done();
        return false;
    }
    return beginTable();
}

bool ExportDatabase::beginTable()
{
    m_table = tableOrder().at(m_tableIndex);
    m_buffer += "\n/* '" + m_table.toUtf8() + "' Table Data */\n";
    Database& connection = *m_connection;
    if (SqliteTableDump::handleOf(connection.connection())) {
        m_dump = std::make_unique<SqliteTableDump>(connection.connection(), m_table);
        if (!m_dump->errorText().isEmpty()) {
            failTable(m_dump->errorText());
            return false;
        }
    } else {
        m_query = std::make_unique<SqlQuery>(connection.connection());
        m_query->setForwardOnly(true);
        connection.prepareTableQuery(m_table, *m_query);
        if (!m_query->execOrReport()) {
            failTable(m_query->lastError().text());
            return false;
        }
    }
    m_buffer += m_tableStarts.at(m_tableIndex).toUtf8();
    m_inTable = true;
    return flushOutput(false);
}

bool ExportDatabase::writeRows()
{
    // Rows for a few milliseconds per step: an abort is still seen at once, and the event loop
    // is not run once per row.
    QElapsedTimer step;
    step.start();
    bool more = false;
    QString line;
    while (true) {
        if (m_dump) {
            more = m_dump->appendNextRow(m_buffer);
        } else if ((more = m_query->next())) {
            line.clear();
            QTextStream stream(&line);
            m_connection->exportRowAsSQL(m_table, m_query->record(), &stream);
            stream.flush();
            m_buffer += line.toUtf8();
        }
        if (!more)
            break;
        reportProgress();
        ++m_rowsWritten;
        if (!flushOutput(false))
            return false;
        if (step.elapsed() >= StepMilliseconds)
            return true;
    }
    const QString error = m_dump ? m_dump->errorText() : m_query->lastError().isValid() ? m_query->lastError().text()
                                                                                         : QString();
    if (!error.isEmpty()) {
        failTable(error);
        return false;
    }
    endTable();
    return flushOutput(false);
}

void ExportDatabase::endTable()
{
    m_buffer += m_tableEnds.at(m_tableIndex).toUtf8();
    m_dump.reset();
    m_query.reset();
    m_inTable = false;
    ++m_tableIndex;
}

void ExportDatabase::failTable(const QString& error)
{
    //: Error report shown when a table of the database cannot be read for the export; %1 is the database error
    Zv::showFatal(768, tr("Error exporting database: %1").arg(error), __FILE__, __LINE__);
    OrvalisMsg::instance()->debug(1, QStringLiteral("ExportDatabase: table %1 failed").arg(m_table), __FILE__, __LINE__);
    m_buffer += "ERROR!\n";
    m_dump.reset();
    m_query.reset();
    flushOutput(true);
    // No further step: the host stops the job.
    emit abort();
}

bool ExportDatabase::flushOutput(bool all)
{
    if (m_buffer.size() < (all ? 1 : BlockSize))
        return true;
    // A short write is tried again for the rest, which then either goes or gives the error.
    qint64 written = 0;
    qint64 last = 0;
    while (written < m_buffer.size()
           && (last = m_output->write(m_buffer.constData() + written, m_buffer.size() - written)) > 0)
        written += last;
    if (written == m_buffer.size()) {
        m_buffer.resize(0);
        return true;
    }
    m_buffer.resize(0);
    OrvalisMsg::instance()->debug(1, QStringLiteral("ExportDatabase: write failed: %1").arg(m_output->errorString()),
                                  __FILE__, __LINE__);
    // The owner of the device reports the failed write when it ends the file.
    emit abort();
    return false;
}

void ExportDatabase::reportProgress()
{
    if (m_totalRows <= 0)
        return;
    // A signal per whole percent, not per row.
    const int percent = int(qint64(m_rowsWritten) * 100 / m_totalRows);
    if (percent == m_lastPercent)
        return;
    m_lastPercent = percent;
    emit updateProgress(float(m_rowsWritten) / float(m_totalRows));
}
