#include "shell/ExportDatabaseThread.h"

#include "database/ExportDatabase.h"

ExportDatabaseThread::ExportDatabaseThread(QTextStream* stream, QWidget* parent)
    : ProgressThread(tr("Exporting Database ...", "Title of the progress dialog when exporting a database"), parent)
    , m_stream(stream)
{
}

ThreadObject* ExportDatabaseThread::createJob()
{
    return new ExportDatabase(m_stream);
}

void ExportDatabaseThread::deleteJob(ThreadObject* job)
{
    delete job;
}
