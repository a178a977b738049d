#include "database/ExportDatabase.h"

#include "database/Database.h"
#include "database/SqlQuery.h"

#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QSqlError>
#include <QSqlRecord>
#include <QTextStream>

namespace {
const int StepMilliseconds = 5;
}

ExportDatabase::ExportDatabase(QTextStream* stream)
    : m_stream(stream)
    , m_tableIndex(0)
    , m_query(nullptr)
    , m_rowsWritten(0)
    , m_totalRows(0)
    , m_lastPercent(-1)
{
}

ExportDatabase::~ExportDatabase()
{
    delete m_query;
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
    if (stream->device())
        stream->setCodec("UTF-8");
    *stream << "/*\n\tExporting Halvern Orvalis database '" << commentText(databaseName) << "'\n\t"
            << QLocale().toString(QDateTime::currentDateTime(), QLocale::LongFormat) << "\n*/\n";
}

bool ExportDatabase::start()
{
    Database* database = currentDatabase();
    if (!database)
        return false;
    beginScript(m_stream, database->name());
    database->writeSchemaScript(m_stream);
    m_totalRows = 0;
    for (const QString& table : tableOrder()) {
        SqlQuery count(database->connection());
        count.prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
        if (count.exec() && count.next())
            m_totalRows += count.value(0).toInt();
    }
    setIdleTimerActive(true);
    return true;
}

bool ExportDatabase::onIdle()
{
    Database* database = currentDatabase();
    if (!database) {
        emit abort();
        return false;
    }
    if (!m_query) {
        const QStringList tables = tableOrder();
        if (m_tableIndex == 0)
            *m_stream << "BEGIN TRANSACTION;\n";
        if (m_tableIndex == tables.size()) {
            *m_stream << "COMMIT TRANSACTION;\n";
            m_stream->flush();
            emit done();
            return false;
        }
        m_table = tables.at(m_tableIndex++);
        *m_stream << "\n/* '" << m_table << "' Table Data */\n";
        m_query = new SqlQuery(database->connection());
        m_query->setForwardOnly(true);
        if (database->prepareTableQuery(m_table, *m_query)) {
            m_query->exec();
            database->beginTableExport(m_table, m_stream);
        } else {
            //: Error report shown when a table of the database cannot be read for the export; %1 is the database error
            Zv::showFatal(768, tr("Error exporting database: %1").arg(database->connection().lastError().text()),
                          __FILE__, __LINE__);
            OrvalisMsg::instance()->debug(
                1, QStringLiteral("ExportDatabase::onIdle db status=%1").arg(database->sqlStatus() ? 1 : 0), __FILE__,
                __LINE__);
        }
    } else if (m_query->isActive()) {
        // Rows for a few milliseconds per step: an abort is still seen at once, and the event
        // loop is not run once per row.
        QElapsedTimer step;
        step.start();
        bool more = false;
        while ((more = m_query->next())) {
            // One record for the whole table, its values replaced row by row.
            if (m_record.isEmpty())
                m_record = m_query->record();
            else
                for (int i = 0; i < m_record.count(); ++i)
                    m_record.setValue(i, m_query->value(i));
            database->exportRowAsSQL(m_table, m_record, m_stream);
            reportProgress();
            ++m_rowsWritten;
            if (step.elapsed() >= StepMilliseconds)
                break;
        }
        if (!more) {
            database->endTableExport(m_table, m_stream);
            m_stream->flush();
            m_query->finish();
            delete m_query;
            m_query = nullptr;
            m_record = QSqlRecord();
        }
    } else {
        Zv::showFatal(768,
                      //: Error report shown when the query of the database export stops unexpectedly; %1 is the
                      //: database error
                      tr("Exporting database. Inactive SQL Statement: %1").arg(database->connection().lastError().text()),
                      __FILE__, __LINE__);
        OrvalisMsg::instance()->debug(
            1, QStringLiteral("ExportDatabase::onIdle status=%1").arg(database->sqlStatus() ? 1 : 0), __FILE__, __LINE__);
        OrvalisMsg::instance()->debug(1, QStringLiteral("ExportDatabase::onIdle stmt =%1").arg(m_query->lastQuery()),
                                      __FILE__, __LINE__);
        *m_stream << "ERROR!\n";
        m_stream->flush();
        // No further step: the host stops the job.
        emit abort();
        return false;
    }
    return true;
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
