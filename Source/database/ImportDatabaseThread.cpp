/*
 * Supplies the worker for the progress thread: the job is a new ImportDatabase built from the
 * stored options, and this class also deletes it.
 */
#include "database/ImportDatabaseThread.h"

#include "database/ImportDatabase.h"

#include <QCoreApplication>

ImportDatabaseThread::ImportDatabaseThread(const ImportDatabaseOptions* options, QObject* parent)
    : ProgressThread(QCoreApplication::translate("ImportDatabaseThread", "Importing V1 Database ...",
                                                 "Title of the progress dialog while a version 1 database is imported"),
                     parent)
    , m_options(options)
{
}

ThreadObject* ImportDatabaseThread::createJob()
{
    // Dereferences the stored pointer, so the options must be non-null and alive here.
    return new ImportDatabase(*m_options);
}

void ImportDatabaseThread::deleteJob(ThreadObject* job)
{
    delete job;
}
