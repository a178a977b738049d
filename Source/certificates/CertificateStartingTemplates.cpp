#include "certificates/CertificateStartingTemplates.h"

#include "core/CertificateTemplateCategories.h"
#include "support/SaveFile.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

// Outside any namespace, as the resource macro requires.
static void startingTemplatesRegister()
{
    static const bool registered = []() {
        Q_INIT_RESOURCE(certificates);
        return true;
    }();
    Q_UNUSED(registered)
}

namespace {

const QString startingTemplatesRoot = QStringLiteral(":/certificate-templates");

// Makes the folder and those above it; empty when it stands, else the system's reason.
QString startingTemplatesFolderMade(const QString& folder)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    return error ? QString::fromLocal8Bit(error.message().c_str()) : QString();
}

// Writes one carried file whole; empty when written, else the system's reason.
QString startingTemplateWritten(const QString& target, const QByteArray& bytes)
{
    const QString folderReason = startingTemplatesFolderMade(QFileInfo(target).path());
    if (!folderReason.isEmpty())
        return folderReason;
    Zv::SaveFile out(target);
    out.setReportsFailures(false);
    if (out.open() && out.commit(out.device()->write(bytes) == bytes.size()))
        return QString();
    return out.errorString();
}

class StartingTemplatesTexts
{
    Q_DECLARE_TR_FUNCTIONS(CertificateStartingTemplates)
};

} // namespace

namespace CertificateStartingTemplates {

QStringList files()
{
    startingTemplatesRegister();
    QStringList paths;
    QDirIterator it(startingTemplatesRoot, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next().mid(startingTemplatesRoot.size() + 1);
    paths.sort();
    return paths;
}

QByteArray contents(const QString& file)
{
    startingTemplatesRegister();
    QFile resource(startingTemplatesRoot + QLatin1Char('/') + file);
    return resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray();
}

Placing place(const QString& templatesFolder)
{
    Placing placing;
    placing.folder = templatesFolder;
    // Whether each family's folder holds a template is decided before anything is written.
    QStringList families;
    for (const QString& file : files()) {
        const QString family = file.section(QLatin1Char('/'), 0, 0);
        if (!families.contains(family) && !certificateFamilyHoldsTemplate(templatesFolder + QLatin1Char('/') + family))
            families << family;
    }
    for (const QString& file : files()) {
        const QString family = file.section(QLatin1Char('/'), 0, 0);
        if (!families.contains(family))
            continue;
        const QString target = templatesFolder + QLatin1Char('/') + file;
        const QString reason = startingTemplateWritten(target, contents(file));
        if (reason.isEmpty()) {
            ++placing.written;
            continue;
        }
        qWarning().noquote() << "The starting certificate template" << QDir::toNativeSeparators(target)
                             << "was not written:" << reason;
        if (!placing.unwritten.contains(family))
            placing.unwritten << family;
        if (placing.reason.isEmpty())
            placing.reason = reason;
    }
    return placing;
}

int install(const QString& templatesFolder)
{
    return place(templatesFolder).written;
}

QString unwrittenText(const Placing& placing)
{
    if (placing.unwritten.isEmpty())
        return QString();
    //: Told once at start-up when the certificate templates that come with the program could not be written; %1 the folder, %2 the reason the system gave, %3 the instrument families left without a template
    return StartingTemplatesTexts::tr("The certificate templates that come with the program could not be written to %1: "
                                      "%2. Until they are, no certificate can be made for %3. Make room on that disk "
                                      "(or let the folder be written), and the program writes them at its next start.")
        .arg(QDir::toNativeSeparators(placing.folder), placing.reason, placing.unwritten.join(QStringLiteral(", ")));
}

} // namespace CertificateStartingTemplates
