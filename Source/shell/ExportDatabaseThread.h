#pragma once

#include "database/ProgressThread.h"

class Database;

namespace Zv {
class SaveFile;
}

// Writes the current database as an SQL script into a file behind the progress dialog
// "Exporting Database ...". The file is put in place only when the export ran to its end;
// otherwise an earlier file stays as it was and the user is told.
class ExportDatabaseThread : public ProgressThread
{
    Q_OBJECT
public:
    // The file, opened by the caller, stays the caller's.
    ExportDatabaseThread(Zv::SaveFile* file, QWidget* parent);

    // Runs the export and ends the file: 1 when the file was written, 0 when not (reported).
    int exportDatabase();

protected:
    ThreadObject* createJob() override;
    void deleteJob(ThreadObject* job) override;

private:
    Zv::SaveFile* m_file;
    Database* m_database;
};
