#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class AssetManager;
class QTemporaryDir;

// Client of the remote export service. For each asset it writes an upload record (the test
// record of the asset's latest result set with its certificate as hexadecimal text, see
// CorvaneRecord) and hands
// it to the companion program "Kestra.exe", which delivers it; the companion's exit code tells
// the outcome. It also has the companion program try connection settings.
//
// The companion program gets one argument: six fields joined by "~" (the record file's path in
// quotation marks, URL, domain, user name, password and proxy). The format has no escape, so a
// value holding "~" is refused with a message. The record file and the certificate are kept in
// a temporary folder of this object's own, which only the user can reach.
class Corvane : public QObject
{
    Q_OBJECT
public:
    // Writes the certificate of an asset's latest result set as a PDF file at the path; false
    // when it could not. The certificate maker registers it.
    using CertificateWriter = std::function<bool(int assetId, const QString& pdfPath)>;
    static void setCertificateWriter(CertificateWriter writer);

    // The asset manager's remote-export command: asks for the instrument family, then uploads
    // the selected assets.
    static void exportSelectedAssets(AssetManager* manager);

    explicit Corvane(QObject* parent);
    ~Corvane() override;

    // Uploads each listed asset with its latest result set, when any result set of the
    // sequence-test table is of the instrument type, and ends with a summary box.
    void uploadAssets(const QList<int>& assetIds, int instrumentType);
    // Uploads the first listed asset with the certificate at the path; true when the companion
    // program reports success.
    bool uploadAsset(const QList<int>& assetIds, const QString& pdfPath);
    // Runs the companion program for a record file with the stored connection; true on success.
    bool upload(const QString& recordFilePath);
    // Runs the companion program in test mode with the given connection; true on success.
    // Nothing is stored.
    bool testConnection(int connectionType, const QString& url, const QString& domain, const QString& userName,
                        const QString& password);
    // The proxy field of the command line: empty, or "host:port", with "|user|password" when a
    // proxy user name is stored.
    QString proxyArgument() const;

protected slots:
    void abortUpload();

private:
    struct Field
    {
        QString label;
        QString value;
    };
    // Starts the program of the connection type with the six fields and waits for it; true when
    // it ends with the success code. A field holding "~" is refused with a message.
    bool runCompanion(int connectionType, const QList<Field>& fields, int successCode);
    // The fields that hold "~" are named to the user; true when there was any.
    static bool refuseTilde(const QList<Field>& fields);
    QList<Field> proxyFields() const;
    QList<Field> storedConnectionFields() const;
    // This object's private temporary folder, made on first use; null when it cannot be made.
    QTemporaryDir* workFolder();
    bool writeRecord(const QString& recordPath, const QByteArray& head, const QString& pdfPath);

    bool m_uploadAborted = false;
    std::unique_ptr<QTemporaryDir> m_workFolder;
};
