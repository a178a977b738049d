#pragma once

#include <QObject>

class Database;
class FileUploadJob;
class QDataStream;
class QString;

// Builds the data file of an infusion upload job (IrvenaFileUpload, the dialog) on the upload's
// worker thread and writes it. It reaches the dialog only through the job.
class IrvenaFileUploadWorker : public QObject
{
    Q_OBJECT
public:
    // The upload is not owned; it outlives the worker. Made on the dialog's thread, which gives
    // it the current database to clone.
    explicit IrvenaFileUploadWorker(FileUploadJob* upload);
    ~IrvenaFileUploadWorker() override;

    // Converts the infusion sequence whose element list the input stream reads into a sequence
    // record of that name on the output stream.
    static void writeGlobalSequence(QDataStream& in, QDataStream& out, const QString& name);

signals:
    void finished();

public slots:
    void process();

private:
    void writeFile();
    // The file's bytes for the assets or the sequences; false when the user stopped or nothing
    // is to be written (assets none of which has a result).
    bool assetFile(Database& database, QByteArray& bytes);
    bool sequenceFile(Database& database, QByteArray& bytes);

    FileUploadJob* m_upload;
    Database* m_database;
};
