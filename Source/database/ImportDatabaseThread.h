#pragma once

#include "database/ProgressThread.h"

struct ImportDatabaseOptions;

// Runs the import of a version-1 database behind the progress dialog. The options must live
// until the thread has ended.
class ImportDatabaseThread : public ProgressThread
{
    Q_OBJECT
public:
    ImportDatabaseThread(const ImportDatabaseOptions* options, QObject* parent);

protected:
    ThreadObject* createJob() override;
    void deleteJob(ThreadObject* job) override;

private:
    const ImportDatabaseOptions* m_options;
};
