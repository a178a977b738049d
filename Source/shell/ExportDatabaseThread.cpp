#include "shell/ExportDatabaseThread.h"

#include "database/Database.h"
#include "database/ExportDatabase.h"
#include "support/SaveFile.h"

ExportDatabaseThread::ExportDatabaseThread(Zv::SaveFile* file, QWidget* parent)
    : ProgressThread(tr("Exporting Database ...", "Title of the progress dialog when exporting a database"), parent)
    , m_file(file)
    , m_database(currentDatabase())
{
}

int ExportDatabaseThread::exportDatabase()
{
    const bool completed = exec() == 1;
    return m_file->commit(completed) ? 1 : 0;
}

ThreadObject* ExportDatabaseThread::createJob()
{
    return new ExportDatabase(m_file->device(), m_database);
}

void ExportDatabaseThread::deleteJob(ThreadObject* job)
{
    delete job;
}
