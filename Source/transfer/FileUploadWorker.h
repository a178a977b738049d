#pragma once

#include <QCoreApplication>
#include <QObject>

class Database;
class FileUpload;

// Builds the tester data file of a FileUpload on the upload's worker thread and writes it. It
// reaches the dialog only through queued calls.
class FileUploadWorker : public QObject
{
    Q_OBJECT
public:
    // The upload is not owned; it outlives the worker. Made on the dialog's thread, which gives
    // it the current database to clone.
    explicit FileUploadWorker(FileUpload* upload);
    ~FileUploadWorker() override;

signals:
    void finished();

public slots:
    void process();

private:
    void writeFile();

    FileUpload* m_upload;
    Database* m_database;
};
