#pragma once

#include "database/ProgressThread.h"

class QTextStream;

// Writes the current database to a text stream as an SQL script behind the progress dialog
// "Exporting Database ...". The caller owns the stream and its file for the whole run.
class ExportDatabaseThread : public ProgressThread
{
    Q_OBJECT
public:
    ExportDatabaseThread(QTextStream* stream, QWidget* parent);

protected:
    ThreadObject* createJob() override;
    void deleteJob(ThreadObject* job) override;

private:
    QTextStream* m_stream;
};
