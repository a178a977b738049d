#include "certificates/CertificateStartingTemplates.h"

#include "support/SaveFile.h"

#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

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

int install(const QString& templatesFolder)
{
    if (!QDir(templatesFolder).isEmpty())
        return 0;
    int written = 0;
    for (const QString& file : files()) {
        const QString target = templatesFolder + QLatin1Char('/') + file;
        const QByteArray bytes = contents(file);
        Zv::SaveFile out(target);
        out.setReportsFailures(false);
        bool done = QDir().mkpath(QFileInfo(target).path()) && out.open();
        if (done)
            done = out.commit(out.device()->write(bytes) == bytes.size());
        if (done)
            ++written;
        else
            qWarning().noquote() << "The starting certificate template" << QDir::toNativeSeparators(target)
                                 << "was not written:" << out.errorString();
    }
    return written;
}

} // namespace CertificateStartingTemplates
