/*
 * Sends assets to a companion program, each as a record file made of a head from CorvaneRecord and
 * a PDF certificate in hex. uploadAssets has the registered writer make each certificate,
 * uploadAsset has writeRecord build the record, and upload hands its path to runCompanion, which
 * testConnection calls directly. The values travel as one argument joined by "~", so a field
 * holding that character is refused. The files have fixed names in one shared folder, so assets go
 * one at a time, and a certificate writer must be registered beforehand.
 */
#include "assets/Corvane.h"

#include "assets/AssetManager.h"
#include "assets/CorvaneRecord.h"
#include "assets/DialogMultiAssetPrint.h"
#include "database/Database.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "support/OrvalisMsg.h"
#include "support/ProgramRunner.h"
#include "support/SaveFile.h"
#include "support/SecretStore.h"
#include "support/Settings.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTemporaryDir>

namespace {

// The companion program of each connection type.
const char* const kCompanions[] = {"Kestra.exe"};
// The two calls expect different results from the companion, so each passes runCompanion the one
// that means success.
const int kUploadSucceeded = 0;
const int kTestSucceeded = 21;
const char kHexDigits[] = "0123456789ABCDEF";

// Returned by reference so that setCertificateWriter can replace it. It is created empty on the
// first call, and uploadAssets tests for that before calling it.
Corvane::CertificateWriter& certificateWriter()
{
    static Corvane::CertificateWriter writer;
    return writer;
}

void logWarning(const QString& text)
{
    OrvalisMsg::instance()->warning(0, text, __FILE__, __LINE__);
}

void messageBox(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    QMessageBox box(icon, title, text, QMessageBox::Ok);
    box.exec();
}

} // namespace

void Corvane::setCertificateWriter(CertificateWriter writer)
{
    certificateWriter() = std::move(writer);
}

void Corvane::exportSelectedAssets(AssetManager* manager)
{
    QList<int> ids;
    manager->selectedAssetIds(ids);
    // Declared outside the block because the block ends the dialog's life before the upload opens
    // windows of its own.
    int instrumentType = 0;
    {
        DialogMultiAssetPrint dialog(mainWindow());
        if (dialog.exec() != QDialog::Accepted)
            return;
        instrumentType = dialog.instrumentType();
    }
    Corvane corvane(manager);
    corvane.uploadAssets(ids, instrumentType);
}

Corvane::Corvane(QObject* parent)
    : QObject(parent)
{
}

Corvane::~Corvane() = default;

// Creates the folder on first use and then returns the same one. After a failure the member is
// null again, so the next call makes a new attempt; callers must check for null.
QTemporaryDir* Corvane::workFolder()
{
    if (!m_workFolder) {
        // Made for this user alone (mode 0700), so that no one else can place or change a file
        // in it.
        m_workFolder.reset(new QTemporaryDir(QDir::tempPath() + QStringLiteral("/HALVERN-XXXXXX")));
        if (!m_workFolder->isValid()) {
            logWarning(QStringLiteral("Corvane: no temporary folder: %1").arg(m_workFolder->errorString()));
            m_workFolder.reset();
        }
    }
    return m_workFolder.get();
}

void Corvane::uploadAssets(const QList<int>& assetIds, int instrumentType)
{
    if (assetIds.isEmpty())
        return;
    Database* database = currentDatabase();
    if (!database)
        return;
    // Result sets that could not be read were told of where they were refused; what they hold is
    // not known, so nothing is said of it and nothing is sent.
    bool found = false;
    if (!database->resultSetsHaveTesterType(assetIds, instrumentType, found))
        return;
    if (!found) {
        messageBox(QMessageBox::Warning,
                   tr("Asset(s) Match Fail", "Title of the message that no selected asset has results of the chosen instrument type"),
                   tr("No asset(s) matching instrument type to export.",
                      "Message that no selected asset has results of the chosen instrument type"));
        return;
    }
    // A stored value that the command line cannot carry fails every asset alike: say so once.
    if (refuseTilde(storedConnectionFields() + proxyFields()))
        return;
    QTemporaryDir* folder = workFolder();
    if (!folder)
        return;
    const QString pdfPath = folder->filePath(QStringLiteral("HALVERN-certificate.pdf"));

    int uploaded = 0;
    int failed = 0;
    for (int assetId : assetIds) {
        bool ok = false;
        // The path is the same for all assets: a certificate left from an earlier one must be gone
        // before the writer runs, or it could be sent under the wrong asset.
        QFile::remove(pdfPath);
        if (!certificateWriter())
            logWarning(QStringLiteral("Corvane: no certificate maker is registered"));
        else if (!certificateWriter()(assetId, pdfPath))
            logWarning(QStringLiteral("Corvane: no certificate for asset %1").arg(assetId));
        else
            ok = uploadAsset({assetId}, pdfPath);
        QFile::remove(pdfPath);
        if (ok)
            ++uploaded;
        else
            ++failed;
    }

    const QString title = tr("Corvane upload...", "Title of the summary after assets were exported to Corvane");
    // The list is not empty, so at least one count is above zero and the last branch means that
    // all failed. Two uploaded and one failed gives the middle message.
    if (uploaded > 0 && failed == 0)
        messageBox(QMessageBox::Information, title,
                   tr("Upload complete on all asset(s)!", "Summary: every asset was exported to Corvane"));
    else if (uploaded > 0)
        messageBox(QMessageBox::Warning, title,
                   tr("Upload complete with failed asset(s)!", "Summary: some assets were exported to Corvane, some failed"));
    else
        messageBox(QMessageBox::Warning, title,
                   tr("Upload failed on all asset(s)!", "Summary: no asset was exported to Corvane"));
}

bool Corvane::uploadAsset(const QList<int>& assetIds, const QString& pdfPath)
{
    if (assetIds.isEmpty() || pdfPath.isEmpty())
        return false;
    // Read before any file is created, so an asset without a head leaves nothing behind.
    QByteArray head;
    if (!CorvaneRecord::latestSetHead(*currentDatabase(), assetIds.first(), head))
        return false;

    QTemporaryDir* folder = workFolder();
    if (!folder)
        return false;
    const QString recordPath = folder->filePath(QStringLiteral("HALVERN-record.txt"));
    bool result = false;
    if (writeRecord(recordPath, head, pdfPath))
        result = upload(recordPath);
    // The companion's result is already in by now, so the record can go whether or not it was
    // accepted.
    QFile::remove(recordPath);
    return result;
}

// Writes the head, then the certificate as two uppercase hex digits per byte, then a line end.
// False when the certificate cannot be read, a write fails or the user cancels.
bool Corvane::writeRecord(const QString& recordPath, const QByteArray& head, const QString& pdfPath)
{
    QFile pdf(pdfPath);
    if (!pdf.open(QIODevice::ReadOnly)) {
        logWarning(QStringLiteral("Corvane: cannot read the certificate %1: %2").arg(pdfPath, pdf.errorString()));
        return false;
    }
    Zv::SaveFile file(recordPath);
    if (!file.open())
        return false;

    QProgressDialog progress(tr("Uploading test to Kestra...", "Progress while a test record is prepared for Corvane"),
                             tr("Cancel", "Button that stops the export of a test record to Corvane"), 0, 99);
    progress.setWindowModality(Qt::WindowModal);
    // Shows the dialog at once; by default Qt holds it back for a few seconds.
    progress.setMinimumDuration(0);
    progress.setValue(0);
    progress.show();
    connect(&progress, &QProgressDialog::canceled, this, &Corvane::abortUpload);
    // One object handles many assets, so a Cancel during an earlier record must not stop this one.
    m_uploadAborted = false;

    bool ok = file.device()->write(head) == head.size();
    const qint64 size = pdf.size();
    // Progress per byte: 45000 bytes give 0.002 each and end near 90. Staying below the maximum of
    // 99 matters because the dialog resets itself there. An empty file gets 0 instead of a
    // division by zero.
    const double step = size > 0 ? 90.0 / double(size) : 0.0;
    double total = 0.0;
    QByteArray hex;
    while (ok && !m_uploadAborted) {
        // An empty chunk means either the end or a read error; pdf.error() tells them apart after
        // the loop.
        const QByteArray chunk = pdf.read(4096);
        if (chunk.isEmpty())
            break;
        hex.resize(chunk.size() * 2);
        for (int i = 0; i < chunk.size() && !m_uploadAborted; ++i) {
            // Unsigned, since a plain char of 0x80 or more may be negative and would index outside
            // the digits. Byte 0xAF gives 10 and 15, so "AF".
            const auto byte = static_cast<unsigned char>(chunk[i]);
            hex[2 * i] = kHexDigits[byte >> 4];
            hex[2 * i + 1] = kHexDigits[byte & 0x0F];
            // The dialog handles events (and with them a Cancel) when its value changes.
            progress.setValue(int(total));
            total += step;
        }
        // After a Cancel in mid-chunk the rest of hex holds no digits, but that file is discarded
        // below.
        ok = file.device()->write(hex) == hex.size();
    }
    if (pdf.error() != QFile::NoError) {
        logWarning(QStringLiteral("Corvane: reading the certificate %1 failed: %2").arg(pdfPath, pdf.errorString()));
        ok = false;
    }
    ok = ok && file.device()->write("\r\n") == 2;
    progress.hide();
    // A Cancel ends this record only: uploadAssets counts the asset as failed and goes on with the
    // next.
    if (m_uploadAborted) {
        file.discard();
        return false;
    }
    return file.commit(ok);
}

bool Corvane::upload(const QString& recordFilePath)
{
    const int connectionType = Zv::Settings::machineValue(QStringLiteral("CorvaneSettings/ConnectionType"), 0).toInt();
    QList<Field> fields;
    // The path comes first and the four connection fields follow, which puts the password at index
    // 4, where runCompanion looks for it. The quotes are part of the value.
    fields << Field{tr("temporary folder", "Named in the message that a Corvane setting holds \"~\""),
                    QLatin1Char('"') + recordFilePath + QLatin1Char('"')};
    fields << storedConnectionFields();
    return runCompanion(connectionType, fields, kUploadSucceeded);
}

bool Corvane::testConnection(int connectionType, const QString& url, const QString& domain, const QString& userName,
                             const QString& password)
{
    QList<Field> fields;
    // An empty field stands in for the record path, so that the others keep their positions.
    fields << Field{QString(), QString()}
           << Field{tr("URL", "Named in the message that a Corvane setting holds \"~\""), url}
           << Field{tr("domain", "Named in the message that a Corvane setting holds \"~\""), domain}
           << Field{tr("user name", "Named in the message that a Corvane setting holds \"~\""), userName}
           << Field{tr("password", "Named in the message that a Corvane setting holds \"~\""), password};
    return runCompanion(connectionType, fields, kTestSucceeded);
}

// The order is fixed: URL, domain, user name, password. testConnection lists its values the same
// way.
QList<Corvane::Field> Corvane::storedConnectionFields() const
{
    Zv::Settings machine(Zv::Settings::MachineStore);
    QList<Field> fields;
    fields << Field{tr("URL", "Named in the message that a Corvane setting holds \"~\""),
                    machine.value(QStringLiteral("CorvaneSettings/URL")).toString()}
           << Field{tr("domain", "Named in the message that a Corvane setting holds \"~\""),
                    machine.value(QStringLiteral("CorvaneSettings/Domain")).toString()}
           << Field{tr("user name", "Named in the message that a Corvane setting holds \"~\""),
                    machine.value(QStringLiteral("CorvaneSettings/UserName")).toString()}
           << Field{tr("password", "Named in the message that a Corvane setting holds \"~\""),
                    Zv::SecretStore::readSecret(machine, QStringLiteral("CorvaneSettings/Password"))};
    return fields;
}

// Gives no fields without a proxy, two (host, port) without a user, and four with one.
// proxyArgument and runCompanion go by these sizes, so a new field must not upset them.
QList<Corvane::Field> Corvane::proxyFields() const
{
    Zv::Settings machine(Zv::Settings::MachineStore);
    QList<Field> fields;
    const QString host = machine.value(QStringLiteral("ProxySettings/HostName")).toString();
    if (!machine.value(QStringLiteral("ProxySettings/UseProxy"), false).toBool() || host.isEmpty())
        return fields;
    const QString label = tr("proxy settings", "Named in the message that a Corvane setting holds \"~\"");
    fields << Field{label, host}
           << Field{label, machine.value(QStringLiteral("ProxySettings/HostPort"), QStringLiteral("3128")).toString()};
    const QString user = machine.value(QStringLiteral("ProxySettings/Username")).toString();
    if (!user.isEmpty()) {
        fields << Field{label, user}
               << Field{label, Zv::SecretStore::readSecret(machine, QStringLiteral("ProxySettings/Password"))};
    }
    return fields;
}

QString Corvane::proxyArgument() const
{
    const QList<Field> fields = proxyFields();
    if (fields.isEmpty())
        return QString();
    // Host h, port 3128, user u and password p give "h:3128|u|p"; without a user it stays
    // "h:3128".
    QString argument = fields[0].value + QLatin1Char(':') + fields[1].value;
    if (fields.size() > 2)
        argument += QLatin1Char('|') + fields[2].value + QLatin1Char('|') + fields[3].value;
    return argument;
}

// True means refused, and the user has been told. A label is named once even when several of its
// fields hold the character, as the proxy fields share one.
bool Corvane::refuseTilde(const QList<Field>& fields)
{
    QStringList named;
    for (const Field& field : fields) {
        if (field.value.contains(QLatin1Char('~')) && !named.contains(field.label))
            named << field.label;
    }
    if (named.isEmpty())
        return false;
    messageBox(QMessageBox::Warning, tr("Corvane settings", "Title of the message that a Corvane setting holds \"~\""),
               tr("These settings hold the character \"~\", which cannot be passed to Kestra: %1. Please change them.",
                  "Message that Corvane settings hold \"~\"; %1 names them")
                   .arg(named.join(QStringLiteral(", "))));
    return true;
}

bool Corvane::runCompanion(int connectionType, const QList<Field>& fields, int successCode)
{
    const int companions = int(sizeof(kCompanions) / sizeof(kCompanions[0]));
    // The type is an index into kCompanions, so it is checked before use; with one entry only 0
    // passes.
    if (connectionType < 0 || connectionType >= companions) {
        logWarning(QStringLiteral("Corvane: connection type %1 names no companion program").arg(connectionType));
        return false;
    }
    const QList<Field> proxy = proxyFields();
    // uploadAssets checked the stored values already, but here the record path is included, and a
    // Windows short folder name can contain "~". This is also the only check for testConnection.
    if (refuseTilde(fields + proxy))
        return false;
    QStringList values;
    for (const Field& field : fields)
        values << field.value;
    // Added even when empty, so the number of separators stays the same: five fields without a
    // proxy end in "~".
    values << proxyArgument();
    Zv::ProgramRunner companion(QString::fromLatin1(kCompanions[connectionType]));
    // Index 4 is the password in both callers' lists; the proxy password exists only when
    // proxyFields gave four fields.
    QStringList secrets{fields.value(4).value};
    if (proxy.size() > 3)
        secrets << proxy[3].value;
    companion.setSecrets(secrets);
    companion.setBusyParent(mainWindow());
    companion.setBusyText(tr("Waiting for Kestra...", "Busy dialog while the Corvane companion program runs"));
    // Ended by the user, it counts as a failure like any other.
    return companion.run({values.join(QLatin1Char('~'))}) == successCode;
}

// Runs while writeRecord updates its progress dialog; both of its loops test the flag and stop.
void Corvane::abortUpload()
{
    m_uploadAborted = true;
}
